// The local player of each generated round scene with the touch controls the scene gives it: it
// walks by the keys' axes, looks by a swipe and climbs a ladder placed in a slot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneTypes.h"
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
#include "round/ZTLadder.h"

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

// A ladder slot latches only once its ladder is placed; the stick pushed forward then climbs the
// player up the ladder to the roof, and the latch lets go above the ladder's top.
TEST_P(RoundScenePlayerTest, APlacedLadderLatchesAndClimbsToTheRoof) {
    auto* latch = player->GetComponent<ZTLadderPlayer>();
    ASSERT_NE(latch, nullptr);
    cb::GameObject* slot = cb::GameObject::Find("LadderStaticBox/LadderSlot1");
    ASSERT_NE(slot, nullptr);
    auto* ladder = slot->GetComponent<ZTLadder>();
    ASSERT_NE(ladder, nullptr);
    const cb::Vector3 at = slot->transform->position();
    // In front of the slot, facing the wall it stands against (the slot's board is on the wall side).
    const cb::Vector3 board =
        cb::GameObject::Find("LadderStaticBox/LadderSlot1/Board")->transform->position();
    const float side = board.x < at.x ? -1.0f : 1.0f;
    struct Case {
        bool placed;
        bool latches;
    } const cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed ? "ladder placed" : "empty slot");
        ladder->isVisible = c.placed;
        player->transform->SetPosition({at.x - side * 1.6f, 1.1f, at.z});
        player->transform->SetEulerAngles({0.0f, side < 0.0f ? 270.0f : 90.0f, 0.0f});
        Step(10);
        const float startY = player->transform->position().y;
        cb::Input::SetAxis("Vertical", 1.0f);
        bool latched = false;
        float highest = startY;
        for (int i = 0; i < 240; ++i) {
            Step();
            latched = latched || latch->latchedToLadder;
            highest = std::max(highest, player->transform->position().y);
        }
        cb::Input::SetAxis("Vertical", 0.0f);
        EXPECT_EQ(latched, c.latches);
        if (c.latches) {
            EXPECT_EQ(latch->ladderName, "LadderSlot1");
            // Up the 4.4 high ladder, and let go once over its top.
            EXPECT_GT(highest, startY + 3.5f);
            EXPECT_FALSE(latch->latchedToLadder);
        } else {
            EXPECT_LT(highest, startY + 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoundScenePlayerTest,
                         ::testing::Values("ZTScene1", "ZTScene1_1", "ZTScene2_1"));

}  // namespace
