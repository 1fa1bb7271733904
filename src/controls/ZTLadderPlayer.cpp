// The ladder latch: trigger enter and exit, and letting go with the jump button.
#include "controls/ZTLadderPlayer.h"

#include "controls/ZTControlsRound.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collider.h"

// Finds the ladder on an object and keeps the player latched to it until the trigger is left or
// "Jump" is pressed. LadderOn gathers component, direction and wall flag into one record;
// InWallLadder filters it for the trigger handlers, and LatchLadder uses it to confirm its
// argument. Latching also copies the direction and the object's name, so both stay readable once
// the ladder is gone.
ZTClimbable::~ZTClimbable() = default;

// A ZTClimbable on the object takes precedence, and the round is asked only when none is found. A
// null object, or no ladder from either source, gives a record with a null ladder.
ZTLadderPlayer::LadderInfo ZTLadderPlayer::LadderOn(cb::GameObject* object) {
    LadderInfo info;
    if (object == nullptr) return info;
    for (auto* climbable : object->GetComponents<ZTClimbable>()) {
        // ZTClimbable does not derive from Behaviour, so this cast crosses to the component's
        // other base; one without that base is skipped.
        if (auto* behaviour = dynamic_cast<cb::Behaviour*>(climbable)) {
            info.ladder = behaviour;
            info.climbDirection = climbable->ClimbDirection();
            info.inWall = climbable->IsInWall();
            return info;
        }
    }
    if (ZTControlsRound::mInstance == nullptr) return info;
    const ZTControlsRound::Ladder round = ZTControlsRound::mInstance->LadderOn(object);
    info.ladder = round.ladder;
    info.climbDirection = round.climbDirection;
    info.inWall = round.inWall;
    return info;
}

cb::Behaviour* ZTLadderPlayer::InWallLadder(cb::Collider* other) {
    if (other == nullptr) return nullptr;
    cb::GameObject* object = other->gameObject;
    if (object == nullptr || !object->CompareTag("Ladder")) return nullptr;
    const LadderInfo info = LadderOn(object);
    return info.inWall ? info.ladder : nullptr;
}

void ZTLadderPlayer::OnTriggerEnter(cb::Collider* other) {
    if (cb::Behaviour* ladder = InWallLadder(other)) LatchLadder(ladder, other->gameObject);
}

void ZTLadderPlayer::OnTriggerExit(cb::Collider* other) {
    if (InWallLadder(other) == nullptr) return;
    // With ladders "A" and "B" entered in that order, ladderName is "B", so leaving "A" keeps the
    // latch.
    if (other->gameObject->name == ladderName) Unlatch();
}

void ZTLadderPlayer::FixedUpdate() {
    if (latchedToLadder && cb::Input::GetButton("Jump")) Unlatch();
}

void ZTLadderPlayer::LatchLadder(cb::Behaviour* latchedLadder, cb::GameObject* collisionWaypoint) {
    if (latchedLadder == nullptr || collisionWaypoint == nullptr) return;
    const LadderInfo info = LadderOn(latchedLadder->gameObject);
    // Ensures the direction copied below belongs to the very component being latched.
    if (info.ladder != latchedLadder) return;
    currentLadder = latchedLadder;
    latchedToLadder = true;
    climbDirection = info.climbDirection;
    trigger = true;
    ladderName = collisionWaypoint->name;
}

void ZTLadderPlayer::Unlatch() {
    latchedToLadder = false;
    currentLadder = nullptr;
    trigger = false;
}

cb::Vector3 ZTLadderPlayer::CurrentClimbDirection() const {
    if (cb::Behaviour* ladder = currentLadder.get()) {
        const LadderInfo info = LadderOn(ladder->gameObject);
        if (info.ladder == ladder) return info.climbDirection;
    }
    return climbDirection;
}
