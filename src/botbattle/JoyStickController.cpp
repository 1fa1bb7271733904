// Stick walking, footsteps, fire-button touches and the soldier's walk, fire and idle status.
#include "botbattle/JoyStickController.h"

#include <algorithm>
#include <cmath>

#include "botbattle/Game.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/PlayerLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIJoystick.h"

namespace {

// "FreeRun" + 3..10, optionally followed by "_1": 0 for no match, 1 local, 2 worldwide.
int NetworkedKind(std::string_view name) {
    // ModeForScene accepts the suffix too, so it is cut here first to tell the two kinds apart:
    // "FreeRun5_1" gives 2 and "FreeRun5" gives 1. Passing Kill as the current mode makes unknown
    // names come out as 0.
    if (name.ends_with("_1")) {
        name.remove_suffix(2);
        return Game::ModeForScene(name, Game::Mode::Kill) == Game::Mode::LocalOnline ? 2 : 0;
    }
    return Game::ModeForScene(name, Game::Mode::Kill) == Game::Mode::LocalOnline ? 1 : 0;
}

// A soldier on the same object comes first, then the shared instance. Both can be missing, so the
// caller must check for null.
PlayerLogic* Soldier(cb::GameObject* go) {
    if (auto* own = go->GetComponent<PlayerLogic>()) return own;
    return PlayerLogic::mInstance;
}

}  // namespace

std::string_view JoyStickController::MenuCameraPath(std::string_view sceneName) {
    if (sceneName == "FreeRun" || sceneName == "FreeRun2") return "InGameMenu/Camera";
    switch (NetworkedKind(sceneName)) {
        case 1:
            return "InGameMenu-Local/Camera";
        case 2:
            return "InGameMenu-Online/Camera";
        default:
            // With an empty path Awake leaves cam alone, and without a camera FireButtonTouched
            // answers false.
            return {};
    }
}

void JoyStickController::Awake() {
    if (cb::GameObject* go = cb::GameObject::Find("PlayerFoot")) foot_ = go->GetComponent<cb::AudioSource>();
    const std::string_view path = MenuCameraPath(gameObject->world().sceneName());
    if (!path.empty())
        if (cb::GameObject* go = cb::GameObject::Find(path)) cam = go->GetComponent<cb::Camera>();
}

void JoyStickController::Start() {
    capsule = GetComponent<cb::CharacterController>();
}

void JoyStickController::StartFireStatusDelayHolding() {
    // While this time runs, Update lets neither walk nor idle replace the fire status.
    fireStatusHoldTimeCount = kFireHold;
}

void JoyStickController::CutDownFireStatusDelayTimeCount(float timeTicket) {
    // Stops at exactly zero, because Update compares with zero to see that the hold is over.
    fireStatusHoldTimeCount = std::max(0.0f, fireStatusHoldTimeCount - timeTicket);
}

cb::Vector3 JoyStickController::StickDisplacement(cb::Vector3 worldDirection, float x, float y, float speed,
                                                  float dt) {
    // The direction is brought to length 1 and the larger stick axis sets the pace, so a full
    // diagonal push is no faster than a straight one. With x 0.5, y 0, speed 4 and dt 0.02 the
    // step is 0.04. A centred stick has no direction and gives zero instead of a division by zero.
    const float length = worldDirection.magnitude();
    const cb::Vector3 d = length > 1e-5f ? worldDirection / length : cb::Vector3::zero();
    return d * (speed * std::max(std::fabs(x), std::fabs(y)) * dt);
}

void JoyStickController::Update() {
    const float dt = cb::Time::deltaTime();
    // Counted down before the returns below, so the hold also runs out on frames without a stick.
    CutDownFireStatusDelayTimeCount(dt);
    PlayerLogic* soldier = Soldier(gameObject);
    if ((Game::mInstance && Game::mInstance->PauseState) || !soldier || soldier->bDied) return;
    cb::GameObject* stickObject = cb::GameObject::Find("stick");
    cb::UIJoystick* stick = stickObject ? stickObject->GetComponent<cb::UIJoystick>() : nullptr;
    if (!stick) return;

    const float x = stick->xAxis();
    const float y = stick->yAxis();
    cb::Vector3 displacement =
        StickDisplacement(transform->TransformDirection({x, 0.0f, y}), x, y, moveSpeed, dt);
    // The limit is on the squared length, so steps under 0.00001 count as standing. It is tested
    // before gravity is added, or falling would pass for walking.
    const bool moving = displacement.sqrMagnitude() >= 1e-10f;
    if (moving && cb::Time::frameCount() % 12 == 0)
        if (cb::AudioSource* foot = foot_.get()) foot->Play();

    // The order sets the priority. A touch on the button wins and restarts the hold, walking shows
    // only once the hold is over, and idle comes last, when no finger is down either. A finger
    // resting elsewhere with the stick centred leaves the status unchanged.
    if (FireButtonTouched()) {
        soldier->mStatus =
            soldier->mWeaponType == WeaponType::BallisticKnife ? PlayerStatus::knifeFire : PlayerStatus::fire;
        fireStatusHoldTimeCount = kFireHold;
    } else if (moving && fireStatusHoldTimeCount == 0.0f) {
        soldier->mStatus = PlayerStatus::walk;
    }
    if (cb::Input::touchCount() == 0 && fireStatusHoldTimeCount == 0.0f)
        soldier->mStatus = PlayerStatus::idle;

    if (cb::CharacterController* mover = capsule.get()) {
        if (!mover->isGrounded()) displacement += cb::Physics::gravity();
        mover->Move(displacement);
    }
}

bool JoyStickController::FireButtonTouched() const {
    cb::Camera* camera = cam.get();
    if (!camera) return false;
    // An empty magazine disables the button here, before any touch is looked at.
    if (GunInfoHud::mInstance && GunInfoHud::mInstance->noClips) return false;
    for (const cb::Touch& touch : cb::Input::touches()) {
        // Touches that have ended or been cancelled are skipped, so lifting the finger does not
        // fire.
        if (touch.phase != cb::TouchPhase::Began && touch.phase != cb::TouchPhase::Moved &&
            touch.phase != cb::TouchPhase::Stationary)
            continue;
        cb::RaycastHit hit;
        const cb::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f});
        // The ray reports the first collider under the finger, so anything lying in front of the
        // button blocks it.
        if (cb::Physics::Raycast(ray, hit, kFireButtonReach) && hit.gameObject &&
            hit.gameObject->name == "FireButton")
            return true;
    }
    return false;
}
