// The main menu as shipped: the start-up decision, the start count, the side panels and the
// scenes its buttons reach, clicked by real fingers.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "MenuFixture.h"
#include "PauseMenu.h"
#include "controls/Sliderotate.h"
#include "controls/ZTLadderPlayer.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/GrowthManger.h"
#include "progress/UserDataController.h"

namespace cb::client {
namespace {

constexpr const char* kMenu = "UI Root/Root(Menu)/Panel(MainMenu)";

std::string Menu(const std::string& rest) {
    return std::string(kMenu) + "/" + rest;
}

class MainMenuClick : public MenuFixture {};

TEST_F(MainMenuClick, OpensWithTheMenuPanelCountsTheStartAndRunsTheFirstRunSetUp) {
    Load("MainMenu");
    EXPECT_TRUE(Active(kMenu));
    EXPECT_FALSE(Active("UI Root/Root(Menu)/Panel(RatingPop)"));
    EXPECT_EQ(UserDataController::GetLoginCount(), 1);
    ASSERT_NE(GrowthManger::mInstance, nullptr);
    EXPECT_NE(world.Find("GrowthManger_old"), nullptr) << "the growth object survives scene loads";
    EXPECT_FALSE(LabelText(Menu("TipsLabel")).empty());

    // Back at the menu later in the same run: a fresh growth object, no second start counted.
    ASSERT_TRUE(Tap(Menu("Button(MoreGame)")));
    EXPECT_EQ(Scene(), "MoreGame");
    ASSERT_TRUE(Tap("UI Root/Panel(MoreGame)/Button(Back)"));
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(UserDataController::GetLoginCount(), 1);
    EXPECT_NE(GrowthManger::mInstance, nullptr);
}

// Two of the tips are two lines long: a label of one line shrank them to half their size.
TEST_F(MainMenuClick, EveryTipFitsTheMenusTipLabelsAtTheirOwnSize) {
    const std::pair<const char*, const char*> labels[] = {
        {"MainMenu", "UI Root/Root(Menu)/Panel(MainMenu)/TipsLabel"},
        {"LoadingToMenu", "UI Root/Panel(Loading)/TipsLabel"},
    };
    for (const auto& [scene, path] : labels) {
        Load(scene);
        GameObject* tips = world.Find(path);
        ASSERT_NE(tips, nullptr) << path;
        const UILabel* label = tips->GetComponent<UILabel>();
        ASSERT_NE(label, nullptr) << path;
        for (const std::string& tip : UserDataController::kLoadingTips) {
            const int lines = 1 + static_cast<int>(std::count(tip.begin(), tip.end(), '\n'));
            EXPECT_TRUE(label->maxLineCount == 0 || label->maxLineCount >= lines)
                << path << " has " << label->maxLineCount << " line(s) for \"" << tip << "\"";
            EXPECT_TRUE(label->Fits(tip)) << path << " shrinks \"" << tip << "\"";
        }
    }
}

// Escape brings the pause menu up everywhere; on the menu its "Leave round" has nowhere to go.
TEST_F(MainMenuClick, ThePauseMenuOverTheMenuOffersNoLeavingAndOverTheStoreLeadsBack) {
    for (const auto& [scene, leaves] : {std::pair{"MainMenu", false}, std::pair{"StoreScene", true}}) {
        Load(scene);
        ASSERT_TRUE(PauseMenu::Open()) << scene;
        Step();
        GameObject* leave = world.Find("PauseMenu/Panel/LeaveRound");
        ASSERT_NE(leave, nullptr) << scene;
        EXPECT_EQ(leave->GetComponent<UIImageButton>()->isEnabled(), leaves) << scene;
        GameObject* look = world.Find("PauseMenu/Panel/LeaveRound/Background");
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->GetComponent<UISprite>()->spriteName(), leaves ? "Button" : "ButtonDisabled")
            << scene << ": a button that takes no press looks it";
        PauseMenu::Close();
        Step();
    }
}

TEST_F(MainMenuClick, WithTenLoginsAndNoRatingTheRatingPopUpCanShowAndNeverRemindEndsIt) {
    UserDataController::SetIsFirstUseApp();
    for (int i = 0; i < 12; ++i) UserDataController::AddLoginCount();
    int shown = 0;
    for (int visit = 0; visit < 40 && shown == 0; ++visit) {
        Load("MainMenu");
        if (Active("UI Root/Root(Menu)/Panel(RatingPop)")) ++shown;
    }
    ASSERT_EQ(shown, 1) << "one visit in four asks for a rating";
    EXPECT_FALSE(Active(kMenu));
    ASSERT_TRUE(Tap("UI Root/Root(Menu)/Panel(RatingPop)/Button(NeverRemind)"));
    EXPECT_TRUE(Active(kMenu));
    EXPECT_TRUE(UserDataController::HasRatedInAppstore());
    for (int visit = 0; visit < 20; ++visit) {
        Load("MainMenu");
        EXPECT_FALSE(Active("UI Root/Root(Menu)/Panel(RatingPop)"));
    }
}

TEST_F(MainMenuClick, WeaponsAndSettingsOpenTheirPanelsOverTheMenuAndCloseAgain) {
    Load("MainMenu");
    const std::string weapons = "UI Root/Root(Menu)/Panel(Weapons)";
    EXPECT_FALSE(Active(weapons + "/Title"));
    ASSERT_TRUE(Tap(Menu("Button(Weapons)")));
    EXPECT_TRUE(Active(weapons + "/Title"));
    // The panel covers the menu: its buttons take no finger now.
    EXPECT_FALSE(Tap(Menu("Button(Store)")));
    ASSERT_TRUE(Tap(weapons + "/Button(Close)"));
    EXPECT_FALSE(Active(weapons + "/Title"));
    // The settings are the panel the pause menu opens too, brought up over the menu.
    EXPECT_FALSE(Active("SettingsPanel/Panel/Title"));
    ASSERT_TRUE(Tap(Menu("Button(Settings)")));
    Step(1);
    EXPECT_TRUE(Active("SettingsPanel/Panel/Title"));
    EXPECT_FALSE(Tap(Menu("Button(Store)")));
    ASSERT_TRUE(Tap("SettingsPanel/Panel/Done"));
    Step(1);
    EXPECT_FALSE(Active("SettingsPanel/Panel/Title"));
    // The panel director knows the weapons panel as its WeaponsPanel, for the store's buttons.
    ASSERT_NE(UIMenuDirector::mInstance, nullptr);
    UIMenuDirector::mInstance->PopPanel(UIMenuDirector::PanelTag::WeaponsPanel);
    EXPECT_TRUE(Active("UI Root/Root(Menu)/Panel(Weapons)/Title"));
}

TEST_F(MainMenuClick, MoreGamesLinksGoThroughTheUrlHookAndLogThemselves) {
    Load("MainMenu");
    ASSERT_TRUE(Tap(Menu("Button(MoreGame)")));
    ASSERT_EQ(Scene(), "MoreGame");
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(Tap("UI Root/Panel(MoreGame)/Button(Game_3)"));
    ASSERT_TRUE(Tap("UI Root/Panel(MoreGame)/Button(Feedback)"));
    Log::SetSink(nullptr);
    int opened = 0;
    for (const std::string& line : lines) opened += line.rfind("open outside address: ", 0) == 0;
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Scene(), "MoreGame");
}

TEST_F(MainMenuClick, ARoundSceneCarriesTheWholeTouchControls) {
    Load("ZTScene1_1");
    GameObject* player = world.Find("ExampleCharacter");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<Sliderotate>(), nullptr) << "the swipe look";
    EXPECT_NE(player->GetComponent<ZTLadderPlayer>(), nullptr) << "the ladder latch";
}

}  // namespace
}  // namespace cb::client
