// The generated prison scenes load with every registered component and carry the objects, tags
// and templates the round rules look up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoundFixture.h"
#include "SceneRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "round/ZTCop.h"
#include "round/ZTGame.h"
#include "round/ZTPlayer.h"
#include "round/ZTRobber.h"
#include "round/ZTSpwan.h"
#include "round/ZTWeaponManager.h"

namespace {

// Loads a whole scene by name into its own world and holds it against what the round code expects,
// first at rest and then with the clock running. A parameterized case gets its scene name from
// GetParam, advances world.Step in 0.02 s frames and reads the outcome through GameObject::Find
// and the mInstance pointers. The phases case drives the round through TestSession and TestPanels
// instead of the scene's own manager. The avatar case is a plain TEST without this fixture, so it
// repeats the setup and teardown itself.
class PrisonSceneTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        cb::Prefs::UseMemory();
        // Registration comes before any load, since a scene names its components by type and the
        // loader has to know them.
        RegisterSceneComponentsForTests();
    }
    // The world is emptied first, so that objects go away while the preferences are still open.
    void TearDown() override {
        world.Clear();
        cb::Prefs::Close();
    }
    cb::World world;
};

TEST_P(PrisonSceneTest, LoadsWithTheObjectsTheRoundLooksUp) {
    std::string error;
    // A failed load ends the case here with the loader's message, because the lookups below mean
    // nothing without a scene.
    ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
    EXPECT_EQ(world.sceneName(), GetParam());

    // These are full slash paths, so an object that was renamed or moved under another parent
    // counts as missing.
    const char* paths[] = {"StartRoof/Roof",
                           "startroom/Entrance",
                           "SpawnPosition/EntrancePosition",
                           "SpawnPosition/PositionDead",
                           "ExampleCharacter/LookObject/Main Camera",
                           "ExampleCharacter/LookObject/Main Camera/Weapon Camera/WeaponManager",
                           "ExampleCharacter/Capsule",
                           "PropBoxs/PropChestBox1/BeginLooking",
                           "PropBoxs/PropChestBox30/EndLooking",
                           "SpawnPosition/PropPosition/Position26",
                           "Areas/Water"};
    // EXPECT rather than ASSERT lets one run report all the missing paths together.
    for (const char* path : paths) EXPECT_NE(cb::GameObject::Find(path), nullptr) << path;
    // The paths come from ZTSpwan itself, so the scene is checked against the very strings and
    // counts the round code provides.
    for (int b = 0; b < ZTSpwan::SPAWANNUM; ++b)
        EXPECT_NE(cb::GameObject::Find(ZTSpwan::SpawnPositionPath(b)), nullptr) << b;
    for (int k = 0; k < ZTSpwan::BATTLEPOSITIONNUM; ++k)
        EXPECT_NE(cb::GameObject::Find(ZTSpwan::BattlePositionPath(k)), nullptr) << k;

    // Doors need at least 12 and may be more, while the escape count must be exactly 4.
    EXPECT_GE(cb::GameObject::FindGameObjectsWithTag("Door").size(), 12u);
    EXPECT_EQ(cb::GameObject::FindGameObjectsWithTag("Escape").size(), 4u);
    EXPECT_NE(cb::GameObject::FindWithTag("AnimaPoolHealthArea"), nullptr);
    EXPECT_NE(cb::GameObject::FindWithTag("BonfireDamageArea"), nullptr);
    EXPECT_NE(cb::GameObject::FindWithTag("EnvironmentSoundEffect"), nullptr);
    EXPECT_NE(cb::GameObject::FindWithTag("LookObject"), nullptr);

    cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_NE(player->GetComponent<ZTPlayer>(), nullptr);
    EXPECT_NE(player->GetComponent<ZTPlayerInfo>(), nullptr);
    // The singleton must be the component on this very object; a second ZTPlayer in the scene
    // could otherwise take its place unnoticed.
    EXPECT_EQ(ZTPlayer::mInstance, player->GetComponent<ZTPlayer>());
    EXPECT_EQ(ZTPlayer::mInstance->getWeaponType(), ZTHandheldStatus::Hand);
    // Both flashes are known to the player and start hidden.
    ASSERT_NE(ZTPlayer::mInstance->m_BloodScreenObj.get(), nullptr);
    // The pointers are asserted first because the next two lines dereference them.
    ASSERT_NE(ZTPlayer::mInstance->m_BloodAddScreenObj.get(), nullptr);
    EXPECT_FALSE(ZTPlayer::mInstance->m_BloodScreenObj->activeSelf());
    EXPECT_FALSE(ZTPlayer::mInstance->m_BloodAddScreenObj->activeSelf());
    ASSERT_NE(ZTGame::mInstance, nullptr);
    EXPECT_GE(ZTGame::mInstance->goDoors.size(), 12u);
    EXPECT_NE(ZTGame::mInstance->goEntranceDoor.get(), nullptr);

    // The portal starts out of reach; chest boxes start hidden.
    EXPECT_LT(cb::GameObject::Find("startroom/Entrance")->transform->position().y, -100.0f);
    // A hidden chest box is one whose collider is off; the reveal test below waits for this same
    // flag to turn on.
    auto* box = cb::GameObject::Find("PropBoxs/PropChestBox1")->GetComponent<cb::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());
    // Opening the roof means disabling this collider, so it has to exist from the start.
    EXPECT_NE(cb::GameObject::Find("StartRoof/Roof")->GetComponent<cb::BoxCollider>(), nullptr);
    EXPECT_NE(cb::GameObject::Find("Prison/YardFloor")->GetComponent<cb::MeshRenderer>(), nullptr);
}

