// The shipped team battle scenes: each one loads with its session in the right mode, the lobby,
// the HUD and both soldier templates; the arenas differ; a soldier of the other team shows up as
// an avatar the local gun can hit, and the hit goes to that player.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FakeRoomLink.h"
#include "botbattle/BotBattleRegistration.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "teambattle/LobbyButtonEvent.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/TeamBattleRegistration.h"
#include "teambattle/TeamGun.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

// Loads the shipped scenes with the full set of registered components and plays them through the
// same entry points a player uses: lobby buttons, touches, typed text and the gun. A fake room
// link stands in for the network, so a test can deliver another player's record and read what the
// session sent. Most checks follow one path: load, leave the lobby, run some frames, then compare
// the session's record, the sent calls and the widgets on screen. Input, screen size, preferences
// and the current link are global state, which is why tests reset them and clear the world between
// scenes.
constexpr float kDt = 0.02f;

class TeamSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene files name their components by type, so the types are registered before a
        // scene is loaded.
        cb::RegisterPhysicsComponents();
        cb::RegisterRenderComponents();
        cb::RegisterUiTypes();
        cb::RegisterAudioTypes();
        cb::RegisterAnimTypes();
        RegisterControlsComponents();
        RegisterFrontendComponents();
        RegisterHudComponents();
        RegisterBotBattleComponents();
        RegisterTeamBattleComponents();
        cb::Prefs::UseMemory();
        cb::Random::InitState(5);
        // Tap works with offsets from the centre of a screen of this size.
        cb::Screen::SetSize(1280, 720);
        link.roomName = "Battle 3";
        link.addressedCall = "TransMessageToObject";
        RoomLink::SetCurrent(&link);
    }
    void TearDown() override {
        // The link is a member declared after the world and would be destroyed before it, so the
        // scene is cleared while the link is still there.
        world.Clear();
        cb::Prefab::ClearCache();
        RoomLink::SetCurrent(nullptr);
        cb::Prefs::Close();
    }
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(name, &error)) << error;
        // One frame runs before the caller looks, so the scene has started up. If loading failed,
        // the ASSERT above returns only from Load and the test continues with the failure
        // recorded.
        world.Step(kDt);
    }
    // A touch of one frame at a point of the 1280 x 720 screen, centre-based like the toolkit's units.
    void Tap(float x, float y) {
        // Tap(560, 190) touches pixel (1200, 550). Press and lift each get their own frame, so the
        // interface sees both.
        cb::Input::BeginTouch(0, {640.0f + x, 360.0f + y});
        world.Step(kDt);
        cb::Input::EndTouch(0);
        world.Step(kDt);
    }
    // The names of the cover blocks of the loaded arena with their places, as one text.
    static std::string CoverLayout() {
        std::string out;
        // Blocks are visited by number and missing ones skipped, so equal arenas give equal text.
        // Coordinates are cut to whole units: a block at x = 3.7 counts as 3.
        for (int i = 1; i <= 16; ++i)
            if (cb::GameObject* c = cb::GameObject::Find("Cover" + std::to_string(i))) {
                const cb::Vector3 p = c->transform->position();
                out +=
                    std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.z)) + ";";
            }
        return out;
    }

    cb::World world;
    FakeRoomLink link;
};

TEST_F(TeamSceneTest, EveryTeamSceneLoadsWithItsSessionLobbyHudAndTemplates) {
    std::set<std::string> layouts;
    // Eight numbers in two variants make sixteen scenes. The plain name is the local link's scene
    // and the "_1" name is the relay's.
    for (int n = 3; n <= 10; ++n) {
        for (bool relay : {false, true}) {
            const std::string name = "FreeRun" + std::to_string(n) + (relay ? "_1" : "");
            SCOPED_TRACE(name);
            Load(name);
            WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
            ASSERT_NE(session, nullptr);
            EXPECT_EQ(session->multiplayerMode, relay ? MultiMode::CloudOnline : MultiMode::LocalWiFi);
            ASSERT_NE(Game::mInstance, nullptr);
            EXPECT_EQ(Game::mInstance->gameMode, Game::Mode::LocalOnline);
            EXPECT_TRUE(session->copAvatarTemplate.valid());
            EXPECT_TRUE(session->robberAvatarTemplate.valid());
            EXPECT_NE(session->myPlayerLogic.get(), nullptr);
            ASSERT_NE(session->mLobbyPanel.get(), nullptr);
            EXPECT_TRUE(session->mLobbyPanel->activeSelf());
            // The scoreboard is looked up through its parent's transform because it may be hidden
            // at the start, and GameObject::Find would then not see it.
            EXPECT_NE(cb::GameObject::Find("UI Root")->transform->Find("Panel(Scoreboard)"), nullptr);
            for (const char* path : {"UI Root/TeamBattleHud",
                                     relay ? "UI Root/Panel(Lobby)/Image Button(Go)"
                                           : "UI Root/Panel(Lobby)/Image Button(Start)",
                                     relay ? "InGameMenu-Online/Camera" : "InGameMenu-Local/Camera",
                                     "Spawn_1", "Spawn_4", "IsFireOnline", "ExampleCharacter/LookObject"})
                EXPECT_NE(cb::GameObject::Find(path), nullptr) << path;
            // The eight relay scenes put their layouts into a set, so arenas used more than once
            // collapse and four entries must remain.
            if (relay) layouts.insert(CoverLayout());
            world.Clear();
        }
    }
    EXPECT_EQ(layouts.size(), 4u) << "four different arenas";
}

