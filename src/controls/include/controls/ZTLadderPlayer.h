// The local player's ladder latch: holds the player to a ladder standing in a wall and lets go.
#pragma once

#include <string>

#include "controls/ZTClimbable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cb {
class Collider;
class GameObject;
}  // namespace cb

// A ladder is the round's `ZTLadder` (reached through `ZTControlsRound`) or any component that is a
// `ZTClimbable`.
class ZTLadderPlayer : public cb::Behaviour {
  public:
    bool latchedToLadder = false;
    // Copied from the ladder when latching.
    cb::Vector3 climbDirection;
    // The ladder component latched to; reads null once that ladder is destroyed.
    cb::Ref<cb::Behaviour> currentLadder;
    // True while latched through a trigger.
    bool trigger = false;
    // Object name of the ladder latched to; a ladder of another name leaving does not unlatch.
    std::string ladderName;

    void FixedUpdate() override;
    void OnTriggerEnter(cb::Collider* other) override;
    void OnTriggerExit(cb::Collider* other) override;

    // Latches to `latchedLadder`, the ladder component of the object `collisionWaypoint`.
    void LatchLadder(cb::Behaviour* latchedLadder, cb::GameObject* collisionWaypoint);
    void Unlatch();

    // The way up of the ladder latched to: the ladder's own while it exists, else the copy.
    cb::Vector3 CurrentClimbDirection() const;

    // What the latch knows of a ladder component.
    struct LadderInfo {
        cb::Behaviour* ladder = nullptr;
        cb::Vector3 climbDirection;
        bool inWall = false;
    };
    // The ladder on `object`, if any.
    static LadderInfo LadderOn(cb::GameObject* object);

  private:
    // The ladder component of the collider's object when it is tagged "Ladder" and set in a wall,
    // else null.
    static cb::Behaviour* InWallLadder(cb::Collider* other);
};