TEST_P(PrisonSceneTest, ChestBoxesAreRevealedByTheClock) {
    ASSERT_TRUE(world.LoadSceneNow(GetParam()));
    // 260 frames of 0.02 s make 5.2 s. That is late enough for the first reveal and too early for
    // the second, which the two checks on the colliders rely on.
    for (int i = 0; i < 260; ++i) world.Step(0.02f);  // just past 5 s: the first reveal step
    auto* first = cb::GameObject::Find("PropBoxs/PropChestBox1")->GetComponent<cb::BoxCollider>();
    auto* second = cb::GameObject::Find("PropBoxs/PropChestBox8")->GetComponent<cb::BoxCollider>();
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    // A reveal also swaps two renderers along with the collider: BeginLooking becomes visible and
    // EndLooking disappears.
    auto* marker =
        cb::GameObject::Find("PropBoxs/PropChestBox1/BeginLooking")->GetComponent<cb::MeshRenderer>();
    auto* cover = cb::GameObject::Find("PropBoxs/PropChestBox1/EndLooking")->GetComponent<cb::MeshRenderer>();
    EXPECT_TRUE(marker->enabled());
    EXPECT_FALSE(cover->enabled());
    // Together with the 5.2 s above the clock now stands at 11.2 s.
    for (int i = 0; i < 300; ++i) world.Step(0.02f);  // 6 s more: box 8 is second
    EXPECT_TRUE(second->enabled());
}

// Every place a player is put on stands on solid floor within reach below, in the open: a spawn
// point inside a wall or over a hole would strand the player.
TEST_P(PrisonSceneTest, PlayersArePutOnFloorInTheOpen) {
    ASSERT_TRUE(world.LoadSceneNow(GetParam()));
    world.Step(0.02f);  // colliders enter the physics world
    // The two fixed places and the player's own starting point are checked along with the numbered
    // ones.
    std::vector<std::string> places = {"SpawnPosition/EntrancePosition", "SpawnPosition/PositionDead",
                                       "ExampleCharacter"};
    for (int b = 0; b < ZTSpwan::SPAWANNUM; ++b) places.push_back(ZTSpwan::SpawnPositionPath(b));
    for (int k = 0; k < ZTSpwan::BATTLEPOSITIONNUM; ++k) places.push_back(ZTSpwan::BattlePositionPath(k));
    for (const std::string& path : places) {
        cb::GameObject* at = cb::GameObject::Find(path);
        ASSERT_NE(at, nullptr) << path;
        const cb::Vector3 p = at->transform->position();
        cb::RaycastHit hit;
        // The ray reaches 3 units, further than the 1.6 allowed below. A floor 2 units down is
        // therefore still hit, and the failure can name the object instead of only saying that
        // there is no floor. Triggers are ignored because they cannot carry a player.
        ASSERT_TRUE(cb::Physics::Raycast(p, cb::Vector3::down(), hit, 3.0f, cb::Physics::DefaultRaycastLayers,
                                         cb::QueryTriggerInteraction::Ignore))
            << path << " has no floor below";
        EXPECT_LT(hit.distance, 1.6f) << path << " stands on " << hit.gameObject->path();
        // A flat floor has a normal with y = 1; 0.9 allows a slope of about 25 degrees, so a ray
        // that meets a steep face fails.
        EXPECT_GT(hit.normal.y, 0.9f) << path;
        // Nothing solid overhead within a body's height.
        EXPECT_FALSE(cb::Physics::Raycast(p, cb::Vector3::up(), 1.0f, cb::Physics::DefaultRaycastLayers,
                                          cb::QueryTriggerInteraction::Ignore))
            << path << " is under a ceiling";
    }
}