TEST_F(TeamSceneTest, AnEnemySoldierAppearsAndTheLocalGunHitsIt) {
    // Set before loading, so the session starts as member 1. The hit text checked below begins
    // with that number.
    link.localNumber = 1;
    Load("FreeRun3_1");
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    ASSERT_NE(session, nullptr);
    session->myPlayerInfo.mTeam = TeamType::Cop;
    PlayerLogic* me = PlayerLogic::mInstance;
    ASSERT_NE(me, nullptr);
    // The soldier looks north down the open middle; the other player stands 10 units in front of
    // its eye.
    me->transform->SetPosition({0.0f, 1.1f, -20.0f});
    me->transform->SetEulerAngles({0.0f, 0.0f, 0.0f});
    cb::GameObject* eye = cb::GameObject::Find("ExampleCharacter/LookObject/Main Camera");
    // The target point is taken from the camera itself, so it stays in the line of sight wherever
    // the camera sits on the soldier. The record's position lies 0.3 below that line.
    const cb::Vector3 at = eye->transform->position() + eye->transform->forward() * 10.0f;
    PlayerInfo other("2", "Rob");
    other.mTeam = TeamType::Robber;
    other.mConnnectStatus = ConnectStatus::InGame;
    other.mHp = 100;
    other.mPosition = {at.x, at.y - 0.3f, at.z};
    // The first delivery claims slot 0 and the second fills it, after which the avatar can appear
    // with its team's template.
    for (int i = 0; i < 2; ++i)
        link.Deliver(2, "OtherPlayersInfoToLocationOnline", {PlayerInfo::PlayerInfoToString(other)});
    world.Step(kDt);
    cb::GameObject* avatar = session->otherPlayerObject[0].get();
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(avatar->name.find("Robber"), std::string::npos);
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    // The avatar is put back on the exact spot after the frames above. It was moved outside a
    // frame, so the physics side has to be synchronised before the shot is traced.
    avatar->transform->SetPosition(other.mPosition);
    cb::Physics::SyncTransforms();

    // Records sent in earlier frames are dropped, so the list holds only what the shot causes.
    link.sent.clear();
    ASSERT_NE(TeamGun::mInstance, nullptr);
    EXPECT_EQ(TeamGun::mInstance->Shoot(), avatar->GetComponent<NetPlayerController>());
    const auto hits = link.Addressed("PlayerDamageStrOnline");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, std::vector<std::string>{"2"});
    // A hit is the shooter's id, "@" and the damage. It is addressed to member 2 alone, the owner
    // of the avatar.
    EXPECT_EQ(hits[0].second, "1@" + std::to_string(TeamGun::mInstance->Damage()));

    // A team mate in the same place is spared.
    session->otherPlayersInfoList[0].mTeam = TeamType::Cop;
    avatar->GetComponent<NetPlayerController>()->pInfo.mTeam = TeamType::Cop;
    link.sent.clear();
    // Without this wait the gun could refuse to fire merely because the last shot was too recent,
    // and the null result would prove nothing about team mates.
    world.Step(1.0f);  // the gun's cadence
    EXPECT_EQ(TeamGun::mInstance->Shoot(), nullptr);
    EXPECT_TRUE(link.Addressed("PlayerDamageStrOnline").empty());
}

