// CharacterMotor: collide and slide for an upright capsule, with step climbing and a slope limit.
#include "CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "PhysicsSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"

namespace cb::detail {
namespace {

constexpr float kTiny = 1e-5f;
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// Normals within about 3 degrees of horizontal count as sides, not ground or ceiling.
constexpr float kSideBand = 0.05f;
const btVector3 kUp(0, 1, 0);
// Contact points are found to within about this much.
constexpr float kSkinTolerance = 0.01f;

class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepCallback(const btVector3& from, const btVector3& to, const MotorFilter& filter)
        : ClosestConvexResultCallback(from, to), filter_(filter), direction_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the capsule already touches and moves away from (or along) does not stop it.
        if (normal.dot(direction_) >= -kTiny) return btScalar(1);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

  private:
    const MotorFilter& filter_;
    btVector3 direction_;
};

class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    PenetrationCallback(const btCollisionObject* probe, const MotorFilter& filter)
        : probe_(probe), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -float(cp.getDistance());
        if (depth <= kTiny) return 0;
        // The normal points from B to A: push A along it, B against it.
        const btVector3 normal =
            a->getCollisionObject() == probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push += normal * depth;
        touched = true;
        return 0;
    }
    btVector3 push{0, 0, 0};
    bool touched = false;

  private:
    const btCollisionObject* probe_;
    const MotorFilter& filter_;
};

class FaceProbe final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    FaceProbe(const btVector3& from, const btVector3& to, const MotorFilter& filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

  private:
    const MotorFilter& filter_;
};

}  // namespace

bool MotorFilter::Accept(const btCollisionObject* object) const {
    if (object == self) return false;
    const ObjectInfo info = Describe(object);
    if (info.ghost || info.trigger) return false;
    if (!layers->Collides(layer, info.layer)) return false;
    const GameObject* other = info.collider ? info.collider->group->object : info.body->group->object;
    return !(other->transform == owner || other->transform->IsChildOf(owner));
}

CharacterMotor::CharacterMotor(btCollisionWorld& world, const btConvexShape& shape, MotorFilter filter,
                               MotorSettings settings)
    : world_(world),
      shape_(shape),
      filter_(filter),
      settings_(settings),
      walkableCos_(std::cos(std::clamp(settings.slopeLimit, 0.0f, 90.0f) * 3.14159265f / 180.0f)) {}

CharacterMotor::Hit CharacterMotor::Sweep(const btVector3& from, const btVector3& to) const {
    Hit hit;
    if ((to - from).length2() < kTiny * kTiny) return hit;
    SweepCallback callback(from, to, filter_);
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), to);
    world_.convexSweepTest(&shape_, a, b, callback);
    if (!callback.hasHit()) return hit;
    hit.hit = true;
    hit.fraction = float(callback.m_closestHitFraction);
    hit.normal = callback.m_hitNormalWorld.length2() > 0 ? callback.m_hitNormalWorld.normalized()
                                                         : -(to - from).normalized();
    hit.point = callback.m_hitPointWorld;
    return hit;
}

btVector3 CharacterMotor::Recover(const btVector3& center) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
    btVector3 c = center;
    for (int i = 0; i < kRecoverIterations; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        PenetrationCallback callback(&probe, filter_);
        world_.contactTest(&probe, callback);
        if (!callback.touched) break;
        c += callback.push;
    }
    return c;
}

int CharacterMotor::Classify(const btVector3& normal) {
    if (normal.y() > kSideBand) return CollisionBelow;
    if (normal.y() < -kSideBand) return CollisionAbove;
    return CollisionSides;
}

CharacterMotor::Hit CharacterMotor::Advance(btVector3& center, const btVector3& motion, float length,
                                            int& flags, float& travel) const {
    const Hit hit = Sweep(center, center + motion);
    if (!hit.hit) {
        travel = length;
        center += motion;
        return hit;
    }
    travel = std::max(0.0f, hit.fraction * length - settings_.skinWidth);
    center += motion / length * travel;
    flags |= Classify(hit.normal);
    return hit;
}

// Moves along `motion` until something blocks, keeping the skin width; no sliding.
btVector3 CharacterMotor::Straight(btVector3 center, const btVector3& motion, int& flags,
                                   float& travelled) const {
    const float length = float(motion.length());
    travelled = 0.0f;
    if (length < kTiny) return center;
    Advance(center, motion, length, flags, travelled);
    return center;
}

btVector3 CharacterMotor::Slide(btVector3 center, const btVector3& motion, int& flags,
                                float walkableTop) const {
    btVector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = float(remaining.length());
        if (length < kTiny) break;
        float travel = 0.0f;
        const Hit hit = Advance(center, remaining, length, flags, travel);
        if (!hit.hit) break;
        const btVector3 direction = remaining / length;

        // A surface is walked up only if it is gentle enough and its contact is within the step
        // offset of the feet; anything else is a wall, and a wall must not lift the capsule.
        btVector3 n = hit.normal;
        const bool walkable = n.y() >= walkableCos_ && float(hit.point.y()) <= walkableTop;
        if (!walkable) {
            n.setY(0);
            if (n.length2() < kTiny) break;
            n.normalize();
        }
        btVector3 left = direction * (length - travel);
        left -= n * left.dot(n);
        // Going back against the requested motion would make the capsule shake in corners.
        if (left.dot(motion) <= 0) break;
        remaining = left;
    }
    return center;
}

