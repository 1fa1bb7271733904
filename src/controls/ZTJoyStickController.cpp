// The movement controller's frame: stick, ladder, walk, attack lunge, jumps, gravity, sprint,
// footsteps, the capsule's move and the camera's return; and the gesture commands.
#include "controls/ZTJoyStickController.h"

#include <cmath>
#include <string>

#include "controls/ZTCommandEvents.h"
#include "controls/ZTControlsRound.h"
#include "controls/ZTLadderPlayer.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIJoystick.h"

// Turns the stick into one capsule displacement per frame and keeps the player's action state.
// Update builds a velocity in steps, from direction through walk or climb, gravity and jump arc,
// and only then multiplies by the frame time and moves, so the order of these steps matters.
// Gesture commands arrive by event between frames and set the same actionState that Update writes.
// Coroutines later end gestures and attacks, but only if the state they were started for still
// holds.
ZTJoyStickController* ZTJoyStickController::mInstance = nullptr;
// Null means there is no round: Update then runs as if in play with a living player.
ZTControlsRound* ZTControlsRound::mInstance = nullptr;
ZTControlsRound::~ZTControlsRound() = default;

namespace {

using S = playerActionState;

// A stored 1 is a request to jump; it is set back to 0 when a jump starts or when it is discarded.
constexpr const char* kOnJumpKey = "OnJump";

// The unit vector along v, or zero when v is 1e-5 long or shorter.
cb::Vector3 Unit(cb::Vector3 v) {
    const float length = v.magnitude();
    if (length <= 1e-5f) return cb::Vector3::zero();
    return v * (1.0f / length);
}

// Ties a command number to its log word, the state it sets, the camera clip and the seconds until
// the state is left.
struct Gesture {
    int command;
    const char* word;
    S state;
    const char* clip;
    float time;
};

// SitDown 6 .. Hug 11 of `ZTActionStatus`.
constexpr Gesture kGestures[] = {
    {6, "SitDown", S::sitDown, "PlayerSitdown", 0.666f}, {7, "Crouch", S::crouch, "PlayerCrouch", 0.6f},
    {8, "PushUp", S::pushup, "PlayerHandup", 0.4f},      {9, "Dance", S::dance, "PlayerDance", 1.666f},
    {10, "Happy", S::happy, "PlayerHappy", 0.532f},      {11, "Hug", S::hug, "PlayerHug", 0.532f},
};

// The factor multiplies the speed the clip already has, so 0.6 plays it at 60 percent of that.
struct ClipSpeed {
    const char* clip;
    float factor;
};

constexpr ClipSpeed kCameraClipSpeeds[] = {
    {"PlayerCrouch", 0.6f}, {"PlayerDance", 0.7f},  {"PlayerHappy", 0.53f},
    {"PlayerHug", 0.53f},   {"PlayerHandup", 0.4f}, {"PlayerSitdown", 0.666f},
};

// One row of the jump arc: until `end` seconds into the jump the vertical speed is +v (rising)
// or -v (falling), the frame's gravity being cancelled.
struct ArcRow {
    float end;
    float v;
    bool rising;
};

// Rows must stay sorted by end, as RunJump takes the first one not yet over. Rise and fall mirror
// each other: 0.3 x 2.24 + 0.1 x 1.98 + 0.1 x 0.45 = 0.915 units each way, so the rows alone bring
// the player back to the starting height.
constexpr ArcRow kJumpArc[] = {
    {0.3f, 3.2f * 0.7f, true},  {0.4f, 2.2f * 0.9f, true},  {0.5f, 0.5f * 0.9f, true},
    {0.6f, 0.5f * 0.9f, false}, {0.7f, 2.2f * 0.9f, false}, {1.0f, 3.2f * 0.7f, false},
};

cb::AudioSource* FindSource(const char* name) {
    cb::GameObject* object = cb::GameObject::Find(name);
    return object ? object->GetComponent<cb::AudioSource>() : nullptr;
}

}  // namespace

// Works on the enum's numeric values, so inserting or reordering members changes which states
// count. While it is true, a centred stick does not reset the state to idle and the camera is not
// pulled back.
bool ZTJoyStickController::HoldsPose(playerActionState state) {
    const int v = static_cast<int>(state);
    return (v >= 7 && v <= 16) || v == 2 || v == 3;
}