// The round's phases on the real scene: the portal comes within reach, the arena entry puts the
// player on a spawn point, the clock opens the roof, and the last survivor wins.
TEST_P(PrisonSceneTest, PhasesPlayOutOnTheScene) {
    ASSERT_TRUE(world.LoadSceneNow(GetParam()));
    // The stand-in session replaces the scene's manager, so the phases are set here alone.
    cb::Object::DestroyImmediate(cb::GameObject::Find("MultiplayerManager"));
    // The constructor puts this object into mInstance, so it is created after the scene's manager
    // is gone. Both objects are locals and die before the fixture's world, which is why the case
    // clears the world itself at its end.
    TestSession session;
    TestPanels panels;
    session.myPlayerObj = cb::GameObject::Find("ExampleCharacter");
    // The real component from the scene serves as the local record, while the other player is only
    // a plain record in the session.
    session.myPlayerInfo = session.myPlayerObj->GetComponent<ZTPlayerInfo>();
    session.myPlayerInfo->mId = "3";
    session.AddOther("4");
    world.Step(0.02f);

    // State 0 brings the portal up from below the map to its marked position within one frame.
    session.mEDoorOpenOrClose = 0;
    world.Step(0.02f);
    EXPECT_EQ(cb::GameObject::Find("startroom/Entrance")->transform->position(),
              cb::GameObject::Find("SpawnPosition/EntrancePosition")->transform->position());

    // State 1 is the arena entry. With the local id "3" and one other player "4", the expected
    // place is Position4.
    session.mEDoorOpenOrClose = 1;
    world.Step(0.02f);
    EXPECT_EQ(session.myPlayerObj->transform->position(),
              cb::GameObject::Find("SpawnPosition/Position4")->transform->position());

    // The rest time is counted back from the round's maximum, so 31 s have passed whatever the
    // length of the round. With a maximum of 900 the rest would be 869.
    session.mGameRoundTimeRest = ZTRoundSession::ZT_MAX_GAME_ROUND_TIME - 31.0f;
    world.Step(0.02f);
    EXPECT_FALSE(cb::GameObject::Find("StartRoof/Roof")->GetComponent<cb::BoxCollider>()->enabled());

    // A dead record drops out of the session's live list, which leaves the local player as the
    // only one alive. The loser carries 1, and the winner is expected to get 0.
    session.others[0].mStatus = ZTSurvivalStatus::Dead;
    session.others[0].mWinOrLose = 1;
    world.Step(0.02f);
    EXPECT_EQ(session.myPlayerInfo->mWinOrLose, 0);
    session.mAllIsGameEnd = true;
    // The game over event is not expected at once: 240 frames give it 4.8 s. Comparing the whole
    // list also proves that it came exactly once, with the winner's tag 0.
    for (int i = 0; i < 240; ++i) world.Step(0.02f);
    EXPECT_EQ(panels.gameOverEvents, std::vector<int>{0});
    // The scene's objects must go while session and panels still exist; TearDown would run only
    // after both locals are destroyed.
    world.Clear();
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonSceneTest, ::testing::Values("ZTScene1_1", "ZTScene2_1", "ZTScene1"));

// Both avatar templates are instantiated in an empty world, with no scene loaded.
TEST(AvatarTemplates, CarryTheTeamNameAndTheChildrenTheRulesName) {
    cb::Prefs::UseMemory();
    RegisterSceneComponentsForTests();
    cb::World world;
    for (const char* name : {"ZTRobberAvatar", "ZTCopAvatar"}) {
        std::string error;
        cb::Prefab prefab = cb::Prefab::Load(name, &error);
        ASSERT_TRUE(prefab) << error;
        cb::GameObject* a = cb::Object::Instantiate(prefab, {0, 0, 0}, cb::Quaternion::identity());
        ASSERT_NE(a, nullptr);
        // The conversion to std::string makes this compare the text; two const char pointers would
        // compare addresses.
        const bool robber = std::string(name) == "ZTRobberAvatar";
        // Searching for the word instead of comparing the full name leaves room for a suffix on
        // the instance's name.
        EXPECT_NE(a->name.find(robber ? "Robber" : "Cop"), std::string::npos) << a->name;
        if (robber)
            EXPECT_NE(a->GetComponent<ZTRobber>(), nullptr);
        else
            EXPECT_NE(a->GetComponent<ZTCop>(), nullptr);
        // These paths are relative to the avatar, so children of the other instance in the same
        // world cannot satisfy them.
        for (const char* child : {"Audio/EnemyDieAudio", "FollowCamera", "BloodBar", "BloodBar/blood",
                                  "BloodBar/Name", "BloodBar/TeamLogo", "Capsule/handother/handright"})
            EXPECT_NE(a->transform->Find(child), nullptr) << name << " " << child;
    }
    world.Clear();
    cb::Prefs::Close();
}

}  // namespace
