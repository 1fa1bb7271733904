// Ray casts against the Bullet world: layer masks, triggers, compound children, nearest first.
#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "PhysicsSystem.h"
#include "RayCaster.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cb::detail {
namespace {

// Bullet needs a finite end point; nothing in a game world is farther than this.
constexpr float kFarthest = 1.0e6f;

// Decides which objects a ray may strike. A ghost is refused first: a rigid body without solid
// colliders still has a small placeholder shape in the world, and a ray must pass through it.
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

// `direction` must have unit length, since the point is found by going `distance` along it: from
// (0, 3, 0) along (0, -1, 0), a distance of 2 gives (0, 1, 0).
RaycastHit MakeHit(Collider* collider, Vector3 origin, Vector3 direction, float distance,
                   const btVector3& normal) {
    RaycastHit hit;
    hit.collider = collider;
    hit.gameObject = collider->gameObject;
    hit.transform = collider->transform;
    hit.rigidbody = collider->attachedRigidbody();
    hit.distance = distance;
    hit.point = origin + direction * hit.distance;
    btVector3 n = normal;
    // A zero normal stays zero; normalising it would divide by zero.
    if (n.length2() > 0) n.normalize();
    hit.normal = FromBt(n);
    return hit;
}

// Normalises the ray; false when there is nothing to cast.
bool PrepareRay(Vector3& direction, float& maxDistance) {
    if (!(maxDistance > 0.0f)) return false;  // also NaN
    const float length = direction.magnitude();
    // Written as a negated comparison so that a NaN length fails too. An infinite length is
    // refused because dividing by it would not give a direction.
    if (!(length > 1e-12f) || !std::isfinite(length)) return false;
    direction = direction / length;
    maxDistance = std::min(maxDistance, kFarthest);
    return true;
}

// The world pose of an object's shape.
const btTransform& PoseOf(const btCollisionObject& object) {
    return object.getWorldTransform();
}

}  // namespace

// Finds the nearest hit by shrinking `reach` to each better distance, so later shapes are tested
// over a shorter ray. If a wall is struck at 4 on a ray of 100, whatever lies beyond 4 no longer
// counts.
bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            bool triggers, RaycastHit* hit) {
    if (!PrepareRay(direction, maxDistance)) return false;
    // Runs after the ray is known to be usable, so a pointless call costs no sync, and before the
    // walk, which needs current poses and boxes.
    Sync(false);
    const RayFilter filter{layerMask, triggers};
    const RayQuery ray{ToBt(origin), ToBt(direction)};
    float reach = maxDistance;
    const btCollisionObject* nearest = nullptr;
    ShapeHit best;
    WalkRay(*broadphase_, ray, reach, [&](const btCollisionObject& object) {
        if (!filter.Accept(&object)) return;
        ShapeHit h;
        if (!RayShape(*object.getCollisionShape(), PoseOf(object), ray, reach, h)) return;
        // Equal distances go to the object met first in the walk, which depends only on the tree.
        if (nearest && h.distance >= best.distance) return;
        nearest = &object;
        best = h;
        reach = h.distance;
    });
    if (!nearest) return false;
    // A rigid body is one Bullet object for several colliders; the child index tells which of them
    // was struck.
    Collider* collider = ColliderOf(nearest, best.child);
    if (!collider) return false;
    if (hit) *hit = MakeHit(collider, origin, direction, best.distance, best.normal);
    return true;
}

// Unlike Raycast, this leaves `reach` at its full length, as a near hit must not hide those behind
// it.
std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  int layerMask, bool triggers) {
    std::vector<RaycastHit> out;
    if (!PrepareRay(direction, maxDistance)) return out;
    Sync(false);
    const RayFilter filter{layerMask, triggers};
    const RayQuery ray{ToBt(origin), ToBt(direction)};
    float reach = maxDistance;
    WalkRay(*broadphase_, ray, reach, [&](const btCollisionObject& object) {
        if (!filter.Accept(&object)) return;
        const btCollisionShape& shape = *object.getCollisionShape();
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            // One hit per child collider.
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            // The child index also serves as the index into the body's `children`, because Build
            // fills the compound and that list in the same loop.
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                ShapeHit h;
                if (!RayShape(*compound.getChildShape(i), PoseOf(object) * compound.getChildTransform(i), ray,
                              maxDistance, h))
                    continue;
                if (Collider* c = ColliderOf(&object, i))
                    out.push_back(MakeHit(c, origin, direction, h.distance, h.normal));
            }
            return;
        }
        ShapeHit h;
        if (!RayShape(shape, PoseOf(object), ray, maxDistance, h)) return;
        // There is no child here: the object belongs to a single collider, which ColliderOf finds
        // without an index.
        if (Collider* c = ColliderOf(&object, -1))
            out.push_back(MakeHit(c, origin, direction, h.distance, h.normal));
    });
    // The walk does not visit objects by distance, hence the sort; a stable one keeps equal
    // distances in the order they were met.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Tests this one collider alone, so neither layers nor the trigger setting play a part.
bool PhysicsSystem::RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                               RaycastHit* hit) {
    const ColliderSlot* slot = collider.slot_;
    if (!slot || !PrepareRay(direction, maxDistance)) return false;
    // A sync may rebuild the group and replace its shapes and objects, so these are read only
    // afterwards. The slot itself survives a rebuild.
    Sync(false);
    btTransform pose;
    if (slot->object) {
        pose = slot->object->getWorldTransform();
    } else {
        const BodySlot* body = slot->group->body.get();
        // Without a body there is no pose to test against. This also catches a group with a
        // non-finite transform before its missing shape is used.
        if (!body || !body->body) return false;
        pose = body->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), slot->offset);
    }
    ShapeHit h;
    if (!RayShape(*slot->shape, pose, RayQuery{ToBt(origin), ToBt(direction)}, maxDistance, h)) return false;
    if (hit) *hit = MakeHit(const_cast<Collider*>(&collider), origin, direction, h.distance, h.normal);
    return true;
}

// Uses the pose Bullet already holds, without a sync of its own. A collider that is not in the
// world gets an empty box at its transform's position.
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
    // Centre and full size from the two corners: 1 to 3 along x gives centre 2 and size 2.
    return Bounds(FromBt((lo + hi) * 0.5f), FromBt(hi - lo));
}

}  // namespace cb::detail
