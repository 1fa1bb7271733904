// The free-run soldier: death, countdown, respawn, lives, networked hits, gun link, stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "botbattle/BotBattleRegistration.h"
#include "botbattle/Game.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/JoyStickController.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/WVTBattleSession.h"
#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILabel.h"

namespace {

// Drives the soldier frame by frame in small scenes built from JSON text and checks his state
// after known numbers of 0.02 s frames. Load builds the scene and takes the soldier from
// PlayerLogic::mInstance, so it comes before anything that touches him. Damage works in two
// stages: a hit lowers blood at once, and the next frame turns a blood of zero or less into a
// death. The networked test also puts a RecordingSession into the static
// WVTBattleSession::mInstance to catch what he sends to other players. The stick test at the end
// needs no soldier.
constexpr float kDt = 0.02f;

// The session side of a networked battle as the soldier sees it: records what the soldier sends.
class RecordingSession : public WVTBattleSession {
  public:
    RecordingSession() { mInstance = this; }
    // A session local to a test dies when the test body ends, before TearDown clears the world, so
    // the static pointer must not outlive it. It is left alone if another session has taken its
    // place.
    ~RecordingSession() override {
        if (mInstance == this) mInstance = nullptr;
    }
    std::vector<std::string> mates;
    std::vector<std::string> sent;
    // With no mates set, every id counts as an enemy.
    bool CheckIfInOneTeam(const std::string& id) override {
        return std::find(mates.begin(), mates.end(), id) != mates.end();
    }
    void sendMessageToPeersAdapt(const std::vector<std::string>& peers, const std::string& object,
                                 const std::string& method, const std::string& param, bool) override {
        // Keeps only the first receiver, so the list must not be empty. The line reads like "9
        // ExampleCharacter.AddOneKill(3)".
        sent.push_back(peers.front() + " " + object + "." + method + "(" + param + ")");
    }
    void BroadcastKillEventMessageOnlineAdapt(const std::string&) override {}
    void BroadcastMessageOnlineAdapt(const std::string&) override {}
    void WorldwideMultiplayerKillDataAdd(int) override {}
    void LocalMultiplayerKillDataAdd(int) override {}
    int MultiplayerModeValue() const override { return 1; }
    // This id comes back as the parameter of the AddOneKill message, naming who was killed.
    std::string LocalPlayerId() const override { return "3"; }
    int LocalTeamValue() const override { return 1; }
};

class SoldierTest : public ::testing::Test {
  protected:
    cb::World world;
    PlayerLogic* soldier = nullptr;

    void SetUp() override {
        RegisterBotBattleComponents();
        cb::RegisterUiTypes();
        cb::Prefs::UseMemory();
        // A fixed seed makes random picks, such as the spawn point, the same on each run.
        cb::Random::InitState(5);
    }
    void TearDown() override {
        world.Clear();
        cb::Prefs::Close();
    }

    // Spawn_1 to Spawn_5 stand at x = 10, 20, 30, 40 and 50, away from the soldier's own start at
    // x = 1. Each spawn entry ends in a comma, which is valid JSON only because GameController
    // follows in the list.
    void Load(const std::string& sceneName, bool withSpawns = true) {
        std::string spawns;
        for (int i = 1; withSpawns && i <= 5; ++i)
            spawns += R"({"name": "Spawn_)" + std::to_string(i) + R"(", "position": [)" +
                      std::to_string(i * 10) + ", 0, 0]},";
        const std::string text = R"({"scene": ")" + sceneName + R"(", "objects": [)" + spawns + R"(
            {"name": "GameController", "components": [{"type": "Game"}]},
            {"name": "Seconds", "components": [{"type": "UILabel"}]},
            {"name": "ExampleCharacter", "position": [1, 2, 3], "tag": "Player",
             "components": [{"type": "PlayerLogic"}]}]})";
        std::string error;
        ASSERT_TRUE(world.LoadSceneText(text, sceneName, &error)) << error;
        soldier = PlayerLogic::mInstance;
        ASSERT_NE(soldier, nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    std::string Countdown() { return cb::GameObject::Find("Seconds")->GetComponent<cb::UILabel>()->text(); }
};

