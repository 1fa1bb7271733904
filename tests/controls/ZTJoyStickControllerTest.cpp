// The movement controller: stick to walking, attack states, both jumps, sprint and gesture commands.
#include <cmath>
#include <vector>

#include "ControlsFixture.h"
#include "controls/ZTCommandEvents.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"

namespace {

using S = playerActionState;

class ZTJoyStickControllerTest : public ControlsFixture {};

TEST_F(ZTJoyStickControllerTest, StickWalksInTheBodysFrameAtMoveSpeedTimesTheLongerAxis) {
    struct Case {
        float x, y, yaw;
        S state;
        cb::Vector3 perSecond;  // expected flat velocity
    } const cases[] = {
        {0.0f, 1.0f, 0.0f, S::walk, {0.0f, 0.0f, 3.0f}},
        {-1.0f, 0.0f, 0.0f, S::walk, {-3.0f, 0.0f, 0.0f}},
        {0.0f, 0.5f, 0.0f, S::walk, {0.0f, 0.0f, 1.5f}},
        // Diagonal: the direction is normalised, the speed follows the longer axis.
        {0.6f, 0.6f, 0.0f, S::walk, {1.8f * 0.70710678f, 0.0f, 1.8f * 0.70710678f}},
        // Turned a quarter to the right, forward on the stick is world +x.
        {0.0f, 1.0f, 90.0f, S::walk, {3.0f, 0.0f, 0.0f}},
        {0.0f, 0.0f, 0.0f, S::idle, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " yaw " << c.yaw);
        player->transform->SetPosition({0.0f, 1.1f, 0.0f});
        player->transform->SetEulerAngles({0.0f, c.yaw, 0.0f});
        Stick(0.0f, 0.0f);
        Settle();
        Stick(c.x, c.y);
        Step();
        const cb::Vector3 from = Position();
        Step(25);
        const cb::Vector3 moved = (Position() - from) * (1.0f / (25 * kDt));
        EXPECT_EQ(controls->actionState, c.state);
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.05f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 0.05f);
        EXPECT_TRUE(capsule->isGrounded());
    }
}

