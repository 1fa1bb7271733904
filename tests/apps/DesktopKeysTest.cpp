// The README's desktop keys in every shipped scene: SDL events go through the window's input
// mapping and the client's desktop actions, and each key must do in the scene what its on-screen
// counterpart does there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Client.h"
#include "DesktopActions.h"
#include "GameSettings.h"
#include "PauseMenu.h"
#include "SettingsPanel.h"
#include "WindowInput.h"
#include "botbattle/FreeRunGun.h"
#include "botbattle/Game.h"
#include "botbattle/NPC.h"
#include "frontend/BloodScript.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIInput.h"
#include "round/ZTCrossHair.h"
#include "round/ZTGame.h"
#include "round/ZTInput.h"
#include "round/ZTUIEventInteract.h"
#include "round/ZTWeaponPickUp.h"

namespace cb {
namespace {

struct SceneCase {
    const char* scene;
    bool round;  // the prison round (fire, use, sprint through the round screen); else a free-run battle
};

class DesktopKeys : public ::testing::TestWithParam<SceneCase> {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Input::Reset();
        Screen::SetSize(1280, 720);
        client::RegisterGameTypes();
        world.AddSystem<client::DesktopActionsSystem>();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(GetParam().scene, &error)) << error;
        Step(3);
    }
    void TearDown() override {
        world.Clear();
        Prefs::Close();
        Input::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            UpdateWindowAxes(window);
            world.Step(1.0f / 60);
            window.lookDelta = Vector2();
        }
    }
    void Event(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        ApplyWindowEvent(e, window, 1280, 720, 1280, 720);
    }
    // Down for `frames` frames, then up for one.
    void Press(SDL_Scancode code, int frames = 1) {
        Event(SDL_KEYDOWN, code);
        Step(frames);
        Event(SDL_KEYUP, code);
        Step();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.xrel = 0, e.motion.yrel = 0;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button;
        }
        ApplyWindowEvent(e, window, 1280, 720, 1280, 720);
    }
    // A left click at window point (x, y), top-left origin.
    void Click(int x, int y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT);
        Step();
        Mouse(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT);
        Step();
    }
    GameObject* Player() { return world.Find("ExampleCharacter"); }
    bool Paused() {
        if (GetParam().round)
            return ZTGame::mInstance && ZTGame::mInstance->m_Gamestate == ZTGameState::GamePause;
        return Game::mInstance && Game::mInstance->PauseState;
    }
    int Shots() {
        auto* gun = world.Find("ExampleCharacter/LookObject/Main Camera/Gun");
        auto* g = gun ? gun->GetComponent<FreeRunGun>() : nullptr;
        return g ? 7 - g->rounds : -1;
    }

    World world;
    WindowInputState window;
};

// A point of the 3D view that no widget covers, above the lobby panel and right of the badges.
constexpr int kWorldX = 900, kWorldY = 20;

TEST_P(DesktopKeys, FireOnFLeftControlAndALeftClickInTheWorldView) {
    if (GetParam().round) {
        // The keys take the round screen's own way in: the fire button locks for its interval.
        auto* interact = world.Find("GameController")->GetComponent<ZTUIEventInteract>();
        ASSERT_NE(interact, nullptr);
        Press(SDL_SCANCODE_F);
        EXPECT_FALSE(interact->fireButtonCanPress) << "F presses the fire button";
        Step(30);
        ASSERT_TRUE(interact->fireButtonCanPress);
        Press(SDL_SCANCODE_LCTRL);
        EXPECT_FALSE(interact->fireButtonCanPress) << "Left Ctrl presses the fire button";
        Step(30);
        int fires = 0;
        auto id = UIMenuDirector::OnFire.Subscribe([&] { ++fires; });
        Click(kWorldX, kWorldY);
        EXPECT_EQ(fires, 1) << "a left click in the 3D view presses the fire button";
        Step(30);
        Click(640, 400);  // on the lobby panel: a widget takes it
        EXPECT_EQ(fires, 1) << "a click on a panel is not a shot";
        UIMenuDirector::OnFire.Unsubscribe(id);
    } else {
        ASSERT_EQ(Shots(), 0);
        Press(SDL_SCANCODE_F, 2);
        EXPECT_EQ(Shots(), 1) << "F fires the pistol";
        Step(60);
        Press(SDL_SCANCODE_LCTRL, 2);
        EXPECT_EQ(Shots(), 2) << "Left Ctrl fires the pistol";
        Step(60);
        Click(640, 360);
        EXPECT_EQ(Shots(), 3) << "a single click in the 3D view fires";
    }
}

