// The round screen of the generated prison scenes, pressed with injected touches: the sprint potion
// buttons, the team badge boxes, the fire, jump and use buttons (and the desktop keys that share
// their way in), and the countdown label.
#include <gtest/gtest.h>

#include <string>

#include "GeneratedSceneTest.h"
#include "controls/ZTJoyStickController.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "progress/GrowthManagerKit.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTUIEventInteract.h"

namespace {

class PrisonRoundScreenTest : public GeneratedSceneTest {
  protected:
    void SetUp() override {
        LoadScene();
        if (HasFatalFailure()) return;
        director = UIZTSceneDirector::mInstance;
        ASSERT_NE(director, nullptr);
    }

    UIZTSceneDirector* director = nullptr;
};

TEST_P(PrisonRoundScreenTest, TappingOpenThenSprintTakesAPotionAndStartsTheCoolDown) {
    ASSERT_NE(director->potionNumLabel.get(), nullptr);
    EXPECT_EQ(director->potionNumLabel->text(), "3");
    Tap(540, 170);  // Open
    EXPECT_TRUE(director->canUsingSprintPotion);
    EXPECT_EQ(GrowthManagerKit::GetCurSprintPotionNum(), 2);
    EXPECT_EQ(director->potionNumLabel->text(), "2");
    Tap(540, 40);  // Sprint
    EXPECT_FALSE(director->canUsingSprintPotion);
    Tap(540, 40);  // cooling down: the hint shows
    EXPECT_TRUE(director->tapUsePotionTip->activeSelf());
}

TEST_P(PrisonRoundScreenTest, TappingTheThirdBadgeChecksOnlyItAndShowsIt) {
    Tap(-560 + 2 * 70, 300);
    for (int i = 0; i < 4; ++i) {
        cb::GameObject* box = cb::GameObject::Find("Checkbox_TeamLogo_" + std::to_string(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetComponent<cb::UIToggle>()->isChecked(), i == 2) << i;
    }
    cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<ZTPlayerInfo>()->mTeamLogo, ZTTeamLogo::TeamLogo_2);
    EXPECT_EQ(director->teamLogoSprite->spriteName(), "TeamLogo_2");
}

TEST_P(PrisonRoundScreenTest, TheFireJumpAndUseButtonsAndTheDesktopKeysReachTheRoundsInput) {
    auto* interact = cb::GameObject::Find("GameController")->GetComponent<ZTUIEventInteract>();
    ASSERT_NE(interact, nullptr);
    int uses = 0;
    const auto id = UIMenuDirector::OnRightTap.Subscribe([&] { ++uses; });
    cb::GameObject::Find("Panel(Lobby)")->SetActive(false);  // in the arena
    Step();
    Tap(540, -230);  // fire
    EXPECT_FALSE(interact->fireButtonCanPress) << "the fire press went through and locks for 0.38 s";
    Step(25);
    EXPECT_TRUE(interact->fireButtonCanPress);
    Tap(400, -150);  // use
    EXPECT_EQ(uses, 1);
    // Jump asks the controller for its scripted jump through "OnJump" (held off here, so that the
    // request stays to be seen).
    cb::GameObject::Find("ExampleCharacter")->GetComponent<ZTJoyStickController>()->SetEnabled(false);
    Tap(560, -100);
    EXPECT_EQ(cb::Prefs::GetInt("OnJump"), 1);
    // F / Left Ctrl and E arrive as the buttons "Fire1" and "Use" and take the same way in.
    cb::Input::SetButton("Fire1", true);
    Step();
    cb::Input::SetButton("Fire1", false);
    EXPECT_FALSE(interact->fireButtonCanPress);
    cb::Input::SetButton("Use", true);
    Step();
    cb::Input::SetButton("Use", false);
    EXPECT_EQ(uses, 1) << "the key sets the use flag directly, not through the screen's event";
    UIMenuDirector::OnRightTap.Unsubscribe(id);
}

TEST_P(PrisonRoundScreenTest, TheCountdownLabelShowsTheSecondsLeftOnlyWhileItRuns) {
    ASSERT_NE(director->counterLabel.get(), nullptr);
    Step();
    EXPECT_FALSE(director->counterLabel->enabled());
    director->ArenaDeathMatchCounter(20);
    Step(2);
    EXPECT_TRUE(director->counterLabel->enabled());
    EXPECT_EQ(director->counterLabel->text(), "Death match in 19");
    Step(21 * 50);
    EXPECT_FALSE(director->counterLabel->enabled());
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonRoundScreenTest, ::testing::Values("ZTScene1_1", "ZTScene2_1"));

}  // namespace
