// The bot battle: modes by scene name, bot spawning and top-up, events, kill records, bots, bullets.
#include <gtest/gtest.h>

#include <string>

#include "botbattle/BotBattleRegistration.h"
#include "botbattle/BulletEnemy.h"
#include "botbattle/Game.h"
#include "botbattle/Gun.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"

namespace {

// At 50 frames a second the frame counts below read as time: Step(100) is 2 s.
constexpr float kDt = 0.02f;

// Writes the children EnemyPosition1 to EnemyPosition8 as JSON, with x running from 3 to 24 at z =
// 10. The comma goes before each entry but the first, because JSON allows no trailing one.
std::string SpawnPoints() {
    std::string points;
    for (int i = 1; i <= 8; ++i) {
        if (i > 1) points += ",";
        points += R"({"name": "EnemyPosition)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(i * 3) + ", 0, 10]}";
    }
    return points;
}

// The smallest bot these tests need, without a model or collider. TargetPosition is the child that
// other bots aim at, as the target checks below expect.
std::string BotTemplate(const std::string& name, const std::string& tag) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(",
      "components": [{"type": "enemyLogic"}],
      "children": [{"name": "FirePoint", "position": [0, 1, 0.5]},
                   {"name": "EnemyAnimation", "children": [{"name": "1_3", "position": [0, 1, 0.2]}]},
                   {"name": "TargetPosition", "position": [0, 1, 0]}]})";
}

class BotBattleTest : public ::testing::Test {
  protected:
    cb::World world;

    void SetUp() override {
        RegisterBotBattleComponents();
        cb::Prefs::UseMemory();
        // A fixed seed makes the random spawns, targets and damage repeat from run to run.
        cb::Random::InitState(11);
    }
    void TearDown() override {
        // Destroying a Game writes its kill records, so the world is cleared while the settings
        // are still open.
        world.Clear();
        // The bot templates made here carry the arena's template names.
        cb::Prefab::ClearCache();
        cb::Prefs::Close();
    }

    // A free-run scene: controller, spawn points, pause mark, the soldier and its aim point.
    void Load(const std::string& sceneName) {
        const std::string text = R"({"scene": ")" + sceneName + R"(", "objects": [
            {"name": "GameController", "components": [{"type": "Game"}]},
            {"name": "IsPause"},
            {"name": "EnemyPositionBloodMap", "children": [)" +
                                 SpawnPoints() + R"(]},
            {"name": "ExampleCharacter", "tag": "Player", "components": [{"type": "PlayerLogic"}],
             "children": [{"name": "PlayerPosition", "position": [0, 1, 0]}]}]})";
        std::string error;
        ASSERT_TRUE(world.LoadSceneText(text, sceneName, &error)) << error;
        // Pausing and resuming switch this renderer, which the scene text above does not give the
        // mark.
        cb::GameObject::Find("IsPause")->AddComponent<cb::MeshRenderer>();
        game = world.FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        // The templates are set after loading but before the first step, when the opening bots are
        // spawned.
        game->enemyBot1 = Template("Enemy1", "EnemyTag");
        game->enemyBot2 = Template("Enemy2", "EnemyTag");
        game->enemyBot3 = Template("Enemy3", "EnemyTag");
        game->enemyBot4 = Template("Enemy4", "EnemyTag");
        game->friendBot = Template("Friend", "FriendTag");
    }

    // A text that does not parse fails the test through the expectation, yet the invalid prefab is
    // still returned.
    static cb::Prefab Template(const std::string& name, const std::string& tag) {
        std::string error;
        cb::Prefab p = cb::Prefab::FromText(BotTemplate(name, tag), name, &error);
        EXPECT_TRUE(p.valid()) << error;
        return p;
    }

    // The cast to int lets the counts be added and compared with plain literals without signed and
    // unsigned mixing.
    static int Tagged(const char* tag) {
        return static_cast<int>(cb::GameObject::FindGameObjectsWithTag(tag).size());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }

    // Places a bot at the origin, past the controller's own spawning. The pointer holds until the
    // bot is destroyed.
    enemyLogic* MakeBot(const std::string& name, const std::string& tag) {
        cb::GameObject* go =
            cb::Object::Instantiate(Template(name, tag), {0, 0, 0}, cb::Quaternion::identity());
        return go->GetComponent<enemyLogic>();
    }

    // Set by Load. It dangles once a test destroys the controller, until the next Load replaces
    // it.
    Game* game = nullptr;
};

