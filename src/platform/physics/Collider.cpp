// Collider: the base of every shape that takes part in collisions, triggers and ray casts.
#include "platform/physics/Collider.h"

#include "PhysicsSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RaycastHit.h"

namespace cb {

Collider::Collider() = default;

// Reached only when the engine drops a collider without OnDisable; no events can go out from a
// half-destroyed object, so the pairs are forgotten.
Collider::~Collider() {
    if (slot_) slot_->system->Remove(*this, false);
}

void Collider::OnEnable() {
    detail::PhysicsSystem::Of(gameObject->world()).Add(*this);
}

void Collider::OnDisable() {
    if (slot_) slot_->system->Remove(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!slot_) return nullptr;
    return slot_->group->body ? slot_->group->body->rigidbody : slot_->group->ancestorBody;
}

Bounds Collider::bounds() const {
    if (!slot_) return Bounds(transform->position(), Vector3::zero());
    return slot_->system->BoundsOf(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!slot_) return false;
    return slot_->system->RaycastOne(*this, ray.origin, ray.direction, maxDistance, &hit);
}

}  // namespace cb