TEST_F(TeamSceneTest, GoLeavesTheLobbyAndATouchOnTheFireButtonShoots) {
    cb::Input::Reset();
    Load("FreeRun5_1");
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    ASSERT_NE(session, nullptr);
    cb::GameObject* go = cb::GameObject::Find("UI Root/Panel(Lobby)/Image Button(Go)");
    ASSERT_NE(go, nullptr);
    go->GetComponent<LobbyButtonEvent>()->OnClick();
    world.Step(kDt);
    EXPECT_EQ(session->myPlayerInfo.mConnnectStatus, ConnectStatus::InGame);
    EXPECT_FALSE(session->mLobbyPanel->activeSelf()) << "the battle screen is free";

    cb::Physics::SyncTransforms();
    auto* cam = cb::GameObject::Find("InGameMenu-Online/Camera")->GetComponent<cb::Camera>();
    // The button's place is projected through the camera of its own menu, so the touch lands on it
    // whatever the layout.
    const cb::Vector3 button =
        cam->WorldToScreenPoint(cb::GameObject::Find("FireButton")->transform->position());
    const std::string before = TeamGun::mInstance->MagazineText();
    cb::Input::BeginTouch(1, {button.x, button.y});
    // The finger stays down for three frames, because firing is a held state that must reach the
    // soldier, then the session's record, and also use up a round.
    for (int i = 0; i < 3; ++i) world.Step(kDt);
    EXPECT_EQ(PlayerLogic::mInstance->mStatus, PlayerStatus::fire);
    EXPECT_EQ(session->myPlayerInfo.mStatus, PlayerStatus::fire) << "the others' avatars will fire";
    EXPECT_NE(TeamGun::mInstance->MagazineText(), before) << "a round went";
    cb::Input::EndTouch(1);
    cb::Input::Reset();
}

TEST_F(TeamSceneTest, ARefusedTeamChangesTipLeavesTheWorldwideLobbyAfterAWhile) {
    Load("FreeRun4_1");
    cb::GameObject* tips = cb::GameObject::Find("UI Root/Panel(Lobby)/Tips");
    ASSERT_NE(tips, nullptr);
    auto* label = tips->GetComponent<cb::UILabel>();
    ASSERT_NE(label, nullptr);
    // 300 frames of 0.02 s are 6 seconds, longer than a tip may stay. The clearing time has
    // therefore already run out when this first tip is set.
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    label->SetText("Change team error: too many cops!");
    world.Step(kDt);
    EXPECT_EQ(label->text(), "") << "shown long after the lobby opened: cleared on the next frame";
    label->SetText("Change team error: too many robbers!");
    // The second tip follows a clearing, so it gets its full time: still there after 200 frames (4
    // s), gone after 260 (5.2 s). The limit lies between the two.
    for (int i = 0; i < 200; ++i) world.Step(kDt);
    EXPECT_EQ(label->text(), "Change team error: too many robbers!");
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_EQ(label->text(), "");
}

TEST_F(TeamSceneTest, TheGunsFollowTheSavedWeaponLevels) {
    struct Case {
        int gun;
        const char* key;
        int level;
        int damage;
    };
    // Each row writes a level under the gun's preference key and reads it back through SavedLevel.
    // Level 99 of the rifle gives the same 142 as level 10, so a too high saved value brings no
    // extra damage.
    const Case cases[] = {{0, "Deagle", 1, 34}, {0, "Deagle", 3, 42},  {1, "AK", 2, 20},
                          {2, "M4", 1, 24},     {3, "Rifle", 10, 142}, {3, "Rifle", 99, 142}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        cb::Prefs::SetInt(c.key, c.level);
        EXPECT_EQ(TeamGun::DamageAt(c.gun, TeamGun::SavedLevel(c.gun)), c.damage);
    }
}

}  // namespace