TEST_P(DesktopKeys, UseAndSprintPressTheRoundScreensButtons) {
    if (!GetParam().round) GTEST_SKIP() << "the free-run soldier has no use button and no sprint potion";
    ASSERT_NE(ZTInput::mInstance, nullptr);
    // The pick-up that consumes the use flag is held off, so that the flag stays to be seen.
    for (ZTWeaponPickUp* pickUp : world.FindObjectsOfType<ZTWeaponPickUp>()) pickUp->SetEnabled(false);
    Event(SDL_KEYDOWN, SDL_SCANCODE_E);
    UpdateWindowAxes(window);
    ZTInput::mInstance->m_bUse = false;
    world.Step(1.0f / 60);
    EXPECT_TRUE(ZTInput::mInstance->m_bUse) << "E is the use button";
    Event(SDL_KEYUP, SDL_SCANCODE_E);
    Step();
    GameObject* tip = world.Find("UI Root/Panel(RoundScreen)/ControlPanel/Potion/TapUsePotionTip");
    ASSERT_EQ(tip, nullptr) << "hidden before";
    Press(SDL_SCANCODE_LSHIFT);
    tip = world.Find("UI Root/Panel(RoundScreen)/ControlPanel/Potion/TapUsePotionTip");
    EXPECT_NE(tip, nullptr) << "Left Shift presses the sprint potion (refused: none is open yet)";
}

TEST_P(DesktopKeys, WalkJumpAndLookMoveThePlayer) {
    GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->transform->position();
    Press(SDL_SCANCODE_W, 30);
    EXPECT_GT(Vector3::Distance(player->transform->position(), start), 0.5f) << "W walks";
    Step(60);
    const float ground = player->transform->position().y;
    Event(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    float highest = ground;
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, player->transform->position().y);
    }
    Event(SDL_KEYUP, SDL_SCANCODE_SPACE);
    // The free-run soldier walks only: its controls have no jump.
    if (GetParam().round) {
        EXPECT_GT(highest, ground + 0.2f) << "Space jumps";
    }
    const float yaw = player->transform->eulerAngles().y;
    Mouse(SDL_MOUSEBUTTONDOWN, 900, 300, SDL_BUTTON_RIGHT);
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 960, drag.motion.y = 300, drag.motion.xrel = 60;
    ApplyWindowEvent(drag, window, 1280, 720, 1280, 720);
    Step();
    Mouse(SDL_MOUSEBUTTONUP, 960, 300, SDL_BUTTON_RIGHT);
    EXPECT_NE(player->transform->eulerAngles().y, yaw) << "a right drag turns the view";
}

TEST_P(DesktopKeys, TheMouseLookTurnsByTheStoredSensitivity) {
    GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    auto turnOfADrag = [&](float sensitivity) {
        client::ApplySensitivity(sensitivity);
        const float before = player->transform->eulerAngles().y;
        Mouse(SDL_MOUSEBUTTONDOWN, 900, 300, SDL_BUTTON_RIGHT);
        SDL_Event drag{};
        drag.type = SDL_MOUSEMOTION;
        drag.motion.x = 920, drag.motion.y = 300, drag.motion.xrel = 20;
        ApplyWindowEvent(drag, window, 1280, 720, 1280, 720);
        Step();
        Mouse(SDL_MOUSEBUTTONUP, 920, 300, SDL_BUTTON_RIGHT);
        Step();
        return player->transform->eulerAngles().y - before;
    };
    const float slow = turnOfADrag(2.0f), fast = turnOfADrag(6.0f);
    EXPECT_GT(slow, 0.0f);
    EXPECT_NEAR(fast, 3.0f * slow, 0.05f * fast);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensitivity", 0.0f), 6.0f) << "kept for the next scene";
}

TEST_P(DesktopKeys, EscapePausesBehindTheMenuAndResumes) {
    // What the GUI pass draws lies over every widget layer, the pause menu's and the settings' too.
    auto screenDrawings = [&] {
        std::vector<Behaviour*> shown;
        for (ZTCrossHair* c : world.FindObjectsOfType<ZTCrossHair>()) shown.push_back(c);
        for (NPC* tag : world.FindObjectsOfType<NPC>()) shown.push_back(tag);
        for (BloodScript* bar : world.FindObjectsOfType<BloodScript>()) shown.push_back(bar);
        std::erase_if(shown, [](Behaviour* b) { return !b->enabled(); });
        return shown;
    };
    const std::vector<Behaviour*> before = screenDrawings();
    if (!GetParam().round) {
        EXPECT_FALSE(world.FindObjectsOfType<NPC>().empty()) << "the bots carry name tags";
        EXPECT_FALSE(world.FindObjectsOfType<BloodScript>().empty()) << "the soldier's health bar";
    }
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(client::PauseMenu::IsOpen());
    EXPECT_TRUE(Paused()) << "the play stops behind the menu";
    EXPECT_TRUE(screenDrawings().empty()) << "a crosshair, name tag or health bar is drawn over the menu";
    Step(120);
    for (Behaviour* b : screenDrawings())  // the battle's spawns go on behind the menu
        ADD_FAILURE() << b->gameObject->name << " of " << b->transform->root()->gameObject->name
                      << " came up over the menu";
    int fires = 0;
    auto id = UIMenuDirector::OnFire.Subscribe([&] { ++fires; });
    Click(kWorldX, kWorldY);
    EXPECT_EQ(fires, 0) << "a click on the pause menu is no shot";
    UIMenuDirector::OnFire.Unsubscribe(id);
    // Settings from the menu; Escape closes them first, then the menu.
    ASSERT_NE(world.Find("PauseMenu/Panel/Settings"), nullptr);
    Click(640, 334);  // the Settings button, second under the title
    Step();
    EXPECT_TRUE(client::SettingsPanel::IsOpen());
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(client::SettingsPanel::IsOpen());
    EXPECT_TRUE(client::PauseMenu::IsOpen());
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(client::PauseMenu::IsOpen());
    EXPECT_FALSE(Paused()) << "the play goes on";
    const std::vector<Behaviour*> after = screenDrawings();
    for (Behaviour* drawing : before)
        EXPECT_NE(std::find(after.begin(), after.end(), drawing), after.end())
            << drawing->gameObject->name << " was drawn before the pause and is not after it";
}

