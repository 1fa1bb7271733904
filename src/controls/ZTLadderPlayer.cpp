// The ladder latch: trigger enter and exit, and letting go with the jump button.
#include "controls/ZTLadderPlayer.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collider.h"

ZTClimbable::~ZTClimbable() = default;

cb::Behaviour* ZTLadderPlayer::InWallLadder(cb::Collider* other) {
    if (other == nullptr) return nullptr;
    cb::GameObject* object = other->gameObject;
    if (object == nullptr || !object->CompareTag("Ladder")) return nullptr;
    for (auto* climbable : object->GetComponents<ZTClimbable>())
        if (climbable->IsInWall())
            if (auto* behaviour = dynamic_cast<cb::Behaviour*>(climbable)) return behaviour;
    return nullptr;
}

void ZTLadderPlayer::OnTriggerEnter(cb::Collider* other) {
    if (cb::Behaviour* ladder = InWallLadder(other)) LatchLadder(ladder, other->gameObject);
}

void ZTLadderPlayer::OnTriggerExit(cb::Collider* other) {
    if (InWallLadder(other) == nullptr) return;
    if (other->gameObject->name == ladderName) Unlatch();
}

void ZTLadderPlayer::FixedUpdate() {
    if (latchedToLadder && cb::Input::GetButton("Jump")) Unlatch();
}

void ZTLadderPlayer::LatchLadder(cb::Behaviour* latchedLadder, cb::GameObject* collisionWaypoint) {
    auto* climbable = dynamic_cast<ZTClimbable*>(latchedLadder);
    if (climbable == nullptr || collisionWaypoint == nullptr) return;
    currentLadder = latchedLadder;
    latchedToLadder = true;
    climbDirection = climbable->ClimbDirection();
    trigger = true;
    ladderName = collisionWaypoint->name;
}

void ZTLadderPlayer::Unlatch() {
    latchedToLadder = false;
    currentLadder = nullptr;
    trigger = false;
}

ZTClimbable* ZTLadderPlayer::Ladder() const {
    return currentLadder ? dynamic_cast<ZTClimbable*>(currentLadder.get()) : nullptr;
}
