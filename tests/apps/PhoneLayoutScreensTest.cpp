// The screens the phone-layout helpers change, in a real window under a private Xvfb at the
// desktop's 1280 x 720 and a phone's 2340 x 1080, and the bot battle with its bots' health bars.
// Each picture is checked for what must show; CELLBREAK_SCREENS_DIR=DIR keeps them (docs/screens/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WindowScreens.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/Texture.h"

namespace cb::client {
namespace {

// Pixels (every second one each way) for which `pick` holds, within the share `box` of the picture
// (left, top, right, bottom; the whole of it by default).
struct Box {
    float left = 0, top = 0, right = 1, bottom = 1;
};
int Count(const Texture& picture, const std::function<bool(int, int, int)>& pick, Box box = {}) {
    int n = 0;
    const auto& px = picture.pixels();
    const int w = picture.width(), h = picture.height();
    for (int y = static_cast<int>(box.top * h); y < static_cast<int>(box.bottom * h); y += 2)
        for (int x = static_cast<int>(box.left * w); x < static_cast<int>(box.right * w); x += 2) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
            n += pick(px[i], px[i + 1], px[i + 2]);
        }
    return n;
}

class PhoneLayoutScreens : public WindowScreens {
  protected:
    PhoneLayoutScreens() : WindowScreens("cb-phone-screens-") {}
    void LoadAt(const std::string& scene, const ScreenSize& size) {
        Screen::SetSize(size.width, size.height);
        Load(scene);
    }
};

bool Gold(int r, int g, int b) {
    return r > 220 && g > 180 && g < 235 && b < 110;
}

TEST_P(PhoneLayoutScreens, TheBattleRoundMenuAndLoadingScreensStillShowWhole) {
    const ScreenSize size = GetParam();
    const std::string suffix = std::string("-") + size.suffix + ".png";
    struct Shot {
        const char* scene;
        const char* file;
        const char* hide;  // the lobby over the round and team screens, to see their corners
    } const shots[] = {{"FreeRun", "phone-layout-bot-battle", nullptr},
                       {"ZTScene1_1", "phone-layout-round", "UI Root/Panel(Lobby)"},
                       {"FreeRun3_1", "phone-layout-team-battle", "UI Root/Panel(Lobby)"},
                       {"MainMenu", "phone-layout-main-menu", nullptr},
                       {"LoadingToMenu", "phone-layout-loading", nullptr}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.scene);
        LoadAt(s.scene, size);
        if (s.hide) {
            GameObject* lobby = world.Find(s.hide);
            ASSERT_NE(lobby, nullptr);
            lobby->SetActive(false);
        }
        Step(2);
        auto picture = ShootWindow(s.file + suffix, size);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), size.width);
        // Every one of them shows gold text (the kill count, the lobby, the title, "Loading...").
        EXPECT_GT(Count(*picture, Gold), 200) << s.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneLayoutScreens, ::testing::ValuesIn(kScreenSizes));

// Bots at full, most, half and little health in front of the soldier, the battle paused so they
// stand still: each shows its bar over its head, green for the friend and red for the enemies.
TEST_P(PhoneLayoutScreens, TheBotBattleShowsEachBotsHealthBar) {
    const ScreenSize size = GetParam();
    LoadAt("FreeRun", size);
    Game::mInstance->PauseState = true;
    Step();
    Transform* soldier = PlayerLogic::mInstance->transform;
    soldier->SetPosition({0, 1.1f, -24});
    soldier->SetRotation(Quaternion::identity());
    struct Bot {
        const char* templ;
        float x, z;
        int health;
    } const bots[] = {{"Friend", -3.2f, -18.5f, 100},
                      {"Enemy1", -1.1f, -17.5f, 80},
                      {"Enemy2", 1.1f, -17.5f, 50},
                      {"Enemy3", 3.2f, -18.5f, 15}};
    std::vector<GameObject*> made;
    for (const Bot& b : bots) {
        made.push_back(
            Object::Instantiate(Prefab::Load(b.templ), {b.x, 0, b.z}, Quaternion::Euler(0, 180, 0)));
        ASSERT_NE(made.back(), nullptr);
    }
    Step();  // a bot starts at full health
    for (std::size_t i = 0; i < made.size(); ++i) made[i]->GetComponent<enemyLogic>()->blood = bots[i].health;
    Step(3);
    // docs/screens keeps the desktop's picture under the plain name.
    auto picture =
        ShootWindow(size.width == 1280 ? "bot-battle-health-bars.png"
                                       : std::string("bot-battle-health-bars-") + size.suffix + ".png",
                    size);
    ASSERT_TRUE(picture);
    // Where the bots' heads are: clear of the minimap, the fire button and the HUD.
    const Box heads{0.15f, 0.25f, 0.85f, 0.55f};
    const int green = Count(
        *picture, [](int r, int g, int b) { return g > 200 && r < 110 && b < 130; }, heads);
    const int red = Count(
        *picture, [](int r, int g, int b) { return r > 220 && g < 80 && b < 70; }, heads);
    EXPECT_GT(green, 20) << "the friend's bar";
    EXPECT_GT(red, 40) << "the enemies' bars";
}

}  // namespace
}  // namespace cb::client