// On a phone's wide screen the pause menu and the settings still take every press at the sides,
// where the touch stick sits, and dim them as the middle.
TEST_P(DesktopKeys, ThePauseMenuAndTheSettingsCoverAWideScreenToItsEdges) {
    Screen::SetSize(2340, 1080);
    Step();
    const Vector2 edges[] = {{20, 20}, {170, 170}, {2320, 540}, {20, 1060}};
    ASSERT_TRUE(client::PauseMenu::Open());
    Step();
    for (const Vector2& at : edges) {
        GameObject* hit = UICamera::Raycast(at);
        ASSERT_NE(hit, nullptr) << at.x << "," << at.y;
        EXPECT_EQ(hit->name, "Dim") << "the pause menu leaves " << at.x << "," << at.y << " to the game";
    }
    ASSERT_TRUE(client::SettingsPanel::Open());
    Step();
    for (const Vector2& at : edges) {
        GameObject* hit = UICamera::Raycast(at);
        ASSERT_NE(hit, nullptr) << at.x << "," << at.y;
        EXPECT_EQ(hit->name, "Dim") << "the settings leave " << at.x << "," << at.y << " to the game";
        EXPECT_EQ(hit->transform->root()->gameObject->name, "SettingsPanel");
    }
    client::PauseMenu::Close();
    Screen::SetSize(1280, 720);
}

TEST_P(DesktopKeys, ReturnSendsTheLineTypedIntoAField) {
    // The settings' name field stands for any text field, the chat line among them.
    client::SettingsPanel::Open();
    Step();
    GameObject* field = world.Find("SettingsPanel/Panel/Name");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<UIInput>();
    std::string sent;
    input->onSubmit.Subscribe([&](const std::string& text) { sent = text; });
    input->SetSelected(true);
    Step();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Rex f e");
    ApplyWindowEvent(text, window, 1280, 720, 1280, 720);
    Step();
    // The window has switched the platform's text input on: letters are letters, not shots.
    window.typing = true;
    const int shotsBefore = Shots();
    auto* interact =
        GetParam().round ? world.Find("GameController")->GetComponent<ZTUIEventInteract>() : nullptr;
    Press(SDL_SCANCODE_F);
    if (interact) {
        EXPECT_TRUE(interact->fireButtonCanPress) << "a typed f fired";
    } else {
        EXPECT_EQ(Shots(), shotsBefore) << "a typed f fired";
    }
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(sent.rfind("Rex f e", 0), 0u) << sent;
    EXPECT_EQ(Prefs::GetString("LocalMultiplayerNickName", ""), sent) << "and the settings keep it";
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, DesktopKeys,
                         ::testing::Values(SceneCase{"ZTScene1_1", true}, SceneCase{"ZTScene2_1", true},
                                           SceneCase{"ZTScene1", true}, SceneCase{"FreeRun", false},
                                           SceneCase{"FreeRun2", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The scenes with a chat: Return does what a tap on the Chat button would.
class DesktopChatKey : public DesktopKeys {};

// Under the lobby, which covers the Chat button, Return leaves the chat shut (it would open behind
// the panel, out of sight); once the lobby is gone it opens the chat, and closes it again.
TEST_P(DesktopChatKey, ReturnOpensTheChatWhereItsButtonCanBeTapped) {
    UIMenuDirector* menus = UIMenuDirector::mInstance;
    ASSERT_NE(menus, nullptr);
    GameObject* lobby = world.Find("UI Root/Panel(Lobby)");
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->activeInHierarchy());
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(menus->isChat) << "the chat opened behind the lobby";
    lobby->SetActive(false);  // as the round's start or the battle's Go closes it
    Step();
    Press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(menus->isChat) << "Return opens the chat";
    UICamera::SetSelectedObject(nullptr);  // the chat's line may have taken the keyboard
    Step();
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(menus->isChat) << "and closes it";
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, DesktopChatKey,
                         ::testing::Values(SceneCase{"ZTScene1_1", true}, SceneCase{"FreeRun3_1", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace cb
