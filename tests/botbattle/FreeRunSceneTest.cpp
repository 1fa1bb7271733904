// The generated free-run arenas: bots spawn from the templates, their bullets reach the soldier
// through the physics, the fire button answers touches, and a restart reloads the arena.
#include <gtest/gtest.h>

#include <string>

#include "ArenaFixture.h"
#include "botbattle/BotBattleRegistration.h"
#include "botbattle/FreeRunGun.h"
#include "botbattle/Game.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "controls/ControlsRegistration.h"
#include "frontend/BloodScript.h"
#include "frontend/HudRegistration.h"
#include "frontend/UIMenuDirector.h"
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
#include "platform/ui/UIWidget.h"

namespace {

// Load, Step and world come from ArenaFixture; this class adds only the head count of bots.
class FreeRunSceneTest : public ArenaFixture {
  protected:
    // Looks at the two bot tags only, so other objects whose names begin the same way are not
    // counted.
    static int Count(const std::string& prefix) {
        int n = 0;
        for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag("EnemyTag"))
            n += go->name.starts_with(prefix);
        for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag("FriendTag"))
            n += go->name.starts_with(prefix);
        return n;
    }
};

// The start is checked after one step, so that the arena has set itself up. Then the battle runs
// by itself until the soldier loses blood or dies, and either one ends the wait.
TEST_F(FreeRunSceneTest, KillArenaEnemiesShootTheSoldier) {
    Load("FreeRun");
    Step();
    EXPECT_EQ(Game::mInstance->gameMode, Game::Mode::Kill);
    EXPECT_EQ(Count("Enemy"), 2);
    ASSERT_NE(PlayerLogic::mInstance, nullptr);
    bool hurt = false;
    for (int i = 0; i < 1500 && !hurt; ++i) {
        Step();
        hurt = PlayerLogic::mInstance->blood < 100 || PlayerLogic::mInstance->bDied;
    }
    EXPECT_TRUE(hurt) << "enemy bullets reach the soldier";
}

TEST_F(FreeRunSceneTest, TheSoldiersHealthBarInBothBotArenasFollowsItsHealth) {
    for (const char* scene : {"FreeRun", "FreeRun2"}) {
        Load(scene);
        Step();
        // Looked up again for each scene, since the soldier and the bar of the previous arena went
        // with it.
        cb::GameObject* soldier = cb::GameObject::Find("ExampleCharacter");
        ASSERT_NE(soldier, nullptr) << scene;
        auto* bar = soldier->GetComponent<BloodScript>();
        ASSERT_NE(bar, nullptr) << scene;
        EXPECT_EQ(bar->HP, 100) << scene;
        PlayerLogic::mInstance->PlayerDamage(30);
        Step();
        // Compared with the soldier's blood and not with 70, so a bot's bullet landing in the same
        // step does not break the test.
        EXPECT_EQ(bar->HP, PlayerLogic::mInstance->blood) << scene;
        EXPECT_LT(bar->HP, 100) << scene;
    }
}

TEST_F(FreeRunSceneTest, TeamArenaStartsFourAgainstFour) {
    Load("FreeRun2");
    Step();
    EXPECT_EQ(Game::mInstance->gameMode, Game::Mode::Team);
    EXPECT_EQ(Count("Enemy"), 4);
    EXPECT_EQ(Count("Friend"), 4);
}

// Presses the same button twice and changes only the bullet text between the presses, so the
// magazine alone decides whether the soldier fires.
TEST_F(FreeRunSceneTest, TheFireButtonSetsTheFireStatusUnlessTheMagazineIsEmpty) {
    Load("FreeRun");
    Step();
    cb::Physics::SyncTransforms();
    // The button's world position is turned into screen pixels, so the touch goes through the same
    // picking as a finger and does not depend on the layout.
    auto* cam = cb::GameObject::Find("InGameMenu/Camera")->GetComponent<cb::Camera>();
    const cb::Vector3 button =
        cam->WorldToScreenPoint(cb::GameObject::Find("FireButton")->transform->position());
    PlayerLogic* soldier = PlayerLogic::mInstance;

    // The text reads magazine first, reserve second: nothing loaded here although 30 rounds are
    // left.
    GunInfoHud::mInstance->receiveBullets("0 | 30");
    cb::Input::BeginTouch(1, {button.x, button.y});
    Step();
    EXPECT_NE(soldier->mStatus, PlayerStatus::fire) << "an empty magazine does not fire";
    cb::Input::EndTouch(1);
    // Lets the first touch and any hold time run out, so the second press starts from rest.
    Step(20);

    GunInfoHud::mInstance->receiveBullets("7 | 30");
    cb::Input::BeginTouch(1, {button.x, button.y});
    Step();
    EXPECT_EQ(soldier->mStatus, PlayerStatus::fire);
    cb::Input::EndTouch(1);
    Step(20);
    EXPECT_EQ(soldier->mStatus, PlayerStatus::idle) << "no touch and the hold time over";
}

