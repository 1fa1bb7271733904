// Collider: the base of every shape that takes part in collisions, triggers and ray casts.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

namespace cb {

class Rigidbody;

namespace detail {
struct ColliderSlot;
class PhysicsSystem;
}  // namespace detail

// The local geometry of a collider, before the object's scale is applied.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;                 // offset from the object's origin, in its local space
    Vector3 size = Vector3::one();  // box: full size along each local axis
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule: end to end, caps included
    int direction = 1;              // capsule: axis 0 = x, 1 = y, 2 = z
};
inline bool operator==(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction;
}

// A collider is in the physics world while it is enabled and its object is active in hierarchy;
// it leaves at once when either stops (see docs/physics.md for what that does to trigger pairs).
// Its layer is the object's layer. Fields may be changed at any time; the world picks the change
// up at its next synchronisation (each fixed step, and before the first query of a frame).
class Collider : public Behaviour {
  public:
    ~Collider() override;

    // A trigger reports OnTriggerEnter/OnTriggerExit instead of blocking.
    bool isTrigger = false;

    // The rigid body on the same object this collider is part of, or null.
    Rigidbody* attachedRigidbody() const;
    // The world-space axis-aligned box around the collider as the physics world last saw it; the
    // object's position with zero size while the collider is not in the world.
    Bounds bounds() const;
    // Casts a ray against this collider alone (triggers included); false while not in the world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual ColliderGeometry geometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider();

  protected:
    friend class detail::PhysicsSystem;
    detail::ColliderSlot* slot_ = nullptr;  // set while the collider is in a physics world
};

}  // namespace cb
