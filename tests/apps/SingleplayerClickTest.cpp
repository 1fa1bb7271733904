// Single player and the side buttons of the main menu clicked through: each free-run arena, the
// two-page guide, the store, and the way back through the transit scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"

namespace cb::client {
namespace {

// Taps through the single player screens by object path and checks which scene or guide page
// follows. Each test starts from the main menu and goes on through the buttons, so a broken link
// between two screens shows up as a failed tap or a wrong scene name.
constexpr const char* kMenu = "UI Root/Root(Menu)/Panel(MainMenu)";
constexpr const char* kSelect = "UI Root/Panel(Select)";
constexpr const char* kGuide = "UI Root/Panel(Guide)";

class SingleplayerClick : public MenuFixture {
  protected:
    void OpenSelection() {
        Load("MainMenu");
        // A failed ASSERT here leaves only this helper, and the calling test carries on from
        // whatever scene is loaded.
        ASSERT_TRUE(Tap(std::string(kMenu) + "/Button(SinglePlayer)"));
        ASSERT_EQ(Scene(), "SingleplayerSelect");
    }
    std::string GuidePage() {
        auto* page = world.Find(std::string(kGuide) + "/GuideTexture")->GetComponent<UITexture>();
        return page->mainTexture();
    }
};

TEST_F(SingleplayerClick, EachFreeRunMapButtonLoadsItsArena) {
    const std::pair<const char*, const char*> maps[] = {{"Button(FreeRun3)", "FreeRun"},
                                                        {"Button(FreeRun4)", "FreeRun2"}};
    for (const auto& [button, arena] : maps) {
        // Each pass starts again from the main menu, because the previous tap has left the
        // selection screen for an arena.
        OpenSelection();
        ASSERT_TRUE(Tap(std::string(kSelect) + "/" + button));
        EXPECT_EQ(Scene(), arena) << button;
    }
}

TEST_F(SingleplayerClick, TheGuideOpensTurnsItsTwoPagesAndClosesThenBackReachesTheMenu) {
    OpenSelection();
    ASSERT_FALSE(Tap(std::string(kGuide) + "/Button(GuideNext)")) << "the closed guide takes no touches";
    ASSERT_TRUE(Tap(std::string(kSelect) + "/Button(Guide)"));
    EXPECT_TRUE(world.Find(kGuide)->GetComponent<UIPanel>()->enabled());
    EXPECT_EQ(GuidePage(), "guide_1");
    ASSERT_TRUE(Tap(std::string(kGuide) + "/Button(GuideNext)"));
    EXPECT_EQ(GuidePage(), "guide_2");
    // The pages wrap in both directions: next on page 2 gives page 1, and previous on page 1 gives
    // page 2.
    ASSERT_TRUE(Tap(std::string(kGuide) + "/Button(GuideNext)"));
    EXPECT_EQ(GuidePage(), "guide_1");
    ASSERT_TRUE(Tap(std::string(kGuide) + "/Button(GuidePre)"));
    EXPECT_EQ(GuidePage(), "guide_2");
    ASSERT_TRUE(Tap(std::string(kGuide) + "/Button(GuideBack)"));
    EXPECT_FALSE(world.Find(kGuide)->GetComponent<UIPanel>()->enabled());

    ASSERT_TRUE(Tap(std::string(kSelect) + "/Button(Back)"));
    EXPECT_EQ(Scene(), "LoadingToMenu");
    // The two waits bracket the delay of the transit scene: it is still there after 1.9 seconds
    // and gone after 2.1.
    StepSeconds(1.9f);
    EXPECT_EQ(Scene(), "LoadingToMenu");
    StepSeconds(0.2f);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(SingleplayerClick, TheStoreButtonAsksForTheStoreScene) {
    Load("MainMenu");
    ASSERT_TRUE(Tap(std::string(kMenu) + "/Button(Store)"));
    // What to expect depends on whether the store's scene file exists when the test runs, so both
    // outcomes are covered.
    const auto store = Assets::ScenePath("StoreScene");
    if (store && std::filesystem::exists(*store)) {
        EXPECT_EQ(Scene(), "StoreScene");
    } else {
        // Until the store is built its scene is missing: the load is refused and the menu stays.
        EXPECT_EQ(Scene(), "MainMenu");
        // A tap that still lands shows that the menu keeps working after the refused load.
        EXPECT_TRUE(Tap(std::string(kMenu) + "/Button(MoreGame)"));
    }
}

}  // namespace
}  // namespace cb::client