TEST_F(SoldierTest, DeathCountsDownFiveSecondsAndRespawnsAtASpawnPointWithFullHealth) {
    Load("FreeRun");
    Step();
    // x = -7 lies outside the 10 to 50 of the spawn points, so the last check passes only if the
    // respawn moved him.
    soldier->transform->SetPosition({-7.0f, 0.0f, 0.0f});
    soldier->PlayerDamage(120);
    // 100 - 120 is kept as -20 until the next frame handles the death and sets blood to 0.
    EXPECT_EQ(soldier->blood, -20);
    Step();
    EXPECT_TRUE(soldier->bDied);
    EXPECT_EQ(soldier->blood, 0);
    EXPECT_EQ(soldier->PeopleNum, 9);
    EXPECT_EQ(soldier->deadNum, 1);
    EXPECT_EQ(soldier->mStatus, PlayerStatus::dead);
    EXPECT_EQ(Countdown(), "5");
    soldier->PlayerDamage(30);
    EXPECT_EQ(soldier->blood, 0) << "no damage while dead";
    // 55 frames are 1.1 s, just past the first tick. With the 150 and 50 below, the wait comes to
    // 255 frames or 5.1 s, so each check falls clear of a whole second.
    Step(55);
    EXPECT_EQ(Countdown(), "4");
    Step(150);
    EXPECT_EQ(Countdown(), "1");
    EXPECT_TRUE(soldier->bDied);
    Step(50);
    EXPECT_FALSE(soldier->bDied);
    EXPECT_EQ(soldier->blood, 100);
    EXPECT_EQ(soldier->mStatus, PlayerStatus::idle);
    EXPECT_EQ(Countdown(), "");
    const cb::Vector3 p = soldier->transform->position();
    EXPECT_TRUE(p.x >= 10.0f && p.x <= 50.0f) << "back at one of Spawn_1..Spawn_5";
}

TEST_F(SoldierTest, TheEleventhDeathEndsTheGameWithNoLivesLeft) {
    Load("FreeRun");
    auto* director = cb::GameObject::Create("UIMenuDirector")->AddComponent<UIMenuDirector>();
    cb::GameObject::Create("UIMenuDirectorExt")->AddComponent<UIMenuDirectorExt>();
    (void)director;
    int gameOvers = 0;
    // The event is static and the callback holds a reference to a local, so it must be
    // unsubscribed before the test returns.
    const auto id = UIMenuDirector::OnGameOver.Subscribe([&] { ++gameOvers; });
    for (int death = 1; death <= 11; ++death) {
        // Exactly 100 brings blood to 0, which already counts as death. The 260 frames after it
        // are 5.2 s, longer than the countdown, so he is alive again for the next hit. Ten deaths
        // use up the ten lives, and the eleventh finds none left and ends the game.
        soldier->PlayerDamage(100);
        Step(260);
    }
    UIMenuDirector::OnGameOver.Unsubscribe(id);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(soldier->PeopleNum, 0);
    EXPECT_EQ(soldier->deadNum, 11);
    EXPECT_TRUE(soldier->bDied) << "no respawn after the last life";
}

TEST_F(SoldierTest, NetworkedBattlesKeepTheLivesAndIgnoreTeamMates) {
    RecordingSession session;
    session.mates = {"8"};
    Load("FreeRun3");
    EXPECT_EQ(Game::mInstance->gameMode, Game::Mode::LocalOnline);
    // The hit strings are "shooter id@damage". From 5, the mate's 50 would kill if it counted,
    // while the enemy's 15 gives -10.
    soldier->blood = 5;
    soldier->PlayerDamageStrOnline("8@50");
    EXPECT_EQ(soldier->blood, 5) << "a team mate's hit";
    soldier->PlayerDamageStrOnline("9@15");
    EXPECT_EQ(soldier->blood, -10);
    // One more hit lands before the frame that handles the death and one after it. Neither may
    // report a second kill, so shooter 9 is credited once.
    soldier->PlayerDamageStrOnline("9@15");
    Step();
    soldier->PlayerDamageStrOnline("9@15");
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_EQ(session.sent[0], "9 ExampleCharacter.AddOneKill(3)");
    Step();
    EXPECT_EQ(soldier->PeopleNum, 10) << "the lives never run out";
    EXPECT_EQ(soldier->deadNum, 1);
}

