// Rigidbody: makes the colliders of its object move under gravity, forces and collisions.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace cb {

namespace detail {
struct BodySlot;
class PhysicsSystem;
}  // namespace detail

enum class ForceMode {
    Force,           // mass * distance / time^2, applied over the next fixed step
    Acceleration,    // distance / time^2 over the next step, whatever the mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

// The body is made of the non-trigger colliders on the same object. Trigger colliders on it, and
// every collider on objects below it, follow it and count as moving for trigger pairs; solid ones
// below it push like kinematic bodies but add nothing to its mass or inertia. A
// body without solid colliders still falls and can be pushed, but nothing collides with it.
// While the body is awake the physics step writes its pose into the transform; moving the
// transform from game code teleports the body (its velocity is kept).
class Rigidbody : public Behaviour {
  public:
    ~Rigidbody() override;

    float mass = 1.0f;  // values below 1e-7 are taken as 1e-7
    float drag = 0.0f;  // linear damping per second, 0..1 as a fraction lost
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by its transform; pushes dynamic bodies and is not pushed. Forces are ignored.
    bool isKinematic = false;
    bool freezeRotation = false;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& v);

    // Ignored while the body is kinematic or not in the world, and for non-finite values.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // A body at rest sleeps until something touches it, a force is added or it is moved.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    friend class detail::PhysicsSystem;
    detail::BodySlot* slot_ = nullptr;  // set while the body is in a physics world
};

}  // namespace cb
