// CharacterController: an upright capsule moved by Move, which slides along what it meets and
// climbs small steps, and reports whether it stands on ground.
#pragma once

#include "platform/physics/Collider.h"

namespace cb {

// Which sides of the capsule touched something during the last Move (bits; combine with |).
enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

// The capsule is always upright whatever the object's rotation; its centre is the object's
// position plus `center` (scaled, rotated). Other colliders (trigger ones excepted) block it;
// dynamic rigid bodies collide with it as with a moving wall and never push it. It is a collider
// itself: ray casts see it and it fires trigger pairs (its own isTrigger has no effect). While
// disabled it neither moves nor blocks.
class CharacterController : public Collider {
  public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;             // end to end, caps included
    float slopeLimit = 45.0f;        // degrees; steeper surfaces act as walls
    float stepOffset = 0.3f;         // the highest ledge climbed while walking
    float skinWidth = 0.08f;         // the gap kept between the capsule and what it touches
    float minMoveDistance = 0.001f;  // shorter moves are not made and leave the flags as they were

    // Moves by `motion` (world units), sliding along walls and floors, and answers the sides that
    // touched something. The transform is updated at once. A disabled controller (or one whose
    // object is inactive) does nothing and answers CollisionNone.
    int Move(const Vector3& motion);

    // Touching ground below during the last Move.
    bool isGrounded() const { return (collisionFlags_ & CollisionBelow) != 0; }
    int collisionFlags() const { return collisionFlags_; }
    // Displacement of the last Move divided by that frame's delta time.
    Vector3 velocity() const { return velocity_; }

    ColliderGeometry geometry() const override;

  private:
    int collisionFlags_ = CollisionNone;
    Vector3 velocity_;
};

}  // namespace cb
