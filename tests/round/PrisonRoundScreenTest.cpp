// The round screen of the generated prison scenes, pressed with injected touches: the sprint potion
// buttons and the team badge boxes.
#include <gtest/gtest.h>

#include <string>

#include "GeneratedSceneTest.h"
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

namespace {

class PrisonRoundScreenTest : public GeneratedSceneTest {
  protected:
    void SetUp() override {
        LoadScene();
        if (HasFatalFailure()) return;
        director = UIZTSceneDirector::mInstance;
        ASSERT_NE(director, nullptr);
        // In the arena: the lobby, which takes the presses over it while it is up, is put away.
        if (cb::GameObject* lobby = cb::GameObject::Find("UI Root/Panel(Lobby)")) lobby->SetActive(false);
        Step();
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

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonRoundScreenTest, ::testing::Values("ZTScene1_1", "ZTScene2_1"));

}  // namespace