// The chat of a battle: a typed line and a phrase go to the others over the relay with the sender's
// name and reach the own feed; on the local link they stay on this device.
TEST_F(TeamSceneTest, TheChatPanelSendsLinesThroughTheBattleSession) {
    // Both links run the same steps. The feed must show the lines in both cases, while calls may
    // go out only on the relay.
    for (const bool relay : {true, false}) {
        SCOPED_TRACE(relay ? "relay" : "local link");
        cb::Input::Reset();
        link.sent.clear();
        Load(relay ? "FreeRun6_1" : "FreeRun6");
        WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
        ASSERT_NE(session, nullptr);
        // Into the battle: "Go" on the relay, the host's "Start" on the local link.
        cb::GameObject* enter = cb::GameObject::Find(relay ? "UI Root/Panel(Lobby)/Image Button(Go)"
                                                           : "UI Root/Panel(Lobby)/Image Button(Start)");
        ASSERT_NE(enter, nullptr);
        enter->GetComponent<LobbyButtonEvent>()->OnClick();
        for (int i = 0; i < 5; ++i) world.Step(kDt);
        ASSERT_EQ(session->myPlayerInfo.mConnnectStatus, ConnectStatus::InGame);
        // Null here means absent or hidden, since Find returns active objects only.
        EXPECT_EQ(cb::GameObject::Find("UI Root/Panel(Chat)/CommandBar/Image Button(ExecuteCommand1)"),
                  nullptr)
            << "a soldier has no own actions to play";

        Tap(560, 190);   // the chat button
        // The text line has to be tapped first so that it takes the injected text; Return then
        // sends it.
        Tap(-150, 110);  // the text line
        cb::UICamera::InjectText("cover me");
        world.Step(kDt);
        cb::Input::PressKey(cb::KeyCode::Return);
        world.Step(kDt);
        Tap(-390, 40);  // the first phrase
        for (int i = 0; i < 10; ++i) world.Step(kDt);

        std::vector<std::string> sent;
        // The link also records the session's other calls, so only the chat calls are picked out,
        // in the order they were sent.
        for (const auto& s : link.sent)
            if (s.method == "AddMessageOnline") sent.push_back(std::get<std::string>(s.args.at(0)));
        const std::string nick = session->myPlayerInfo.mNickName;
        const std::vector<std::string> lines = {nick + " : cover me", nick + " : Let's cooperate!"};
        EXPECT_EQ(sent, relay ? lines : std::vector<std::string>{});
        const std::string feed = cb::GameObject::Find("UI Root/TeamBattleHud/MessageFeed/Text")
                                     ->GetComponent<cb::UILabel>()
                                     ->text();
        for (const std::string& line : lines) EXPECT_NE(feed.find(line), std::string::npos) << feed;
        world.Clear();
    }
    cb::Input::Reset();
}