TEST_F(ZTJoyStickControllerTest, FiringGivesAttackStatesOnlyOffTheAxes) {
    struct Case {
        float x, y;
        S during;
        S later;  // once the attack has had its 0.333 s, with the stick released
    } const cases[] = {
        {0.3f, 0.8f, S::walkattack, S::walkattackComplete},
        {0.8f, 0.3f, S::walkattack, S::walkattackComplete},
        // Exactly along one axis: walking without an attack.
        {0.0f, 1.0f, S::walk, S::idle},
        {1.0f, 0.0f, S::walk, S::idle},
        {0.0f, 0.0f, S::idleattack, S::idleattackComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Stick(0.0f, 0.0f);
        controls->actionState = S::idle;
        Settle();
        Stick(c.x, c.y);
        controls->fireFlag = true;
        Step();
        EXPECT_EQ(controls->actionState, c.during);
        EXPECT_FALSE(controls->fireFlag);
        Stick(0.0f, 0.0f);
        std::vector<S> seen;
        for (int i = 0; i < 25; ++i) {
            Step();
            seen.push_back(controls->actionState);
        }
        // The finished attack is seen for the frame after its ending, then the rest gives idle.
        EXPECT_NE(std::find(seen.begin(), seen.end(), c.later), seen.end());
        EXPECT_EQ(seen.back(), S::idle);
    }
}

TEST_F(ZTJoyStickControllerTest, AnAttackWhileWalkingLungesForOneFrame) {
    Settle();
    Stick(0.3f, 0.8f);
    Step();
    cb::Vector3 from = Position();
    Step();
    const float walked = Flat(Position() - from);
    controls->fireFlag = true;
    from = Position();
    Step();
    const float lunged = Flat(Position() - from);
    // Multiplied once more by |y| x moveSpeed = 2.4.
    EXPECT_NEAR(lunged / walked, 2.4f, 0.1f);
}

TEST_F(ZTJoyStickControllerTest, TheJumpButtonLiftsOnlyFromTheGround) {
    Settle();
    const float ground = Position().y;
    cb::Input::SetButton("Jump", true);
    Stick(0.0f, 1.0f);
    Step();
    EXPECT_EQ(controls->actionState, S::jump);
    // 12 up for one frame (the capsule also leaves its skin gap to the floor).
    EXPECT_GT(Position().y - ground, 12.0f * kDt - 0.02f);
    EXPECT_LT(Position().y - ground, 12.0f * kDt + 0.08f);
    // In the air the button adds nothing: the player falls back at once.
    const float top = Position().y;
    Step();
    EXPECT_NE(controls->actionState, S::jump);
    EXPECT_LT(Position().y, top);
    EXPECT_EQ(controls->actionState, S::walk);
    Step(30);
    // Held on the ground again, it lifts again; with the stick at rest the state is idle.
    ASSERT_TRUE(capsule->isGrounded());
    Stick(0.0f, 0.0f);
    Step();
    EXPECT_EQ(controls->actionState, S::idle);
    EXPECT_GT(Position().y - ground, 0.15f);
    cb::Input::SetButton("Jump", false);
    Step(30);
    EXPECT_NEAR(Position().y, ground, 0.02f);
}

TEST_F(ZTJoyStickControllerTest, TheTouchJumpRunsItsArcAndDiscardsAPressDuringIt) {
    Settle();
    const float ground = Position().y;
    cb::Prefs::SetInt("OnJump", 1);
    Step();
    EXPECT_TRUE(controls->isJumping);
    EXPECT_EQ(cb::Prefs::GetInt("OnJump"), 0);
    // The touch jump leaves the action as it was.
    EXPECT_EQ(controls->actionState, S::idle);
    float top = ground;
    for (int i = 0; i < 25; ++i) {
        Step();
        top = std::max(top, Position().y);
    }
    // Rising at 2.24 for 0.3 s, 1.98 for 0.1 s and 0.45 for 0.1 s; on the first frame the player
    // still stands, gets no gravity, and the arc's cancelling of it lifts it by 9.81 more.
    EXPECT_NEAR(top - ground, 2.24f * 0.3f + 1.98f * 0.1f + 0.45f * 0.1f + 9.81f * kDt, 0.05f);
    cb::Prefs::SetInt("OnJump", 1);
    Step();
    EXPECT_EQ(cb::Prefs::GetInt("OnJump"), 0);
    StepSeconds(0.6f);
    EXPECT_FALSE(controls->isJumping);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NEAR(Position().y, ground, 0.05f);
    // The discarded press does not start a second jump on landing.
    Step(10);
    EXPECT_FALSE(controls->isJumping);
    EXPECT_NEAR(Position().y, ground, 0.05f);
    // A press on the ground jumps again.
    cb::Prefs::SetInt("OnJump", 1);
    Step();
    EXPECT_TRUE(controls->isJumping);
}

TEST_F(ZTJoyStickControllerTest, TheTouchJumpWaitsForTheGround) {
    player->transform->SetPosition({0.0f, 4.0f, 0.0f});
    cb::Prefs::SetInt("OnJump", 1);
    Step();
    EXPECT_FALSE(controls->isJumping);
    // The press is kept until the player stands, then used at the first frame on the ground.
    bool wasGrounded = false;
    for (int i = 0; i < 60 && !controls->isJumping; ++i) {
        wasGrounded = capsule->isGrounded();
        Step();
    }
    EXPECT_TRUE(controls->isJumping);
    EXPECT_TRUE(wasGrounded);
    EXPECT_EQ(cb::Prefs::GetInt("OnJump"), 0);
}

TEST_F(ZTJoyStickControllerTest, SprintRunsAt5Point1ForTenSecondsAndLeavesClimbSpeedAtPoint1) {
    Settle();
    EXPECT_EQ(controls->moveSpeed, 3.0f);
    EXPECT_EQ(controls->climbSpeed, 1.0f);
    cb::Input::SetButton("Sprint", true);
    Step();
    cb::Input::SetButton("Sprint", false);
    EXPECT_EQ(controls->moveSpeed, 5.1f);
    EXPECT_EQ(controls->climbSpeed, 0.15f);
    Stick(0.0f, 1.0f);
    Step();
    cb::Vector3 from = Position();
    Step(10);
    EXPECT_NEAR((Position() - from).z / (10 * kDt), 5.1f, 0.05f);
    StepSeconds(9.6f);
    EXPECT_EQ(controls->moveSpeed, 5.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(controls->moveSpeed, 3.0f);
    EXPECT_EQ(controls->climbSpeed, 0.1f);
    from = Position();
    Step(10);
    EXPECT_NEAR((Position() - from).z / (10 * kDt), 3.0f, 0.05f);
}

TEST_F(ZTJoyStickControllerTest, EachSprintHasItsOwnEndingSoTheFirstEndsASecondOne) {
    Settle();
    cb::Input::SetButton("Sprint", true);
    Step();
    cb::Input::SetButton("Sprint", false);
    StepSeconds(5.0f);
    cb::Input::SetButton("Sprint", true);
    Step();
    cb::Input::SetButton("Sprint", false);
    StepSeconds(5.1f);
    EXPECT_EQ(controls->moveSpeed, 3.0f);
}

TEST_F(ZTJoyStickControllerTest, CommandsSetTheGestureAndItsEndingAfterTheTablesTime) {
    struct Case {
        int command;
        S state;
        float time;
        S after;
    } const cases[] = {
        {6, S::sitDown, 0.666f, S::sitDownComplete},
        {7, S::crouch, 0.6f, S::crouchComplete},
        {8, S::pushup, 0.4f, S::pushupComplete},
        {9, S::dance, 1.666f, S::idle},
        {10, S::happy, 0.532f, S::idle},
        {11, S::hug, 0.532f, S::hugComplete},
    };
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        controls->actionState = S::idle;
        ZTCommandEvents::OnGetCommand.Raise(c.command);
        EXPECT_EQ(controls->actionState, c.state);
        // The ending waits the time less two frames.
        StepSeconds(c.time - 3.0f * kDt);
        EXPECT_EQ(controls->actionState, c.state);
        Step(3);
        EXPECT_EQ(controls->actionState, c.after);
        // A finished pose stays with the stick at rest.
        Step(20);
        EXPECT_EQ(controls->actionState, c.after);
    }
}

TEST_F(ZTJoyStickControllerTest, OtherCommandsAndDisabledControllersIgnoreCommands) {
    Settle();
    for (int command : {0, 5, 12, 17, -1}) {
        ZTCommandEvents::OnGetCommand.Raise(command);
        EXPECT_EQ(controls->actionState, S::idle) << command;
    }
    controls->SetEnabled(false);
    ZTCommandEvents::OnGetCommand.Raise(6);
    EXPECT_EQ(controls->actionState, S::idle);
    controls->SetEnabled(true);
    ZTCommandEvents::OnGetCommand.Raise(6);
    EXPECT_EQ(controls->actionState, S::sitDown);
}

TEST_F(ZTJoyStickControllerTest, ADanceInterruptedByWalkingKeepsWalking) {
    Settle();
    ZTCommandEvents::OnGetCommand.Raise(9);
    Step(10);
    Stick(0.0f, 1.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(controls->actionState, S::walk);
}

TEST_F(ZTJoyStickControllerTest, ASitDownKeepsTheLoweredCameraUntilTheStickMoves) {
    auto* animation = camera->AddComponent<cb::Animation>();
    animation->AddClip(cb::AnimationClips::Get("PlayerSitdown"));
    ASSERT_NE(animation->GetState("PlayerSitdown"), nullptr);
    Settle();
    // The controller slows the sit-down so that the clip lasts its gesture's time.
    EXPECT_NEAR(animation->GetState("PlayerSitdown")->speed, 0.666f, 1e-5f);
    ZTCommandEvents::OnGetCommand.Raise(6);
    StepSeconds(2.0f);
    EXPECT_EQ(controls->actionState, S::sitDownComplete);
    const float lowered = camera->transform->localPosition().y;
    EXPECT_LT(lowered, -0.6f);
    StepSeconds(1.0f);
    EXPECT_NEAR(camera->transform->localPosition().y, lowered, 1e-4f);

    animation->Stop();
    Stick(0.0f, 1.0f);
    Step();
    EXPECT_EQ(controls->actionState, S::walk);
    // Gliding back by 3 x frame time of the distance each frame, not jumping back.
    EXPECT_NEAR(camera->transform->localPosition().y, lowered * (1.0f - 3.0f * kDt), 0.01f);
    StepSeconds(3.0f);
    EXPECT_NEAR(camera->transform->localPosition().y, 0.0f, 0.01f);
}

TEST_F(ZTJoyStickControllerTest, WaterTriggersSwitchTheFootstepsAndOnlyByName) {
    Box("waterTrigger", {0.0f, 0.5f, 3.0f}, {4.0f, 2.0f, 2.0f}, true);
    Box("puddle", {0.0f, 0.5f, -3.0f}, {4.0f, 2.0f, 2.0f}, true);
    Settle();
    Stick(0.0f, 1.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(controls->isInWater);
    StepSeconds(1.5f);
    EXPECT_FALSE(controls->isInWater);
    Stick(0.0f, -1.0f);
    StepSeconds(4.5f);
    EXPECT_LT(Position().z, -3.0f);
    EXPECT_FALSE(controls->isInWater);
}

TEST_F(ZTJoyStickControllerTest, TheLiveControllerIsTheLastCreatedUntilItIsDestroyed) {
    EXPECT_EQ(ZTJoyStickController::mInstance, controls);
    cb::GameObject* other = cb::GameObject::Create(world, "Other");
    auto* second = other->AddComponent<ZTJoyStickController>();
    EXPECT_EQ(ZTJoyStickController::mInstance, second);
    cb::Object::Destroy(player);
    Step();
    EXPECT_EQ(ZTJoyStickController::mInstance, second);
    cb::Object::Destroy(other);
    Step();
    EXPECT_EQ(ZTJoyStickController::mInstance, nullptr);
}

}  // namespace
