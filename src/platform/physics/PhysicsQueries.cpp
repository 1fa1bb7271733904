// Ray casts against the Bullet world: layer masks, triggers, compound children, nearest first.
#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "PhysicsSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cb::detail {
namespace {

// Bullet needs a finite end point; nothing in a game world is farther than this.
constexpr float kFarthest = 1.0e6f;

struct RayFilter {
    int layerMask = ~0;
    bool triggers = false;

    bool Accept(const btCollisionObject* object) const {
        const ObjectInfo info = Describe(object);
        if (info.ghost) return false;
        if (info.trigger && !triggers) return false;
        return (layerMask & LayerBit(info.layer)) != 0;
    }
};

int ChildIndexOf(const btCollisionWorld::LocalRayResult& r) {
    // For compound shapes Bullet reports the child in the triangle index of the shape info.
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

class NearestRay final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    NearestRay(const btVector3& from, const btVector3& to, RayFilter filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        child = ChildIndexOf(r);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int child = -1;

  private:
    RayFilter filter_;
};

struct RawHit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
};

class EveryRay final : public btCollisionWorld::RayResultCallback {
  public:
    explicit EveryRay(RayFilter filter) : filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, ChildIndexOf(r), float(r.m_hitFraction), normal});
        return m_closestHitFraction;  // keep looking along the whole ray
    }
    std::vector<RawHit> hits;

  private:
    RayFilter filter_;
};

RaycastHit MakeHit(Collider* collider, Vector3 origin, Vector3 direction, float length, float fraction,
                   const btVector3& normal) {
    RaycastHit hit;
    hit.collider = collider;
    hit.gameObject = collider->gameObject;
    hit.transform = collider->transform;
    hit.rigidbody = collider->attachedRigidbody();
    hit.distance = fraction * length;
    hit.point = origin + direction * hit.distance;
    btVector3 n = normal;
    if (n.length2() > 0) n.normalize();
    hit.normal = FromBt(n);
    return hit;
}

// Normalises the ray; false when there is nothing to cast.
bool PrepareRay(Vector3& direction, float& maxDistance) {
    if (!(maxDistance > 0.0f)) return false;  // also NaN
    const float length = direction.magnitude();
    if (!(length > 1e-12f) || !std::isfinite(length)) return false;
    direction = direction / length;
    maxDistance = std::min(maxDistance, kFarthest);
    return true;
}

}  // namespace

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            bool triggers, RaycastHit* hit) {
    if (!PrepareRay(direction, maxDistance)) return false;
    Sync(false);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    NearestRay ray(from, to, {layerMask, triggers});
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    Collider* collider = ColliderOf(ray.m_collisionObject, ray.child);
    if (!collider) return false;
    if (hit)
        *hit = MakeHit(collider, origin, direction, maxDistance, float(ray.m_closestHitFraction),
                       ray.m_hitNormalWorld);
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  int layerMask, bool triggers) {
    std::vector<RaycastHit> out;
    if (!PrepareRay(direction, maxDistance)) return out;
    Sync(false);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    EveryRay ray({layerMask, triggers});
    world_->rayTest(from, to, ray);
    std::sort(ray.hits.begin(), ray.hits.end(),
              [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
    for (const RawHit& raw : ray.hits) {
        Collider* collider = ColliderOf(raw.object, raw.child);
        if (!collider) continue;
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider == collider; });
        if (!seen) out.push_back(MakeHit(collider, origin, direction, maxDistance, raw.fraction, raw.normal));
    }
    return out;
}

bool PhysicsSystem::RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                               RaycastHit* hit) {
    const ColliderSlot* slot = collider.slot_;
    if (!slot || !PrepareRay(direction, maxDistance)) return false;
    Sync(false);
    const btCollisionObject* object = slot->object.get();
    btTransform pose;
    if (object) {
        pose = object->getWorldTransform();
    } else {
        const BodySlot* body = slot->group->body.get();
        if (!body || !body->body) return false;
        object = body->body.get();
        pose = object->getWorldTransform() * btTransform(btQuaternion::getIdentity(), slot->offset);
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(object), slot->shape.get(), pose, ray);
    if (!ray.hasHit()) return false;
    if (hit)
        *hit = MakeHit(const_cast<Collider*>(&collider), origin, direction, maxDistance,
                       float(ray.m_closestHitFraction), ray.m_hitNormalWorld);
    return true;
}

Bounds PhysicsSystem::BoundsOf(const Collider& collider) const {
    const ColliderSlot* slot = collider.slot_;
    if (!slot || !slot->shape) return Bounds(collider.transform->position(), Vector3::zero());
    btTransform pose;
    if (slot->object) {
        pose = slot->object->getWorldTransform();
    } else if (slot->group->body && slot->group->body->body) {
        pose = slot->group->body->body->getWorldTransform() *
               btTransform(btQuaternion::getIdentity(), slot->offset);
    } else {
        return Bounds(collider.transform->position(), Vector3::zero());
    }
    btVector3 lo, hi;
    slot->shape->getAabb(pose, lo, hi);
    return Bounds(FromBt((lo + hi) * 0.5f), FromBt(hi - lo));
}

}  // namespace cb::detail
