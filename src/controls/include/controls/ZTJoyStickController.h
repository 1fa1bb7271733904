// The local player's movement controller: stick walking, scripted jump, ladders, sprint, footsteps,
// gesture commands, and the current action that the record carries to the other players.
#pragma once

#include "controls/playerActionState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"

namespace cb {
class Animation;
class AudioSource;
class CharacterController;
class Collider;
class GameObject;
class Transform;
class UIJoystick;
}  // namespace cb

class ZTLadderPlayer;

// One per local player, on the capsule that carries "LookObject" and the main camera.
class ZTJoyStickController : public cb::Behaviour {
  public:
    // The live controller: set when created, cleared when destroyed if it still points here.
    static ZTJoyStickController* mInstance;

    static constexpr float kWalkSpeed = 3.0f;
    static constexpr float kSprintSpeed = 5.1f;
    static constexpr float kSprintClimbSpeed = 0.15f;
    static constexpr float kAfterSprintClimbSpeed = 0.1f;
    static constexpr float kSprintTime = 10.0f;
    static constexpr float kAttackTime = 0.333f;
    static constexpr float kJumpTime = 1.0f;
    // Added to the vertical velocity for a frame by the engine's "Jump" button on the ground.
    static constexpr float kButtonJumpSpeed = 12.0f;
    static constexpr float kFootstepInterval = 0.5f;
    // Rate at which the camera glides back to its rest pose, per second.
    static constexpr float kCameraReturnRate = 3.0f;

    // Units per second.
    float moveSpeed = kWalkSpeed;
    // Ladder displacement per frame.
    float climbSpeed = 1.0f;
    cb::Ref<cb::CharacterController> charactercontroller;
    cb::Ref<ZTLadderPlayer> ladderPlayer;
    // The stick part of the "Joystick" widget made when the controller is created; when the
    // template cannot be made, the engine's axes "Horizontal"/"Vertical" stand in for it (the
    // stick reads those same axes while no finger holds it).
    cb::Ref<cb::UIJoystick> joystick;
    cb::Ref<cb::AudioSource> walksound;
    cb::Ref<cb::AudioSource> walkInWatersound;
    // This frame's velocity, then this frame's displacement.
    cb::Vector3 movement;
    cb::Vector3 lateralMove;
    cb::Vector3 ladderMovement;
    cb::Ref<cb::GameObject> mainCamera;
    cb::Ref<cb::Animation> mainCameraAnimation;
    // The camera's rest pose.
    cb::Ref<cb::Transform> OldCamera;
    playerActionState actionState = playerActionState::idle;
    // Set by the round screen's fire button; cleared at the end of every frame.
    bool fireFlag = false;
    // `ZTPlayer.m_Playertype` as its integer value, copied at start.
    int m_PlayerType = 0;
    bool isJumping = false;
    float jumpTime = -1.0f;
    float walksoundtime = 0.0f;
    bool isInWater = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(cb::Collider* other) override;
    void OnTriggerExit(cb::Collider* other) override;

    // The chat panel's command, `ZTActionStatus` as an integer: SitDown 6 .. Hug 11.
    void OnGetCommand(int actionstatus);

    // Timed endings, each a delayed sequence on this component.
    void SitdownOver(float AcitionTime);
    void CrouchOver(float AcitionTime);
    void PushupOver(float AcitionTime);
    void DanceOver(float AcitionTime);
    void HappyOver(float AcitionTime);
    void HugOver(float AcitionTime);
    void IdleAttackOver(float AttackTime);
    void WalkAttackOver(float AttackTime);
    void StopSprint(float SprintTime);

    // The state keeps the camera's animated pose and survives a stick at rest: a gesture, a
    // finished pose (7..16) or an attack in progress (2..3).
    static bool HoldsPose(playerActionState state);

  private:
    cb::Vector2 ReadStick() const;
    void Walk(float x, float y);
    void Climb(float x, float y);
    void RunJump(float now);
    void ReturnCamera(float dt);
    void Footsteps(float dt);
    void Subscribe();
    void Unsubscribe();
    cb::Task GestureOver(float waitTime, playerActionState from, playerActionState to);
    cb::Task AttackOver(float waitTime, playerActionState from, playerActionState to);
    cb::Task SprintOver(float waitTime);
    bool started_ = false;
    bool subscribed_ = false;
    cb::Ref<cb::GameObject> joystickWidget_;
};
