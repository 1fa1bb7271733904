// Rigidbody: makes the colliders of its object move under gravity, forces and collisions.
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "PhysicsSystem.h"
#include "platform/engine/GameObject.h"

namespace cb {
namespace {

// Forwards force, velocity and sleep calls to the Bullet body held in slot_, which is null while
// the component is outside a physics world. Reads go through Live and report the body as it
// stands, while changes to motion go through Current, which first syncs the pending fields of the
// slot's group. OnEnable joins the world; OnDisable and the destructor leave it.
btRigidBody* Live(const detail::BodySlot* slot) {
    return slot ? slot->body.get() : nullptr;
}

// The fields set since the last sync (mass, kinematic, gravity...) must hold before a force or a
// velocity is applied.
btRigidBody* Current(detail::BodySlot* slot) {
    if (!slot) return nullptr;
    // The body pointer is fetched after the sync, so it is the one the slot holds once pending
    // changes are in.
    slot->group->system->SyncOne(*slot->group);
    return slot->body.get();
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
    // A null slot_ means the body has already left the world, or never joined it.
    if (slot_) slot_->group->system->Remove(*this);
}

void Rigidbody::OnEnable() {
    detail::PhysicsSystem::Of(gameObject->world()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (slot_) slot_->group->system->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* b = Live(slot_);
    return b ? detail::FromBt(b->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // One NaN or infinity would spread through the solver into the pose.
    if (!Finite(v)) return;
    btRigidBody* b = Current(slot_);
    // The kinematic flag is read after Current, so the sync has run first. The null test on b also
    // covers a null slot_.
    if (!b || slot_->kinematic) return;
    b->setLinearVelocity(detail::ToBt(v));
    b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = Live(slot_);
    return b ? detail::FromBt(b->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (!Finite(v)) return;
    btRigidBody* b = Current(slot_);
    if (!b || slot_->kinematic || freezeRotation) return;
    b->setAngularVelocity(detail::ToBt(v));
    b->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) return;
    btRigidBody* b = Current(slot_);
    if (!b || slot_->kinematic) return;
    const btVector3 f = detail::ToBt(force);
    const float m = slot_->mass;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so this multiplication cancels it: f = 3 with m = 2
            // gives force 6 and acceleration 3.
            b->applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f);
            break;
    }
    // Applying a force does not wake a sleeping body in Bullet, so without this it would stay
    // still.
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque)) return;
    btRigidBody* b = Current(slot_);
    if (!b || slot_->kinematic || freezeRotation) return;
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the world inertia, which cancels Bullet's own
            // multiplication by the inverse.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = Live(slot_);
    return b && !slot_->kinematic && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Live(slot_)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Current(slot_);
    if (!b || slot_->kinematic) return;
    // Velocities are cleared first, otherwise a later wake-up would resume the old motion.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace cb