TEST(GameModeTest, SceneNameDecidesTheMode) {
    using M = Game::Mode;
    const struct {
        const char* name;
        M expected;
    } cases[] = {{"FreeRun", M::Kill},          {"FreeRun2", M::Team},          {"FreeRun3", M::LocalOnline},
                 {"FreeRun10", M::LocalOnline}, {"FreeRun4_1", M::LocalOnline}, {"FreeRun11", M::WVT},
                 {"FreeRun1", M::WVT},          {"FreeRun03", M::WVT},          {"ZTScene1", M::WVT}};
    // The names expected as WVT give back the value passed in as the second argument. The number
    // has to match exactly: FreeRun3 and FreeRun10 are local online, but FreeRun03 and FreeRun11
    // are not.
    for (const auto& c : cases) EXPECT_EQ(Game::ModeForScene(c.name, M::WVT), c.expected) << c.name;
}

TEST_F(BotBattleTest, AKillBattleStartsWithTwoEnemiesAndTopsUpToSix) {
    Load("FreeRun");
    EXPECT_EQ(game->gameMode, Game::Mode::Kill);
    EXPECT_EQ(game->enemyBotNum, 6);
    Step();
    EXPECT_EQ(Tagged("EnemyTag"), 2);
    EXPECT_EQ(Tagged("FriendTag"), 0);
    game->PauseState = true;  // bots stand still; the top-up goes on
    // The cap is checked on each of the 400 frames, so an overshoot that was later removed would
    // still be caught.
    for (int i = 0; i < 400; ++i) {
        Step();
        ASSERT_LE(Tagged("EnemyTag"), 6);
    }
    EXPECT_EQ(Tagged("EnemyTag"), 6);
}

TEST_F(BotBattleTest, KillModeSpawnPointsGoRoundRobinAndTheNinthReusesTheFirst) {
    Load("FreeRun");
    // No step has run since loading, so the controller has used up no spawn point and the count
    // starts at 0.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(game->NextSpawnIndex(), i);
    EXPECT_EQ(game->NextSpawnIndex(), 0);
    EXPECT_EQ(game->NextSpawnIndex(), 1);
}

TEST_F(BotBattleTest, ATeamBattleStartsFourAgainstFourAndRefillsTowardNineAndSix) {
    Load("FreeRun2");
    EXPECT_EQ(game->gameMode, Game::Mode::Team);
    Step();
    EXPECT_EQ(Tagged("EnemyTag"), 4);
    EXPECT_EQ(Tagged("FriendTag"), 4);
    // Paused bots hold fire, so no deaths lower the counts while the top-up runs for 6 s.
    game->PauseState = true;
    Step(300);
    EXPECT_EQ(Tagged("EnemyTag"), 9);
    EXPECT_EQ(Tagged("FriendTag"), 6);
}

TEST_F(BotBattleTest, LocalOnlineHasNoBotsAndKeepsBloodDecals) {
    Load("FreeRun3");
    cb::GameObject::Create("Decal")->tag = "BloodTag";
    // 200 frames are longer than the 160 after which the kill mode test below finds its decal
    // gone.
    Step(200);
    EXPECT_EQ(game->gameMode, Game::Mode::LocalOnline);
    EXPECT_EQ(Tagged("EnemyTag") + Tagged("FriendTag"), 0);
    EXPECT_EQ(Tagged("BloodTag"), 1);
}

TEST_F(BotBattleTest, BloodDecalsGoTwoSecondsAfterAThirtiethFrame) {
    Load("FreeRun");
    cb::GameObject::Create("Decal")->tag = "BloodTag";
    Step(30);
    EXPECT_EQ(Tagged("BloodTag"), 1);
    // The decal is marked on frame 30 and goes 2 s, or 100 frames, later at about frame 130. The
    // check at frame 160 leaves some slack.
    Step(30 + 100);
    EXPECT_EQ(Tagged("BloodTag"), 0);
}

