// CharacterMotor: collide and slide for an upright capsule, with step climbing and a slope limit.
#pragma once

#include <btBulletCollisionCommon.h>

#include "LayerMatrix.h"

namespace cb {
class Transform;
}

namespace cb::detail {

struct MotorSettings {
    float radius = 0.5f;  // world units, scale applied
    float height = 2.0f;  // end to end, world units
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;
};

// Which Bullet objects block a moving character.
struct MotorFilter {
    const btCollisionObject* self = nullptr;
    const LayerMatrix* layers = nullptr;
    int layer = 0;
    const Transform* owner = nullptr;  // colliders on this object and below never block it

    bool Accept(const btCollisionObject* object) const;
};

// Moves the capsule in three passes, as character controllers of this kind usually do: up by the
// step offset (when walking on ground) plus any upward motion, sideways with sliding, then down
// by what the up pass climbed plus any downward motion. A ledge no higher than the step offset is
// thus climbed; anything higher, or steeper than the slope limit, acts as a wall.
class CharacterMotor {
  public:
    CharacterMotor(btCollisionWorld& world, const btConvexShape& shape, MotorFilter filter,
                   MotorSettings settings);

    struct Result {
        btVector3 center;
        int flags = 0;  // CollisionFlags
    };
    Result Move(const btVector3& start, const btVector3& motion, bool wasGrounded) const;

    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
    };
    // The first blocking contact of the capsule moved from `from` to `to`, ignoring surfaces it
    // moves away from.
    Hit Sweep(const btVector3& from, const btVector3& to) const;
    // Pushes the capsule out of whatever it overlaps (a body dropped onto it, a teleport).
    btVector3 Recover(const btVector3& center) const;

  private:
    // Moves `center` along `motion` (of the given length, above kTiny) up to the first blocking
    // contact less the skin width, adding the side it touched to `flags`; `travel` is the distance
    // moved. Returns that contact (hit false when nothing was in the way and all of it was moved).
    Hit Advance(btVector3& center, const btVector3& motion, float length, int& flags, float& travel) const;
    btVector3 Straight(btVector3 center, const btVector3& motion, int& flags, float& travelled) const;
    btVector3 Slide(btVector3 center, const btVector3& motion, int& flags, float walkableTop) const;
    // Down with sliding on steep ground; when `landing` is given, stops at the first contact and
    // reports it there.
    btVector3 Descend(btVector3 center, float distance, int& flags, Hit* landing) const;
    // Whether a step ended on ground the capsule may stand on: not above `highestStep`, and
    // level enough.
    bool StandsOn(const Hit& landing, const btVector3& center, float highestStep) const;
    // One try of the three passes with the given lift; `stepFailed` when the lift led onto
    // something that may not be climbed.
    Result Attempt(const btVector3& start, const btVector3& motion, float step, bool& stepFailed) const;
    static int Classify(const btVector3& normal);

    btCollisionWorld& world_;
    const btConvexShape& shape_;
    MotorFilter filter_;
    MotorSettings settings_;
    float walkableCos_;
};

}  // namespace cb::detail