void ZTJoyStickController::Awake() {
    mInstance = this;
    walksound = FindSource("PlayerFoot");
    walkInWatersound = FindSource("PlayerFootInWater");
    std::string why;
    const cb::Prefab widget = cb::Prefab::Load("Joystick", &why);
    if (!widget) {
        // Not fatal: joystick stays null and ReadStick falls back to the axes. The sounds are
        // looked up earlier so that this return does not skip them.
        cb::Log::Warning("ZTJoyStickController: no on-screen joystick (" + why +
                         "); the axes Horizontal and Vertical steer");
        return;
    }
    joystickWidget_ = cb::Object::Instantiate(widget);
    if (joystickWidget_) joystick = joystickWidget_->GetComponentInChildren<cb::UIJoystick>(true);
}

// The widget is an object of its own and would outlive the controller if not destroyed here. The
// instance is cleared only if it is still this one, so a newer controller keeps its place.
void ZTJoyStickController::OnDestroy() {
    Unsubscribe();
    if (joystickWidget_) cb::Object::Destroy(joystickWidget_.get());
    if (mInstance == this) mInstance = nullptr;
}

void ZTJoyStickController::Start() {
    charactercontroller = GetComponent<cb::CharacterController>();
    // The scene names the latch; a player built without one still climbs with its own.
    if (!ladderPlayer) ladderPlayer = GetComponent<ZTLadderPlayer>();
    // A second try for sources that could not be found during Awake.
    if (!walksound) walksound = FindSource("PlayerFoot");
    if (!walkInWatersound) walkInWatersound = FindSource("PlayerFootInWater");
    mainCamera = cb::GameObject::FindWithTag("MainCamera");
    if (mainCamera) mainCameraAnimation = mainCamera->GetComponent<cb::Animation>();
    if (mainCameraAnimation)
        for (const ClipSpeed& c : kCameraClipSpeeds)
            if (cb::AnimationState* state = mainCameraAnimation->GetState(c.clip)) state->speed *= c.factor;
    if (cb::GameObject* rest = cb::GameObject::Find("OldCamera")) OldCamera = rest->transform;
    m_PlayerType = ZTControlsRound::mInstance ? ZTControlsRound::mInstance->LocalPlayerType() : 0;
    // Commands are accepted only from here on, once the camera animation they play on has been
    // looked up.
    started_ = true;
    Subscribe();
}

void ZTJoyStickController::OnEnable() {
    // A controller disabled and enabled again after its start takes commands again.
    if (started_) Subscribe();
}

void ZTJoyStickController::OnDisable() {
    Unsubscribe();
}

// The flag keeps a single subscription although both Start and OnEnable ask for one, and lets
// OnDisable and OnDestroy both call Unsubscribe.
void ZTJoyStickController::Subscribe() {
    if (subscribed_) return;
    ZTCommandEvents::OnGetCommand.Subscribe(this, &ZTJoyStickController::OnGetCommand);
    subscribed_ = true;
}

void ZTJoyStickController::Unsubscribe() {
    if (!subscribed_) return;
    ZTCommandEvents::OnGetCommand.Unsubscribe(this, &ZTJoyStickController::OnGetCommand);
    subscribed_ = false;
}

cb::Vector2 ZTJoyStickController::ReadStick() const {
    if (joystick) return joystick->position();
    return {cb::Input::GetAxis("Horizontal"), cb::Input::GetAxis("Vertical")};
}

void ZTJoyStickController::Update() {
    ZTControlsRound* round = ZTControlsRound::mInstance;
    if (round && !round->IsInGame()) {
        isJumping = false;
        return;
    }
    if (round && round->IsLocalPlayerDied()) return;

    const float dt = cb::Time::deltaTime();
    const float now = cb::Time::time();
    const cb::Vector2 stick = ReadStick();
    const float x = stick.x;
    const float y = stick.y;
    // Normalising drops how far the stick is pushed; Walk puts it back. A stick at (0.3, 0.4)
    // gives a direction of length 1, which Walk scales by 0.4 x moveSpeed.
    movement = Unit(transform->TransformDirection({x, 0.0f, y}));

    const bool latched = ladderPlayer && ladderPlayer->latchedToLadder;
    const bool grounded = charactercontroller && charactercontroller->isGrounded();
    if (latched) {
        Climb(x, y);
    } else {
        Walk(x, y);
        // Comes after Walk so that the upward push is not multiplied by the walking speed.
        if (cb::Input::GetButton("Jump") && grounded) {
            movement.y += kButtonJumpSpeed;
            actionState = S::jump;
        }
    }
    if (std::fabs(x) <= 0.0001f && std::fabs(y) <= 0.0001f) {
        if (!HoldsPose(actionState)) actionState = S::idle;
        // An attack replaces even a held pose, unlike the idle reset above it.
        if (fireFlag) {
            actionState = S::idleattack;
            IdleAttackOver(kAttackTime);
        }
    }
    // Movement is rebuilt every frame, so gravity acts as a constant falling speed and does not
    // build up. A latched player is left out, or he would slide down the ladder.
    if (!grounded && !latched) movement = movement + cb::Physics::gravity();

    // A request made in the air outside a jump stays stored and takes effect on landing.
    if (!isJumping && cb::Prefs::GetInt(kOnJumpKey) == 1 && grounded) {
        cb::Prefs::SetInt(kOnJumpKey, 0);
        jumpTime = now;
        isJumping = true;
    }
    // Must follow the gravity step, which the arc cancels, and precede the multiplication by dt,
    // as its values are speeds.
    RunJump(now);

    // The round screen sets the flag when a sprint potion is used; the desktop's sprint key stands
    // in for that button.
    const bool runRequested = (round && round->TakeRunRequest()) || cb::Input::GetButtonDown("Sprint");
    if (runRequested) {
        moveSpeed = kSprintSpeed;
        climbSpeed = kSprintClimbSpeed;
        StopSprint(kSprintTime);
    }

    // Until here movement is in units per second; this makes it the frame's distance.
    movement = movement * dt;
    Footsteps(dt);
    if (charactercontroller) {
        charactercontroller->Move(movement);
        if (actionState == S::onladder) charactercontroller->Move(ladderMovement);
    }
    // One set flag gives one attack; without this the attack would restart every frame.
    fireFlag = false;
    ReturnCamera(dt);
}