namespace {

// The screen rectangle (pixels, origin bottom-left) of a widget, through the camera that draws it.
cb::Rect ScreenRect(const char* path) {
    cb::GameObject* o = cb::GameObject::Find(path);
    EXPECT_NE(o, nullptr) << path;
    // This function returns a value, so it cannot use ASSERT. It records the failure and hands
    // back an empty rectangle, which keeps the null pointers from being used.
    if (!o) return {};
    auto* widget = o->GetComponent<cb::UIWidget>();
    cb::UICamera* cam = cb::UICamera::FindFor(*o);
    EXPECT_TRUE(widget && cam) << path;
    if (!widget || !cam) return {};
    const auto corners = widget->worldCorners();
    // Corners 0 and 2 are opposite each other, lower left and upper right. Points (100, 50) and
    // (300, 90) give a rectangle at (100, 50) that is 200 wide and 40 high.
    const cb::Vector2 lo = cam->WorldToScreen(corners[0]), hi = cam->WorldToScreen(corners[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// GameObject::Find sees active objects only.
bool Shown(const char* path) {
    cb::GameObject* o = cb::GameObject::Find(path);
    return o && o->activeInHierarchy();
}

bool Overlap(const cb::Rect& a, const cb::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 100
    // and 100 to 200 are apart.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A press and lift on the widget's centre by a real finger: the topmost collider there takes it.
void Press(cb::World& world, const char* path) {
    // The centre is worked out from the current layout, so the same path can be pressed at any
    // screen size.
    const cb::Vector2 at = ScreenRect(path).center();
    cb::Input::BeginTouch(0, at);
    world.Step(kDt);
    cb::Input::EndTouch(0);
    world.Step(kDt);
}

// The battle screen, on a desktop window and a phone's wide screen: the chat's command bar, slid
// in, leaves the Chat button free to close the chat and the gun switch uncovered; slid out it is
// off the screen, not a strip at the right edge.
TEST_F(TeamSceneTest, TheChatsCommandBarKeepsClearOfTheChatButtonAndOffAWideScreen) {
    for (const int width : {1280, 2340})
        for (const bool relay : {true, false}) {
            SCOPED_TRACE(std::string(relay ? "relay, " : "local link, ") + std::to_string(width) + " wide");
            cb::Input::Reset();
            // 1280 x 720 is the desktop shape and 2340 x 1080 the wider phone shape. The size is
            // set before loading, so the scene is laid out for it from its first frame.
            cb::Screen::SetSize(width, width == 1280 ? 720 : 1080);
            Load(relay ? "FreeRun7_1" : "FreeRun7");
            cb::GameObject::Find(relay ? "UI Root/Panel(Lobby)/Image Button(Go)"
                                       : "UI Root/Panel(Lobby)/Image Button(Start)")
                ->GetComponent<LobbyButtonEvent>()
                ->OnClick();
            for (int i = 0; i < 5; ++i) world.Step(kDt);
            const char* chatButton = "UI Root/Image Button(Chat)";
            const char* bar = "UI Root/Panel(Chat)/CommandBar/Background";
            Press(world, chatButton);
            ASSERT_TRUE(Shown("UI Root/Panel(Chat)/Background"));
            // With its left edge at or beyond the screen width, no part of the bar is visible.
            EXPECT_GE(ScreenRect(bar).xMin(), static_cast<float>(width)) << "the bar out of sight";

            Press(world, "UI Root/Panel(Chat)/Image Button(PopCommand)");
            // 20 frames give the slide 0.4 s to finish before the bar's place is measured.
            for (int i = 0; i < 20; ++i) world.Step(kDt);  // the bar's slide
            const cb::Rect in = ScreenRect(bar);
            EXPECT_LT(in.xMax(), static_cast<float>(width)) << "the bar slid in";
            EXPECT_FALSE(Overlap(in, ScreenRect(chatButton))) << "the bar covers the chat button";
            EXPECT_FALSE(Overlap(in, ScreenRect("UI Root/SwitchButtonBackground"))) << "and the gun switch";
            // A real press at the button's centre, with the bar still in, shows that the bar does
            // not take the touch.
            Press(world, chatButton);
            EXPECT_FALSE(Shown("UI Root/Panel(Chat)/Background")) << "the chat button closes the chat";
            world.Clear();
        }
    cb::Screen::SetSize(1280, 720);
    cb::Input::Reset();
}

// The lobby and the scoreboard are drawn and pressed over the touch stick, and the scoreboard,
// which stays up when the battle's clock has run out, leads back to the menu.
TEST_F(TeamSceneTest, TheLobbyAndScoreboardCoverTheStickAndTheScoreboardLeadsToTheMenu) {
    for (const char* scene : {"FreeRun8_1", "FreeRun8"}) {
        SCOPED_TRACE(scene);
        cb::Input::Reset();
        Load(scene);
        const cb::Rect stick = ScreenRect("FreeRunJoystick/stick");
        // If the two did not overlap, the depth and raycast checks below would pass without
        // showing anything, so the test stops here.
        ASSERT_TRUE(Overlap(stick, ScreenRect("UI Root/Panel(Lobby)/Backing"))) << "the case the test is for";
        auto* lobbyCamera = cb::UICamera::FindFor(*cb::GameObject::Find("UI Root/Panel(Lobby)/Backing"));
        auto* stickCamera = cb::UICamera::FindFor(*cb::GameObject::Find("FreeRunJoystick/stick"));
        ASSERT_TRUE(lobbyCamera && stickCamera);
        EXPECT_GT(lobbyCamera->depth, stickCamera->depth) << "the lobby is drawn over the stick";
        // Drawing order and touch order are checked separately: the depth shows what is seen on
        // top, the raycast which object takes a press at the stick's centre.
        cb::GameObject* hit = cb::UICamera::Raycast(stick.center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, "Backing") << "a press on the lobby is the lobby's";

        cb::GameObject* go = cb::GameObject::Find(std::string(scene) == "FreeRun8_1"
                                                      ? "UI Root/Panel(Lobby)/Image Button(Go)"
                                                      : "UI Root/Panel(Lobby)/Image Button(Start)");
        go->GetComponent<LobbyButtonEvent>()->OnClick();
        // Frames for the lobby to close, since it would otherwise still lie over the clock's
        // button.
        for (int i = 0; i < 5; ++i) world.Step(kDt);
        // The press goes to the "Background" child because ScreenRect needs an object that carries
        // a widget itself.
        Press(world, "UI Root/BattleClock/Image Button(Scores)/Background");
        ASSERT_TRUE(Shown("UI Root/Panel(Scoreboard)"));
        EXPECT_GT(cb::UICamera::FindFor(*cb::GameObject::Find("UI Root/Panel(Scoreboard)/Background"))->depth,
                  stickCamera->depth);
        Press(world, "UI Root/Panel(Scoreboard)/Button(Mainmenu)/Background");
        // One more frame after the release, by which the change to the menu's loading scene must
        // have happened.
        world.Step(kDt);
        EXPECT_EQ(world.sceneName(), "LoadingToMenu");
        world.Clear();
    }
    cb::Input::Reset();
}

}  // namespace