// Without the Spawn_ objects there is nowhere to move him, so x and z must equal the scene's
// position exactly.
TEST_F(SoldierTest, AMissingSpawnPointLeavesThePlayerWhereItIs) {
    Load("FreeRun", false);
    Step();
    EXPECT_EQ(soldier->transform->position().x, 1.0f);
    EXPECT_EQ(soldier->transform->position().z, 3.0f);
}

TEST_F(SoldierTest, GunNamesGiveTheTypeAndTheMagazineTextTheFireLock) {
    Load("FreeRun");
    auto* hud = cb::GameObject::Create("Hud")->AddComponent<GunInfoHud>();
    // "AK" comes right after the knife, so its Deagle is a result of its own and not the type left
    // from the row before.
    const struct {
        const char* gun;
        WeaponType type;
    } guns[] = {{"Blaser R93", WeaponType::AWP},
                {"STW-25", WeaponType::STW_25},
                {"BallisticKnife", WeaponType::BallisticKnife},
                {"AK", WeaponType::Deagle}};
    for (const auto& g : guns) {
        hud->receiveGunName(g.gun);
        Step();
        EXPECT_EQ(soldier->mWeaponType, g.type) << g.gun;
    }
    EXPECT_EQ(GunInfoHud::SpriteForGun("STW-25"), "M79");
    EXPECT_EQ(GunInfoHud::SpriteForGun("AK"), "");

    // The number before " | " decides: zero or less means empty. Text that gives no number there
    // is not empty, and "0|30" without the spaces is such a case because it is not split.
    const struct {
        const char* text;
        bool empty;
    } magazines[] = {{"0 | 30", true}, {"-1 | 0", true}, {"7 | 30", false}, {"NA", false},
                     {"0", true},      {"12", false},    {"x | 3", false},  {"0|30", false}};
    for (const auto& m : magazines) {
        hud->receiveBullets(m.text);
        EXPECT_EQ(hud->noClips, m.empty) << m.text;
    }
}

TEST(JoyStickTest, DiagonalStickMovesAtMoveSpeedAndMenuCamerasFollowTheScene) {
    // Speed 7 for 0.5 s gives 3.5. Without limiting the diagonal's length of about 1.41, it would
    // be about 4.95. A half-pushed stick still moves at half speed: 7 * 0.5 * 1 = 3.5. The centred
    // stick must give a true zero, since a NaN from normalising a zero vector would fail the
    // comparison.
    const cb::Vector3 d = JoyStickController::StickDisplacement({1.0f, 0.0f, 1.0f}, 1.0f, 1.0f, 7.0f, 0.5f);
    EXPECT_NEAR(d.magnitude(), 3.5f, 1e-4f);
    EXPECT_EQ(
        JoyStickController::StickDisplacement({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 7.0f, 0.5f).sqrMagnitude(),
        0.0f);
    EXPECT_NEAR(JoyStickController::StickDisplacement({0.0f, 0.0f, 0.5f}, 0.0f, 0.5f, 7.0f, 1.0f).magnitude(),
                3.5f, 1e-4f);

    EXPECT_EQ(JoyStickController::MenuCameraPath("FreeRun2"), "InGameMenu/Camera");
    EXPECT_EQ(JoyStickController::MenuCameraPath("FreeRun7"), "InGameMenu-Local/Camera");
    EXPECT_EQ(JoyStickController::MenuCameraPath("FreeRun10_1"), "InGameMenu-Online/Camera");
    EXPECT_EQ(JoyStickController::MenuCameraPath("ZTScene1"), "");

    cb::World world;
    auto& pad = *cb::GameObject::Create("Pad")->AddComponent<JoyStickController>();
    pad.StartFireStatusDelayHolding();
    pad.CutDownFireStatusDelayTimeCount(0.2f);
    // The hold starts at 0.235 s, so taking off 0.2 leaves 0.035. Taking off 1.0 more stops at 0
    // and does not go negative.
    EXPECT_NEAR(pad.fireStatusHoldTimeCount, 0.035f, 1e-5f);
    pad.CutDownFireStatusDelayTimeCount(1.0f);
    EXPECT_EQ(pad.fireStatusHoldTimeCount, 0.0f);
}

}  // namespace