// The larger axis alone sets the speed, so a diagonal is not faster than a straight push. Equal
// axes take the second branch.
void ZTJoyStickController::Walk(float x, float y) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    if (y != 0.0f && ay > ax) {
        movement = movement * (ay * moveSpeed);
        actionState = S::walk;
    } else if (x != 0.0f && ay <= ax) {
        movement = movement * (ax * moveSpeed);
        actionState = S::walk;
    }
    if (!fireFlag) return;
    // An attack while walking lunges for one frame; a stick exactly on one axis gives no attack.
    bool attacked = false;
    // Scales the already scaled velocity again: at (0.3, 0.4) with moveSpeed 5 the factor 2
    // applies twice, giving 4 units per second instead of 2.
    if (x != 0.0f && ay > ax) {
        movement = movement * (ay * moveSpeed);
        attacked = true;
    } else if (y != 0.0f && ay <= ax) {
        movement = movement * (ax * moveSpeed);
        attacked = true;
    }
    if (attacked) {
        actionState = S::walkattack;
        WalkAttackOver(kAttackTime);
    }
}

// Needs a ladderPlayer, which Update has checked through latched. The result goes into
// ladderMovement, which Update applies as a second move.
void ZTJoyStickController::Climb(float x, float y) {
    actionState = S::onladder;
    const cb::Vector3 up = Unit(ladderPlayer->CurrentClimbDirection());
    // Gives the climb part the sign of y: -0.5 moves against the climb direction, down the ladder.
    const float side = y > 0.0f ? 1.0f : -1.0f;
    lateralMove = transform->TransformDirection({std::fabs(x), 0.0f, std::fabs(y)});
    ladderMovement = (up * (std::fabs(y) * side) + lateralMove) * climbSpeed;
}

void ZTJoyStickController::RunJump(float now) {
    if (!isJumping) return;
    const float t = now - jumpTime;
    if (t < kJumpTime) {
        // A press during a jump is discarded, not kept for the next landing.
        if (cb::Prefs::GetInt(kOnJumpKey) == 1) cb::Prefs::SetInt(kOnJumpKey, 0);
        const cb::Vector3 g = cb::Physics::gravity();
        for (const ArcRow& row : kJumpArc) {
            if (t >= row.end) continue;
            const cb::Vector3 v{0.0f, row.v, 0.0f};
            // In the air with gravity at -9.81, t = 0.35 picks the row ending at 0.4: -9.81 + 1.98
            // + 9.81 = 1.98 upward. At t = 0.55 it is -9.81 - 0.45 + 9.81 = -0.45.
            movement = row.rising ? movement + v - g : movement - (v + g);
            break;
        }
        return;
    }
    // Ends at the first frame past the arc. A frame that skips the arc's last instant (the player
    // dead meanwhile, so the controller idle) still ends it, else no jump could start again.
    isJumping = false;
}

void ZTJoyStickController::Footsteps(float dt) {
    if (actionState != S::walk && actionState != S::walkattack) return;
    // The time is kept when walking stops, so several short walks add up to one footstep.
    walksoundtime += dt;
    if (walksoundtime < kFootstepInterval) return;
    cb::AudioSource* source = isInWater ? walkInWatersound.get() : walksound.get();
    if (source) source->Play();
    walksoundtime = 0.0f;
}