TEST_F(FreeRunSceneTest, RestartReloadsTheArenaWithFreshCounts) {
    Load("FreeRun");
    Step();
    Game* first = Game::mInstance;
    // Set by hand to a value that a fresh battle cannot have. It must be gone from the new Game
    // and turn up in the stored total.
    first->IKillEnemyNum = 3;
    UIMenuDirector::OnGameRestart.Raise();
    Step(2);
    ASSERT_NE(Game::mInstance, nullptr);
    // The old pointer is only compared here, not followed, since its battle has been left.
    EXPECT_NE(Game::mInstance, first);
    EXPECT_EQ(Game::mInstance->IKillEnemyNum, 0);
    EXPECT_EQ(cb::Prefs::GetInt("KillModeTotalKilling"), 3) << "the left battle stored its kills";
}

// Follows one magazine of 7 with 35 in reserve: one round at the friend and six at the enemy empty
// it, and the reload takes 7 from the reserve, leaving 7 | 28.
TEST_F(FreeRunSceneTest, ThePistolHurtsTheBotsOfTheOtherSideAndReloadsFromTheReserve) {
    Load("FreeRun2");
    Step();
    // Out in the yard, clear of the walls round the spawn points.
    PlayerLogic::mInstance->transform->SetPosition({0, 1.1f, -20});
    cb::Physics::SyncTransforms();
    cb::Transform* eye = cb::GameObject::Find("ExampleCharacter/LookObject/Main Camera")->transform;
    // Puts a bot 6 units along the line of sight with its origin 1.2 below it, so the shot meets
    // the body and not the feet. The sync moves its collider there at once, as no step runs before
    // the shot.
    auto place = [&](const char* name) {
        cb::GameObject* bot = cb::Object::Instantiate(
            cb::Prefab::Load(name), eye->position() + eye->forward() * 6.0f - cb::Vector3{0.0f, 1.2f, 0.0f},
            cb::Quaternion::identity());
        cb::Physics::SyncTransforms();
        return bot->GetComponent<enemyLogic>();
    };
    auto* gun = cb::GameObject::Find("Gun")->GetComponent<FreeRunGun>();
    GunInfoHud* hud = GunInfoHud::mInstance;
    ASSERT_NE(hud, nullptr);

    enemyLogic* pal = place("Friend");
    // The result tells whether an enemy was hit, not whether the gun went off: this shot returns
    // false and still uses a round.
    EXPECT_FALSE(gun->Shoot()) << "a friend in the line of fire is spared";
    EXPECT_EQ(pal->blood, 100);
    cb::Object::DestroyImmediate(pal->gameObject);
    // The next bot takes the same place, so the friend's collider has to be gone from the physics
    // before the enemy is shot at.
    cb::Physics::SyncTransforms();

    enemyLogic* enemy = place("Enemy1");
    EXPECT_TRUE(gun->Shoot());
    // The hit costs 34. At that rate the third one kills (100, 66, 32, then below zero), and the
    // kill count of 1 further down shows that later shots at the body add nothing.
    EXPECT_EQ(enemy->blood, 66);
    EXPECT_EQ(hud->curWeapon, "Deagle");
    for (int i = 0; i < 4; ++i) gun->Shoot();
    EXPECT_EQ(gun->MagazineText(), "1 | 35") << "the shot at the friend used a round too";
    EXPECT_FALSE(hud->noClips);
    gun->Shoot();
    EXPECT_TRUE(enemy->bDead);
    EXPECT_EQ(Game::mInstance->IKillEnemyNum, 1);
    EXPECT_TRUE(hud->noClips) << "0 | 35";
    // With nothing in the magazine the call reports no hit, even though the enemy's place is still
    // in the line of fire.
    EXPECT_FALSE(gun->Shoot());
    // Long enough for the reload to finish without a call from the test.
    Step(80);
    EXPECT_FALSE(hud->noClips);
    EXPECT_EQ(gun->MagazineText(), "7 | 28");
}