TEST_F(BotBattleTest, ModeSelectPauseAndResume) {
    Load("FreeRun");
    using T = UIMenuDirector::SceneModTag;
    // Raising an event runs its handlers before it returns, so the results are checked without a
    // step.
    UIMenuDirector::OnModSelect.Raise(T::SceneModTag_3);
    EXPECT_EQ(game->gameMode, Game::Mode::Kill);
    UIMenuDirector::OnModSelect.Raise(T::SceneModTag_2);
    EXPECT_EQ(game->gameMode, Game::Mode::Team);
    UIMenuDirector::OnModSelect.Raise(T::SceneModTag_6);
    EXPECT_EQ(game->gameMode, Game::Mode::WVT);

    auto* mark = cb::GameObject::Find("IsPause")->GetComponent<cb::MeshRenderer>();
    UIMenuDirector::OnGamePaused.Raise();
    EXPECT_TRUE(game->PauseState);
    // The mark is shown while the battle runs and hidden while it is paused.
    EXPECT_FALSE(mark->enabled());
    UIMenuDirector::OnGameResume.Raise();
    EXPECT_FALSE(game->PauseState);
    EXPECT_TRUE(mark->enabled());

    // Deactivating the controller's object has to detach it from the events, so the pause state
    // stays false.
    game->gameObject->SetActive(false);
    UIMenuDirector::OnGamePaused.Raise();
    EXPECT_FALSE(game->PauseState) << "a disabled controller hears no events";
}

TEST_F(BotBattleTest, LeavingABattleStoresTheBestAndTheTotalOfItsMode) {
    // The old records are stored before the battles, with a best of 10 for kill mode and 20 for
    // team mode.
    cb::Prefs::SetInt("KillModeSingleRoundKilling", 10);
    cb::Prefs::SetInt("KillModeTotalKilling", 30);
    cb::Prefs::SetInt("TeamModeSingleRoundKilling", 20);
    Load("FreeRun");
    game->IKillEnemyNum = 12;
    // Destroying the controller at once stores the records without a step and clears the instance.
    // The best goes from 10 to 12 because 12 is higher, and the total is 30 + 12 = 42.
    cb::Object::DestroyImmediate(game->gameObject);
    EXPECT_EQ(Game::mInstance, nullptr);
    EXPECT_EQ(cb::Prefs::GetInt("KillModeSingleRoundKilling"), 12);
    EXPECT_EQ(cb::Prefs::GetInt("KillModeTotalKilling"), 42);

    Load("FreeRun2");
    game->IKillEnemyNum = 5;
    cb::Object::DestroyImmediate(game->gameObject);
    // Five kills do not beat the stored 20, so the best stays. The team total had no entry and
    // counts up from 0, and the kill mode total is untouched.
    EXPECT_EQ(cb::Prefs::GetInt("TeamModeSingleRoundKilling"), 20);
    EXPECT_EQ(cb::Prefs::GetInt("TeamModeTotalKilling"), 5);
    EXPECT_EQ(cb::Prefs::GetInt("KillModeTotalKilling"), 42);
}