// Gesture clips play on the main camera, so it is eased back to the rest position only when no
// pose is held. Each frame closes a fraction of the remaining gap; the clamp keeps a long frame
// from overshooting.
void ZTJoyStickController::ReturnCamera(float dt) {
    if (HoldsPose(actionState) || !mainCamera || !OldCamera) return;
    const float f = cb::Mathf::Clamp(kCameraReturnRate * dt, 0.0f, 1.0f);
    cb::Transform* camera = mainCamera->transform;
    camera->SetPosition(cb::Vector3::Lerp(camera->position(), OldCamera->position(), f));
    camera->SetRotation(cb::Quaternion::Slerp(camera->rotation(), OldCamera->rotation(), f));
}

void ZTJoyStickController::OnTriggerEnter(cb::Collider* other) {
    if (other && other->gameObject->name == "waterTrigger") isInWater = true;
}

void ZTJoyStickController::OnTriggerExit(cb::Collider* other) {
    if (other && other->gameObject->name == "waterTrigger") isInWater = false;
}

// A number without a row is only logged. The state changes even without a camera animation; if the
// player then walks, Walk overwrites it and the timer finds nothing to end.
void ZTJoyStickController::OnGetCommand(int actionstatus) {
    cb::Log::Info("OnGetCommand");
    for (const Gesture& g : kGestures) {
        if (g.command != actionstatus) continue;
        cb::Log::Info(g.word);
        actionState = g.state;
        if (mainCameraAnimation) mainCameraAnimation->CrossFade(g.clip);
        switch (g.state) {
            case S::sitDown:
                SitdownOver(g.time);
                break;
            case S::crouch:
                CrouchOver(g.time);
                break;
            case S::pushup:
                PushupOver(g.time);
                break;
            case S::dance:
                DanceOver(g.time);
                break;
            case S::happy:
                HappyOver(g.time);
                break;
            // Hug is the only row left for this branch. A new gesture needs its own case, since
            // HugOver leaves only the hug state and the new one would never time out.
            default:
                HugOver(g.time);
                break;
        }
        return;
    }
}

void ZTJoyStickController::SitdownOver(float AcitionTime) {
    StartCoroutine(GestureOver(AcitionTime, S::sitDown, S::sitDownComplete));
}
void ZTJoyStickController::CrouchOver(float AcitionTime) {
    StartCoroutine(GestureOver(AcitionTime, S::crouch, S::crouchComplete));
}
void ZTJoyStickController::PushupOver(float AcitionTime) {
    StartCoroutine(GestureOver(AcitionTime, S::pushup, S::pushupComplete));
}
// Dance and happy return straight to idle, whereas the other gestures end in a Complete state.
void ZTJoyStickController::DanceOver(float AcitionTime) {
    StartCoroutine(GestureOver(AcitionTime, S::dance, S::idle));
}
void ZTJoyStickController::HappyOver(float AcitionTime) {
    StartCoroutine(GestureOver(AcitionTime, S::happy, S::idle));
}
void ZTJoyStickController::HugOver(float AcitionTime) {
    StartCoroutine(GestureOver(AcitionTime, S::hug, S::hugComplete));
}
void ZTJoyStickController::IdleAttackOver(float AttackTime) {
    StartCoroutine(AttackOver(AttackTime, S::idleattack, S::idleattackComplete));
}
void ZTJoyStickController::WalkAttackOver(float AttackTime) {
    StartCoroutine(AttackOver(AttackTime, S::walkattack, S::walkattackComplete));
}
// Only starts the timer; the sprint goes on until it runs out.
void ZTJoyStickController::StopSprint(float SprintTime) {
    StartCoroutine(SprintOver(SprintTime));
}

// Ends two frames early, measured by the frame time at the start: 0.6 s at 0.02 s per frame waits
// 0.56 s.
cb::Task ZTJoyStickController::GestureOver(float waitTime, playerActionState from, playerActionState to) {
    co_await cb::Seconds(waitTime - 2.0f * cb::Time::deltaTime());
    if (actionState == from) actionState = to;
}

cb::Task ZTJoyStickController::AttackOver(float waitTime, playerActionState from, playerActionState to) {
    co_await cb::Seconds(waitTime);
    // If walking or a gesture has replaced the attack meanwhile, the newer state is kept.
    if (actionState == from) actionState = to;
}

// Sets fixed speeds and does not restore those held before the sprint.
cb::Task ZTJoyStickController::SprintOver(float waitTime) {
    co_await cb::Seconds(waitTime);
    moveSpeed = kWalkSpeed;
    climbSpeed = kAfterSprintClimbSpeed;
}
