// CharacterController: an upright capsule moved by Move, which slides along what it meets and
// climbs small steps, and reports whether it stands on ground.
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "CharacterMotor.h"
#include "PhysicsSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace cb {

ColliderGeometry CharacterController::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = std::max(height, 2.0f * radius);
    g.direction = 1;
    return g;
}

int CharacterController::Move(const Vector3& motion) {
    detail::ColliderSlot* slot = slot_;
    if (!slot || !isActiveAndEnabled()) return CollisionNone;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return CollisionNone;
    detail::PhysicsSystem& system = *slot->system;
    system.Sync(false);
    system.SyncOne(*slot->group);  // our own transform may have been set since the frame's sync
    slot = slot_;                  // a rebuild keeps the slot, but read it again for clarity
    if (!slot || !slot->object) return CollisionNone;

    const Vector3 s = transform->lossyScale();
    detail::MotorSettings settings;
    settings.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.z));
    settings.height = std::max(std::fabs(height) * std::fabs(s.y), 2.0f * settings.radius);
    settings.stepOffset = stepOffset;
    settings.slopeLimit = slopeLimit;
    settings.skinWidth = std::max(skinWidth, 0.0f);

    detail::MotorFilter filter;
    filter.self = slot->object.get();
    filter.layers = &system.layers();
    filter.layer = gameObject->layer;
    filter.owner = transform;

    const btVector3 start = slot->object->getWorldTransform().getOrigin();
    if (motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }
    const detail::CharacterMotor motor(system.world(), static_cast<const btConvexShape&>(*slot->shape),
                                       filter, settings);
    const detail::CharacterMotor::Result result = motor.Move(start, detail::ToBt(motion), isGrounded());
    system.MoveCharacter(*slot, result.center);
    collisionFlags_ = result.flags;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? detail::FromBt(result.center - start) / dt : Vector3::zero();
    return collisionFlags_;
}

}  // namespace cb