TEST_F(BotBattleTest, BotDamageFleesOnlyInsideItsBandAndDeathsAreCounted) {
    Load("FreeRun");
    // Hits from bots leave 80, 70 and 86, and only 80 makes the bot flee. Hits from the player
    // leave 50, 60 and 45, and 60 does not. There the health left decides and not the size of the
    // hit: 15 sets off flight where 30 does not.
    const struct {
        bool fromPlayer;
        int start, hit;
        bool flees;
    } cases[] = {{false, 90, 10, true}, {false, 90, 20, false}, {false, 90, 4, false},
                 {true, 90, 40, true},  {true, 90, 30, false},  {true, 60, 15, true}};
    for (const auto& c : cases) {
        enemyLogic* bot = MakeBot("Enemy1", "EnemyTag");
        bot->blood = c.start;
        // decreaseBlood is the path of the player's hits and ReceiveDamage that of the bots'
        // bullets. Their flight bands differ, and so do the counters that a death raises.
        c.fromPlayer ? bot->decreaseBlood(c.hit) : bot->ReceiveDamage(c.hit);
        EXPECT_EQ(bot->blood, c.start - c.hit);
        EXPECT_EQ(bot->bEscape, c.flees) << c.start << " - " << c.hit;
        EXPECT_FALSE(bot->bDead);
    }

    enemyLogic* byBot = MakeBot("Friend", "FriendTag");
    // 150 is more than the full 100 and kills in one hit. A friend killed by a bot counts against
    // the team and leaves the player's own kills at 0.
    byBot->ReceiveDamage(150);
    EXPECT_TRUE(byBot->bDead);
    EXPECT_EQ(game->EnemyKillWeNumInTeamMode, 1);
    EXPECT_EQ(PlayerLogic::mInstance->killedNum, 1);
    EXPECT_EQ(game->IKillEnemyNum, 0);
    byBot->ReceiveDamage(10);
    EXPECT_EQ(PlayerLogic::mInstance->killedNum, 1) << "a dead bot takes no more damage";

    enemyLogic* byPlayer = MakeBot("Enemy3", "EnemyTag");
    // A hit equal to the full health is already deadly. It counts both for the player and for the
    // team.
    byPlayer->decreaseBlood(100);
    EXPECT_EQ(game->IKillEnemyNum, 1);
    EXPECT_EQ(game->WeKillEnemyNumInTeamMode, 1);
    cb::GameObject* body = byPlayer->gameObject;
    cb::Ref<cb::GameObject> ref = body;
    // 90 frames are 1.8 s and the 20 more make 2.2 s, so the removal has to fall between the two.
    Step(90);
    EXPECT_TRUE(ref) << "destroyed 2 s after death, not before";
    Step(20);
    EXPECT_FALSE(ref);
}