btVector3 CharacterMotor::Descend(btVector3 center, float distance, int& flags, Hit* landing) const {
    btVector3 remaining(0, -distance, 0);
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = float(remaining.length());
        if (length < kTiny) break;
        float travel = 0.0f;
        const Hit hit = Advance(center, remaining, length, flags, travel);
        if (!hit.hit) break;
        const btVector3 direction = remaining / length;
        // Stepping down ends on whatever it meets (the caller judges it); a fall ends on ground
        // that can be stood on and slides down anything steeper.
        if (landing) {
            *landing = hit;
            break;
        }
        if (hit.normal.y() >= walkableCos_) break;
        btVector3 left = direction * (length - travel);
        left -= hit.normal * left.dot(hit.normal);
        if (left.y() > -kTiny) break;  // nothing left of the downward motion
        remaining = left;
    }
    return center;
}

bool CharacterMotor::StandsOn(const Hit& landing, const btVector3& center, float highestStep) const {
    if (float(landing.point.y()) > highestStep) return false;
    if (landing.normal.y() >= walkableCos_) return true;
    // The capsule touches an edge, whose contact normal leans whatever the surfaces are. Look at
    // the face just beyond the contact, away from the capsule's axis: the top of a step is level,
    // a steep slope stays steep.
    btVector3 outward(landing.point.x() - center.x(), 0, landing.point.z() - center.z());
    if (outward.length2() < kTiny * kTiny) return false;
    outward.normalize();
    const btVector3 from = landing.point + outward * 0.02f + kUp * 0.05f;
    const btVector3 to = from - kUp * 0.15f;
    FaceProbe probe(from, to, filter_);
    world_.rayTest(from, to, probe);
    return probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= walkableCos_;
}

CharacterMotor::Result CharacterMotor::Attempt(const btVector3& start, const btVector3& motion, float step,
                                               bool& stepFailed) const {
    Result result;
    btVector3 c = start;
    const float vertical = float(motion.y());
    const btVector3 horizontal(motion.x(), 0, motion.z());
    // The ground a standing capsule rests on is a skin width below its lowest point.
    const float ground = float(c.y()) - settings_.height * 0.5f - settings_.skinWidth;

    // Up: the real upward motion first, then the lift for steps.
    const float rise = std::max(vertical, 0.0f);
    float lifted = 0.0f;
    int upFlags = 0;
    if (rise + step > kTiny) c = Straight(c, kUp * (rise + step), upFlags, lifted);
    if (lifted + kTiny < rise) result.flags |= upFlags;  // the ceiling stopped the real motion
    const float stepUsed = std::max(0.0f, lifted - rise);

    if (horizontal.length2() > kTiny * kTiny)
        c = Slide(c, horizontal, result.flags, ground + step + settings_.skinWidth);

    const float fall = stepUsed + std::max(-vertical, 0.0f);
    const bool stepping = stepUsed > 0.0f && vertical >= 0.0f;
    Hit landing;
    if (fall > kTiny) c = Descend(c, fall, result.flags, stepping ? &landing : nullptr);
    stepFailed = stepping && landing.hit && !StandsOn(landing, c, ground + step + kSkinTolerance);

    // A capsule resting within a skin width above the ground is still on it, and is set at the
    // skin width, so that it rests at one height however it arrived.
    if (!(result.flags & CollisionBelow) && vertical <= 0.0f) {
        const float probeLength = 2.0f * settings_.skinWidth + kTiny;
        const Hit probe = Sweep(c, c - kUp * probeLength);
        if (probe.hit && Classify(probe.normal) == CollisionBelow) {
            result.flags |= CollisionBelow;
            const float gap = probe.fraction * probeLength;
            int ignored = 0;
            float moved = 0.0f;
            if (gap + kSkinTolerance < settings_.skinWidth)
                c = Straight(c, kUp * (settings_.skinWidth - gap), ignored, moved);
        }
    }
    result.center = c;
    return result;
}

CharacterMotor::Result CharacterMotor::Move(const btVector3& start, const btVector3& motion,
                                            bool wasGrounded) const {
    const btVector3 c = Recover(start);
    const bool walking = motion.x() * motion.x() + motion.z() * motion.z() > kTiny * kTiny;
    bool stepFailed = false;
    if (wasGrounded && walking && settings_.stepOffset > 0.0f) {
        Result stepped = Attempt(c, motion, settings_.stepOffset, stepFailed);
        if (!stepFailed) return stepped;
    }
    // No step, or the step ended on something too high or too steep: move without climbing.
    return Attempt(c, motion, 0.0f, stepFailed);
}

}  // namespace cb::detail