// The soldier's last life gone: the scene's panel director shows the game-over panel over the
// whole screen, the touch stick's corner too, and its buttons play the arena again or go to the
// menu, the only ways on without a keyboard.
TEST_F(FreeRunSceneTest, TheLastLifeGoneShowsGameOverWithTheWaysOn) {
    // Each button leaves the arena, so each needs its own load and its own game over.
    for (const char* button : {"Button(Restart)", "Button(Mainmenu)"}) {
        SCOPED_TRACE(button);
        cb::Screen::SetSize(2340, 1080);
        Load("FreeRun");
        Step();
        const std::string panel = "UI Root/Panel(GameOver)";
        // Find passes over inactive objects, so null here means that the panel is hidden, not that
        // the scene lacks it.
        EXPECT_EQ(cb::GameObject::Find(panel + "/" + button), nullptr) << "hidden while lives are left";
        PlayerLogic* soldier = PlayerLogic::mInstance;
        ASSERT_NE(soldier, nullptr);
        // With no life in reserve, the next deadly blow ends the game instead of bringing the
        // soldier back. 1000 is far above a full 100.
        soldier->PeopleNum = 0;
        soldier->PlayerDamage(1000);
        Step(3);
        cb::GameObject* face = cb::GameObject::Find(panel + "/" + button);
        ASSERT_NE(face, nullptr) << "the game-over panel is up";
        // The first point lies in the touch stick's corner; the other two are 20 pixels inside
        // opposite corners of the 2340 by 1080 screen. If the dimming layer fell short, one of
        // them would hit a control beneath it.
        for (const cb::Vector2 at : {cb::Vector2{170, 170}, cb::Vector2{20, 1060}, cb::Vector2{2320, 20}}) {
            cb::GameObject* hit = cb::UICamera::Raycast(at);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->name, "Dim") << at.x << "," << at.y << " is the game's, not the panel's";
        }
        auto* cam = cb::UICamera::FindFor(*face);
        const auto corners = face->GetComponent<cb::UIWidget>()->worldCorners();
        // Corners 0 and 2 lie on a diagonal, so half their sum is the middle of the button at
        // whatever size the layout gives it.
        const cb::Vector2 centre = (cam->WorldToScreen(corners[0]) + cam->WorldToScreen(corners[2])) * 0.5f;
        cb::Input::BeginTouch(0, centre);
        // The press needs a step of its own before the release, or the interface would not see the
        // finger go down and come up.
        Step();
        cb::Input::EndTouch(0);
        Step(2);
        const bool restart = std::string(button) == "Button(Restart)";
        EXPECT_EQ(world.sceneName(), restart ? "FreeRun" : "LoadingToMenu");
        // Only the restart leads back to an arena with a soldier; the other button ends in the
        // loading scene. The soldier is fetched again because the old pointer belongs to the
        // finished battle.
        if (restart) {
            EXPECT_EQ(cb::GameObject::Find(panel + "/" + button), nullptr) << "a fresh battle";
            ASSERT_NE(PlayerLogic::mInstance, nullptr);
            EXPECT_EQ(PlayerLogic::mInstance->blood, 100);
        }
    }
    // The screen size is global, so the wide setting is undone for the code that runs after this
    // test.
    cb::Screen::SetSize(1280, 720);
}

// The minimap takes the screen's top-left corner, a share of the screen; the health and lives
// beside it stay readable, on a desktop window and on a phone's wide screen.
TEST_F(FreeRunSceneTest, TheHealthAndLivesStayClearOfTheMinimap) {
    struct Size {
        int width, height;
    };
    for (const char* scene : {"FreeRun", "FreeRun2"})
        for (const Size size : {Size{1280, 720}, Size{2340, 1080}}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.width));
            cb::Screen::SetSize(size.width, size.height);
            Load(scene);
            Step(2);
            // The camera's rectangle in pixels, the same unit as the widget corners below, so the
            // two can be compared directly.
            const cb::Rect map =
                cb::GameObject::Find("MiniMapCamera")->GetComponent<cb::Camera>()->pixelRect();
            for (const char* path : {"UI Root/BattleHud/HealthIcon", "UI Root/BattleHud/Health",
                                     "UI Root/BattleHud/LivesIcon", "UI Root/BattleHud/Lives"}) {
                cb::GameObject* o = cb::GameObject::Find(path);
                ASSERT_NE(o, nullptr) << path;
                auto* cam = cb::UICamera::FindFor(*o);
                const auto corners = o->GetComponent<cb::UIWidget>()->worldCorners();
                const cb::Vector2 lo = cam->WorldToScreen(corners[0]), hi = cam->WorldToScreen(corners[2]);
                // The whole widget must start to the right of the map's right edge. That alone
                // rules out an overlap, so heights need no check.
                EXPECT_GT(lo.x, map.xMax()) << path << " lies on the minimap";
                EXPECT_LT(hi.x, static_cast<float>(size.width)) << path << " is off the screen";
            }
        }
    cb::Screen::SetSize(1280, 720);
}

}  // namespace