TEST_F(BotBattleTest, BulletDamageDependsOnTheShooter) {
    Load("FreeRun");
    // The shooter's name decides the damage, not its tag: Friend2 deals a fixed 25 although it is
    // made with the enemy tag here.
    const struct {
        const char* name;
        int low, high;
    } cases[] = {{"Enemy2", 10, 20}, {"Enemy4", 51, 99}, {"Friend2", 25, 25}, {"Sniper", 25, 25}};
    for (const auto& c : cases) {
        enemyLogic* shooter = MakeBot(c.name, "EnemyTag");
        auto* bullet = cb::GameObject::Create("Bullet")->AddComponent<BulletEnemy>();
        bullet->theParentObject = shooter->gameObject;
        // Both start outside the possible range, so the first draw replaces them.
        int lo = 1000, hi = -1;
        // With 400 draws both ends of the range should turn up. Even for the 49 values from 51 to
        // 99, the chance of missing a given end is below one in a thousand, and the seed keeps the
        // outcome fixed.
        for (int i = 0; i < 400; ++i) {
            const int d = bullet->DrawDamage();
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_EQ(lo, c.low) << c.name;
        EXPECT_EQ(hi, c.high) << c.name;
        // The bullet outlives its shooter. Once the reference is empty the name can no longer be
        // read, and the damage falls back to 25.
        cb::Object::DestroyImmediate(shooter->gameObject);
        EXPECT_EQ(bullet->DrawDamage(), 25) << "a bullet whose shooter is gone";
    }
}

TEST_F(BotBattleTest, BulletsHitOnlyWhatTheirShooterMayHit) {
    Load("FreeRun");
    // Calls the trigger handler directly, with no flight or physics step. A bullet that hits is
    // marked for destruction and one that passes through is not, so the returned flag tells the
    // two apart.
    auto shoot = [&](enemyLogic* shooter, cb::GameObject* victim) {
        auto* bullet = cb::GameObject::Create("Bullet")->AddComponent<BulletEnemy>();
        bullet->theParentObject = shooter->gameObject;
        // The shooter's tag is kept on the bullet as its side, which a real shot would have filled
        // in.
        bullet->theParent = shooter->gameObject->tag;
        // An existing collider is reused, so a second shot at the same victim does not give it
        // another.
        auto* collider = victim->GetComponent<cb::BoxCollider>();
        if (!collider) collider = victim->AddComponent<cb::BoxCollider>();
        bullet->OnTriggerEnter(collider);
        return bullet->gameObject->destroyPending();
    };
    enemyLogic* enemy = MakeBot("Enemy1", "EnemyTag");
    enemyLogic* other = MakeBot("Enemy2", "EnemyTag");
    enemyLogic* pal = MakeBot("Friend", "FriendTag");
    enemyLogic* pal2 = MakeBot("Friend", "FriendTag");

    EXPECT_FALSE(shoot(enemy, other->gameObject)) << "kill mode: through other enemies";
    EXPECT_EQ(other->blood, 100);
    EXPECT_FALSE(shoot(pal, enemy->gameObject)) << "kill mode: a friend's bullet spares enemies";
    // Kill mode lets an enemy's bullet hit a friend, though the friend's bullet above passed
    // through that same enemy.
    EXPECT_TRUE(shoot(enemy, pal->gameObject));
    EXPECT_LT(pal->blood, 100);
    EXPECT_EQ(pal->target.get(), enemy->transform->Find("TargetPosition"))
        << "the hit bot turns on its shooter";

    EXPECT_TRUE(shoot(pal, cb::GameObject::Find("ExampleCharacter"))) << "friendly fire hurts the player";
    EXPECT_LT(PlayerLogic::mInstance->blood, 100);

    // Only the mode changes. The friend's bullet that spared this enemy in kill mode now hurts it.
    game->gameMode = Game::Mode::Team;
    EXPECT_FALSE(shoot(pal, pal2->gameObject)) << "team mode: through the shooter's own side";
    EXPECT_TRUE(shoot(pal, enemy->gameObject));
    EXPECT_LT(enemy->blood, 100);

    cb::GameObject* wall = cb::GameObject::Create("Wall");
    wall->tag = "City";
    enemy->bEscape = false;  // a fleeing bot keeps its hide position
    // Wall hits are counted on the shooter. The first 14 only add up; the fifteenth, below, sets
    // the counter back to 0 and asks for a new target.
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(shoot(enemy, wall));
    EXPECT_EQ(enemy->shootWallNum, 14);
    shoot(enemy, wall);
    EXPECT_EQ(enemy->shootWallNum, 0);
    EXPECT_TRUE(enemy->bFindNewTarget) << "a bot that keeps hitting walls looks for a new opponent";
}

TEST_F(BotBattleTest, AKillModeBotAimsAtThePlayerAndFires) {
    Load("FreeRun");
    cb::GameObject* aim = cb::GameObject::Find("ExampleCharacter/PlayerPosition");
    // With empty templates the controller spawns no bots, so the bullets found below can come only
    // from the bot made here.
    game->enemyBot1 = game->enemyBot2 = game->enemyBot3 = game->enemyBot4 = cb::Prefab{};
    enemyLogic* bot = MakeBot("Enemy1", "EnemyTag");
    bot->bullet = cb::Prefab::FromText(R"({"name": "EnemyBullet", "components": [{"type": "BulletEnemy"}]})",
                                       "EnemyBullet");
    // At 25 to 30 frames a shot, 70 frames bring about two. Bullets live for 20 s, so none has
    // expired before the count.
    Step(70);
    EXPECT_EQ(bot->target.get(), aim->transform);
    const auto bullets = world.FindObjectsOfType<BulletEnemy>();
    ASSERT_FALSE(bullets.empty()) << "Enemy1 fires every 25 to 30 frames";
    EXPECT_LE(bullets.size(), 3u);
    EXPECT_EQ(bullets.front()->theTarget.get(), aim);
    EXPECT_EQ(bullets.front()->theParent, "EnemyTag");

    game->PauseState = true;
    const size_t before = world.FindObjectsOfType<BulletEnemy>().size();
    // 100 frames would hold at least three more shots from a bot that was not paused.
    Step(100);
    EXPECT_EQ(world.FindObjectsOfType<BulletEnemy>().size(), before) << "paused bots hold fire";
}

TEST_F(BotBattleTest, TeamBotsPickOpponentsOfTheOtherSideAndRepickWhileThePlayerIsDead) {
    Load("FreeRun2");
    game->enemyBot1 = game->enemyBot2 = game->enemyBot3 = game->enemyBot4 = cb::Prefab{};
    game->friendBot = cb::Prefab{};
    enemyLogic* pal = MakeBot("Friend", "FriendTag");
    enemyLogic* enemy = MakeBot("Enemy1", "EnemyTag");
    Step();
    // The friend has a single opponent, so its target is certain. The enemy may draw either the
    // friend or the player, hence the two accepted targets below.
    EXPECT_EQ(pal->target.get(), enemy->transform->Find("TargetPosition"));
    cb::Transform* playerAim = cb::GameObject::Find("ExampleCharacter/PlayerPosition")->transform;
    EXPECT_TRUE(enemy->target.get() == pal->transform->Find("TargetPosition") ||
                enemy->target.get() == playerAim);

    // A dead player keeps the bots drawing. The drawn number is kPlayerTarget for the player or an
    // index into the other side's bots, where 0 is the one friend, and 60 draws must show both.
    PlayerLogic::mInstance->bDied = true;
    bool sawPlayer = false, sawPal = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        sawPlayer |= enemy->intRandomNum == enemyLogic::kPlayerTarget;
        sawPal |= enemy->intRandomNum == 0;
    }
    EXPECT_TRUE(sawPlayer && sawPal) << "a new opponent is drawn every frame while the player is dead";
}

