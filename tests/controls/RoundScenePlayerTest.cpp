// The local player of each generated round scene, completed with the touch controls as the windowed
// client does: it walks by the keys' axes and looks by a swipe.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneTypes.h"
#include "controls/ControlsRegistration.h"
#include "controls/Sliderotate.h"
#include "controls/ZTControlsRound.h"
#include "controls/ZTJoyStickController.h"
#include "controls/ZTLadderPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class RoundScenePlayerTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        cb::Prefs::UseMemory();
        cb::Input::Reset();
        cb::Screen::SetSize(1280, 720);
        previousSink_ = cb::Log::SetSink([](cb::LogLevel, std::string_view) {});
        RegisterRoundSceneTypesForControls();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
        player = cb::GameObject::Find("ExampleCharacter");
        ASSERT_NE(player, nullptr);
        AddTouchControls(player);
        Step(60);
    }
    void TearDown() override {
        cb::Input::Reset();
        ZTControlsRound::mInstance = nullptr;
        cb::Log::SetSink(previousSink_);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }

    cb::World world;
    cb::GameObject* player = nullptr;

  private:
    cb::Log::Sink previousSink_;
};

TEST_P(RoundScenePlayerTest, TheKeysWalkThePlayerWhereItFacesAndASwipeTurnsIt) {
    auto* controls = player->GetComponent<ZTJoyStickController>();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(player->GetComponent<ZTLadderPlayer>(), nullptr);
    ASSERT_NE(player->GetComponent<Sliderotate>(), nullptr);
    EXPECT_EQ(controls->ladderPlayer.get(), player->GetComponent<ZTLadderPlayer>());
    ASSERT_TRUE(player->GetComponent<cb::CharacterController>()->isGrounded());

    const cb::Vector3 facing = player->transform->forward();
    const cb::Vector3 from = player->transform->position();
    cb::Input::SetAxis("Vertical", 1.0f);
    Step(30);
    cb::Input::SetAxis("Vertical", 0.0f);
    const cb::Vector3 moved = player->transform->position() - from;
    EXPECT_EQ(controls->actionState, playerActionState::walk);
    // Half a second at 3 units per second along the facing, unless a wall stops it sooner.
    const float along = moved.x * facing.x + moved.z * facing.z;
    EXPECT_GT(along, 0.5f);
    EXPECT_LT(along, 1.6f);

    const float yaw = player->transform->eulerAngles().y;
    cb::Input::BeginTouch(0, {900.0f, 300.0f});
    Step();
    for (int i = 1; i <= 6; ++i) {
        cb::Input::MoveTouch(0, {900.0f + 10.0f * i, 300.0f});
        Step();
    }
    cb::Input::EndTouch(0);
    Step();
    const float turned = std::fmod(player->transform->eulerAngles().y - yaw + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 5 * 10 * 0.1f * 3.2f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoundScenePlayerTest,
                         ::testing::Values("ZTScene1", "ZTScene1_1", "ZTScene2_1"));

}  // namespace