TEST_F(BotBattleTest, ABulletFliesAtTwentyUnitsASecondForTwentySeconds) {
    Load("FreeRun");
    cb::GameObject* target = cb::GameObject::Create("Target");
    // The target lies straight along z, so sideways drift would show up in x.
    target->transform->SetPosition({0.0f, 0.0f, 100.0f});
    auto* bullet = cb::GameObject::Create("Bullet")->AddComponent<BulletEnemy>();
    bullet->theTarget = target;
    cb::Ref<cb::GameObject> ref = bullet->gameObject;
    // 50 frames of 0.02 s at 20 units a second cover 20 units. One frame is 0.4, so the tolerance
    // of 0.5 allows the count to be off by one frame.
    Step(51);
    EXPECT_NEAR(ref->transform->position().z, 20.0f, 0.5f);
    EXPECT_NEAR(ref->transform->position().x, 0.0f, 1e-3f);
    // 51 + 948 = 999 frames are 19.98 s, just short of the end. The five after them reach 20.08 s.
    Step(20 * 50 - 52);
    EXPECT_TRUE(ref);
    Step(5);
    EXPECT_FALSE(ref);
}

TEST_F(BotBattleTest, TheLauncherRocketReturnsAfterAShotUnlessItWasTheLast) {
    Load("FreeRun");
    auto* rocket = cb::GameObject::Create("qiang_5_1")->AddComponent<cb::MeshRenderer>();
    auto* gun = cb::GameObject::Create("Gun")->AddComponent<Gun>();
    // The argument is the number of rounds: with 3 the rocket is hidden and comes back, while 1
    // means this shot was the last.
    gun->RPGLanucherEffect(3);
    EXPECT_FALSE(rocket->enabled());
    // 99 frames are 1.98 s and three more make 2.04, so the rocket returns at 2 s.
    Step(99);
    EXPECT_FALSE(rocket->enabled());
    Step(3);
    EXPECT_TRUE(rocket->enabled());
    gun->RPGLanucherEffect(1);
    // 3 s go well past the 2 s after which a reload would have shown the rocket again.
    Step(150);
    EXPECT_FALSE(rocket->enabled()) << "the last round leaves the launcher empty";
}

}  // namespace
