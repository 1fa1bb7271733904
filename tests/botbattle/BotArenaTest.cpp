// The shipped free-run arenas with their navigation: every place a bot or the soldier is sent to is
// reachable, walking bots keep out of walls and inside the yard, pick-ups drop on their clock and
// refill once, the minimap follows, the soldier turns by swipe, and a whole battle ends with its
// kill records stored.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "botbattle/BloodBarSingle.h"
#include "botbattle/BotBattleRegistration.h"
#include "botbattle/BotWalker.h"
#include "botbattle/FreeRunGun.h"
#include "botbattle/Game.h"
#include "botbattle/MiniMap.h"
#include "botbattle/NPC.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "controls/ControlsRegistration.h"
#include "controls/Sliderotate.h"
#include "frontend/HudRegistration.h"
#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"

namespace {

// A shipped free-run arena loaded into a fresh world, stepped with a fixed delta.
class BotArenaTest : public ArenaFixture {
  protected:
    // The first '#' in the path becomes 1 to count, so "SpawnPoints/Spawn_#" with 5 looks up
    // Spawn_1 to Spawn_5. The path must hold a '#', or the replace throws. A place that is not
    // found fails the test but is skipped, so the result can be shorter than count.
    static std::vector<cb::Vector3> Points(const std::string& path, int count) {
        std::vector<cb::Vector3> out;
        for (int i = 1; i <= count; ++i) {
            std::string name = path;
            name.replace(name.find('#'), 1, std::to_string(i));
            cb::GameObject* go = cb::GameObject::Find(name);
            EXPECT_NE(go, nullptr) << name;
            if (go) out.push_back(go->transform->position());
        }
        return out;
    }
    // Enemies come first, then friends. The dead are left out because a body stays in the scene
    // for a while after its death. The pointers hold only until a step destroys a bot, so callers
    // fetch a fresh list on each frame.
    static std::vector<enemyLogic*> LiveBots() {
        std::vector<enemyLogic*> bots;
        for (const char* tag : {"EnemyTag", "FriendTag"})
            for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag(tag))
                if (auto* bot = go->GetComponent<enemyLogic>(); bot && !bot->bDead) bots.push_back(bot);
        return bots;
    }
    // Counts crates whose direct parent is a spawned box, adding 0 or 1 per renderer. The parent
    // is tested before its name is read because a renderer on a root object has none.
    static int Drops() {
        int n = 0;
        for (const cb::MeshRenderer* r : cb::World::Current().FindObjectsOfType<cb::MeshRenderer>())
            n += r->gameObject->name == "Crate" && r->transform->parent() &&
                 r->transform->parent()->gameObject->name == "PropBulletBox(Clone)";
        return n;
    }
    // The argument is a point on the world's clock, not a duration, and a time already past steps
    // nothing. The small tolerance keeps rounding in the summed 0.02 s deltas from costing one
    // frame too many.
    void StepUntil(float seconds) {
        while (cb::Time::time() < seconds - 1e-4f) Step();
    }
};

// The parameter is the scene name, so one test body runs once for each arena listed in the
// instantiation below.
class ArenaPlaces : public BotArenaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArenaPlaces, EveryDestinationIsReachableFromEverySpawn) {
    Load(GetParam());
    cb::NavMeshSurface* surface = cb::NavMeshSurface::Active();
    ASSERT_NE(surface, nullptr);
    cb::NavMesh* mesh = surface->mesh();
    ASSERT_NE(mesh, nullptr);
    // The full yard would be 3600 square units, so the bound leaves room for about 1100 taken up
    // by walls and margins.
    EXPECT_GT(mesh->walkableArea(), 2500.0f) << "most of the 60 x 60 yard";
    // The bots' places serve both as starts and as destinations, which gives 5 + 8 = 13 starts and
    // 8 + 4 + 8 = 20 destinations.
    std::vector<cb::Vector3> from = Points("SpawnPoints/Spawn_#", 5);
    const auto bots = Points("EnemyPositionBloodMap/EnemyPosition#", 8);
    from.insert(from.end(), bots.begin(), bots.end());
    std::vector<cb::Vector3> to = Points("EscapePositionBloodMap/EscapePosition#", 8);
    const auto drops = Points("PropBullet/#/PropBulletPosition", 4);
    to.insert(to.end(), drops.begin(), drops.end());
    to.insert(to.end(), bots.begin(), bots.end());
    cb::Vector3 onMesh;
    // A place more than 0.3 off the mesh is reported here by its index, which tells a badly placed
    // point apart from a broken route in the pair check below.
    for (size_t i = 0; i < from.size(); ++i)
        EXPECT_TRUE(mesh->SamplePosition(from[i], 0.3f, onMesh)) << "place " << i << " is clear of walls";
    for (size_t j = 0; j < to.size(); ++j)
        EXPECT_TRUE(mesh->SamplePosition(to[j], 0.3f, onMesh)) << "destination " << j << " is clear of walls";
    // Checks 13 x 20 = 260 ordered pairs. The index in a failure counts through the joined lists:
    // place 5 is EnemyPosition1, and destination 8 is the first drop place.
    for (size_t i = 0; i < from.size(); ++i)
        for (size_t j = 0; j < to.size(); ++j)
            EXPECT_TRUE(mesh->IsReachable(from[i], to[j])) << "from place " << i << " to place " << j;
}

// A further arena needs only its scene name here, provided it has the same named places in the
// same numbers.
INSTANTIATE_TEST_SUITE_P(FreeRunScenes, ArenaPlaces, ::testing::Values("FreeRun", "FreeRun2"));

TEST_F(BotArenaTest, TeamBattleBotsNeverEnterAWallNorLeaveTheYard) {
    Load("FreeRun2");
    std::vector<const cb::BoxCollider*> walls;
    // The ground carries one of the wall tags too, but the bots stand over it, so its box would
    // count them as inside at once.
    for (const char* tag : {"City", "City2"})
        for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag(tag))
            if (go->name != "Ground") walls.push_back(go->GetComponent<cb::BoxCollider>());
    // Without this bound a renamed tag would leave the list empty and the wall check below would
    // pass without testing anything.
    ASSERT_GE(walls.size(), 15u);
    float walkedMost = 0.0f;
    // 1500 frames of 0.02 s are 30 s of battle.
    for (int frame = 0; frame < 1500; ++frame) {
        Step();
        for (enemyLogic* bot : LiveBots()) {
            const cb::Vector3 p = bot->transform->position();
            ASSERT_GT(p.y, -0.2f) << bot->gameObject->name << " fell at frame " << frame;
            // The yard reaches 30 units from its centre on either axis; 0.6 is slack.
            ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), 30.6f) << "left the yard at frame " << frame;
            for (const cb::BoxCollider* wall : walls) {
                const cb::Bounds b = wall->bounds();
                // The test is made in plan only, with height ignored. The box is widened by 0.3 on
                // its sides, so a bot whose centre is 0.2 from a wall's face already counts as
                // inside.
                const bool inside = std::abs(p.x - b.center.x) < b.extents.x + 0.3f &&
                                    std::abs(p.z - b.center.z) < b.extents.z + 0.3f;
                ASSERT_FALSE(inside) << bot->gameObject->name << " inside " << wall->gameObject->name
                                     << " at frame " << frame;
            }
            // Latches at 1 once a bot has walked. It guards against a run in which the bots keep
            // out of the walls merely by standing still.
            walkedMost = std::max(walkedMost, bot->GetComponent<BotWalker>()->walking() ? 1.0f : walkedMost);
        }
    }
    EXPECT_EQ(walkedMost, 1.0f) << "bots walked";
    EXPECT_GT(Game::mInstance->WeKillEnemyNumInTeamMode + Game::mInstance->EnemyKillWeNumInTeamMode, 0)
        << "they found each other and fought";
}

TEST_F(BotArenaTest, PickupsDropEveryFifteenSecondsLastThirtyAndRefillOnce) {
    Load("FreeRun");
    Game::mInstance->PauseState = true;  // the bots wait; the drops do not
    StepUntil(14.9f);
    EXPECT_EQ(Drops(), 0);
    StepUntil(15.05f);
    ASSERT_EQ(Drops(), 1);
    cb::GameObject* first = cb::GameObject::Find("PropBulletBox(Clone)");
    ASSERT_NE(first, nullptr);
    // The reference turns false when the object is destroyed, whereas the plain pointer would
    // dangle after the box's 30 s.
    cb::Ref<cb::GameObject> firstRef = first;
    bool atAPlace = false;
    // The box must lie on one of the four places; which one is drawn at random does not matter.
    for (const cb::Vector3& place : Points("PropBullet/#/PropBulletPosition", 4))
        atAPlace |= cb::Vector3::Distance(place, first->transform->position()) < 1e-3f;
    EXPECT_TRUE(atAPlace);
    StepUntil(30.05f);
    EXPECT_EQ(Drops(), 2);
    StepUntil(44.9f);
    EXPECT_TRUE(firstRef) << "a drop lasts 30 s";
    StepUntil(45.1f);
    EXPECT_FALSE(firstRef) << "and then it is gone";
    // Drops fall at 15, 30 and 45 s. The first goes at 45 s, leaving those of 30 and 45.
    EXPECT_EQ(Drops(), 2) << "the third came as the first went";

    auto* gun = cb::GameObject::Find("Gun")->GetComponent<FreeRunGun>();
    // An almost empty gun with no reserve makes the refill visible in the text, which shows the
    // magazine and then the reserve.
    gun->rounds = 2;
    gun->reserve = 0;
    // Two boxes lie in the arena now and either will do, since only the fall in the count from 2
    // to 1 is checked.
    cb::GameObject* drop = cb::GameObject::Find("PropBulletBox(Clone)");
    cb::GameObject* soldier = PlayerLogic::mInstance->gameObject;
    soldier->transform->SetPosition(drop->transform->position() + cb::Vector3{0, 0.5f, 0});
    // Hands the soldier's new position to the colliders before the next step, because the move was
    // written straight to the transform.
    cb::Physics::SyncTransforms();
    Step(3);
    EXPECT_EQ(gun->MagazineText(), "7 | 35") << "walking into it fills the gun";
    EXPECT_EQ(Drops(), 1) << "the taken one is gone";
    // Lowering the rounds by hand exposes a second refill: within ten more frames it would lift
    // them off 1 again.
    gun->rounds = 1;
    Step(10);
    EXPECT_EQ(gun->rounds, 1) << "once";
}

TEST_F(BotArenaTest, AnArenaEnteredLateDropsOnItsFirstFrame) {
    std::string error;
    // An empty scene lets the clock run past the first 15 s before the arena exists. Loading a
    // scene does not set the clock back.
    ASSERT_TRUE(world.LoadSceneText(R"({"scene": "Waiting", "objects": []})", "Waiting", &error)) << error;
    StepUntil(16.0f);
    Load("FreeRun");
    Game::mInstance->PauseState = true;
    Step();
    EXPECT_EQ(Drops(), 1);
    // The next 15 s count from the late drop, not from multiples of 15: at 30.8 s there is still
    // one box, and at 31.1 s there are two. A fixed schedule would have dropped another at 30 s.
    StepUntil(16.0f + 14.8f);
    EXPECT_EQ(Drops(), 1);
    StepUntil(16.0f + 15.1f);
    EXPECT_EQ(Drops(), 2);
}

TEST_F(BotArenaTest, TheMinimapSitsInACornerAndFollowsTheSoldier) {
    Load("FreeRun");
    Game::mInstance->PauseState = true;
    Step();
    cb::GameObject* mapObject = cb::GameObject::Find("MiniMapCamera");
    ASSERT_NE(mapObject, nullptr);
    auto* map = mapObject->GetComponent<MiniMap>();
    auto* lens = mapObject->GetComponent<cb::Camera>();
    // The rectangle is in shares of the screen with y counted from the bottom, so a right edge
    // below 0.5 and a y above 0.5 mean the top left quarter.
    EXPECT_LT(lens->rect.x + lens->rect.width, 0.5f);
    EXPECT_GT(lens->rect.y, 0.5f) << "top left";
    EXPECT_GT(lens->depth, cb::Camera::main()->depth) << "drawn over the main view";
    cb::Transform* soldier = PlayerLogic::mInstance->transform;
    soldier->SetPosition({5, 1.1f, -20});
    // At a yaw of 90 the soldier faces +x. Behind him is therefore a smaller x with z unchanged,
    // which the expected camera position below uses.
    soldier->SetRotation(cb::Quaternion::Euler(0, 90, 0));
    // The 400 frames, or 8 s, give the camera time to settle before its position is compared.
    Step(400);
    const cb::Vector3 cam = mapObject->transform->position();
    EXPECT_NEAR(mapObject->transform->eulerAngles().y, 90.0f, 1.0f);
    EXPECT_NEAR(cam.x, 5.0f - map->walkDistance, 0.3f) << "behind the soldier";
    EXPECT_NEAR(cam.z, -20.0f, 0.3f);
    EXPECT_NEAR(cam.y, 1.1f + map->height, 0.3f) << "above";
    // In viewport coordinates (0.5, 0.5) is the middle of the minimap's own picture, so this
    // checks the camera's tilt as well as its place.
    const cb::Vector3 seen = lens->WorldToViewportPoint(soldier->position());
    EXPECT_NEAR(seen.x, 0.5f, 0.02f) << "looking at the soldier";
    EXPECT_NEAR(seen.y, 0.5f, 0.02f);
}

TEST_F(BotArenaTest, AMinimapWithoutATargetWarnsOnceAndStays) {
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so the previous one has to be put back before this test
    // returns.
    auto previous = cb::Log::SetSink([&](cb::LogLevel level, std::string_view line) {
        if (level == cb::LogLevel::Warning) warnings.emplace_back(line);
    });
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(R"({"scene": "Map", "objects": [
        {"name": "Map", "position": [1, 2, 3], "components": [{"type": "Camera"}, {"type": "MiniMap"}]}]})",
                                    "Map", &error))
        << error;
    Step(10);
    cb::Log::SetSink(previous);
    // Comparing the whole list checks both the text and the count: ten frames may give one
    // warning, and no other warning may appear.
    EXPECT_EQ(warnings, std::vector<std::string>{"We do not have a target for the camera"});
    EXPECT_EQ(cb::GameObject::Find("Map")->transform->position(), (cb::Vector3{1, 2, 3}));
}

TEST_F(BotArenaTest, TheSoldierTurnsAndAimsBySwipe) {
    Load("FreeRun");
    Game::mInstance->PauseState = true;
    Step();
    cb::Transform* soldier = PlayerLogic::mInstance->transform;
    cb::Transform* look = cb::GameObject::Find("ExampleCharacter/LookObject")->transform;
    const float yaw = soldier->eulerAngles().y;
    // On the 1280 wide screen x = 900 lies in the right half, which turns the soldier. The second
    // swipe below starts at 200, in the left half.
    cb::Input::BeginTouch(1, {900, 360});
    Step();
    // Ten moves of 12 and 4 pixels, one per frame, add up to 120 to the right and 40 upward.
    for (int i = 1; i <= 10; ++i) {
        cb::Input::MoveTouch(1, {900.0f + 12.0f * i, 360.0f + 4.0f * i});
        Step();
    }
    cb::Input::EndTouch(1);
    Step();
    // DeltaAngle takes the short way round, so a turn from 350 to 10 degrees counts as 20 and not
    // as -340.
    EXPECT_GT(cb::Mathf::DeltaAngle(yaw, soldier->eulerAngles().y), 20.0f)
        << "a swipe to the right turns right";
    // Euler angles are read back as 0 to 360, and looking up is a negative pitch: 10 degrees up
    // reads as 350, which DeltaAngle turns into -10.
    EXPECT_GT(cb::Mathf::DeltaAngle(0.0f, look->localEulerAngles().x), -35.5f);
    EXPECT_LT(cb::Mathf::DeltaAngle(0.0f, look->localEulerAngles().x), -1.0f) << "and an upward one looks up";

    const float turned = soldier->eulerAngles().y;
    cb::Input::BeginTouch(2, {200, 360});
    for (int i = 1; i <= 5; ++i) {
        cb::Input::MoveTouch(2, {200.0f + 12.0f * i, 360.0f});
        Step();
    }
    cb::Input::EndTouch(2);
    Step();
    EXPECT_NEAR(soldier->eulerAngles().y, turned, 1e-3f) << "the joystick side of the screen does not turn";
}

// A soldier who stands at his spawn, turns to the nearest enemy and holds the fire button; the
// battle goes on until his last life is gone.
TEST_F(BotArenaTest, AWholeKillBattleEndsWithItsKillRecordsStored) {
    Load("FreeRun");
    cb::GameObject::Create("UIMenuDirector")->AddComponent<UIMenuDirector>();
    cb::GameObject::Create("UIMenuDirectorExt")->AddComponent<UIMenuDirectorExt>();
    int gameOvers = 0;
    // The event is static and outlives this test, while the handler refers to a local counter. It
    // must be unsubscribed before the test returns.
    const auto id = UIMenuDirector::OnGameOver.Subscribe([&] { ++gameOvers; });
    Step();
    cb::Physics::SyncTransforms();
    auto* menuCam = cb::GameObject::Find("InGameMenu/Camera")->GetComponent<cb::Camera>();
    // The touch needs screen pixels, so the button's place is projected through the menu's own
    // camera and not the main one.
    const cb::Vector3 button =
        menuCam->WorldToScreenPoint(cb::GameObject::Find("FireButton")->transform->position());
    // The finger goes down once and is lifted only after the loop, so the fire button stays held
    // for the whole battle.
    cb::Input::BeginTouch(1, {button.x, button.y});
    PlayerLogic* soldier = PlayerLogic::mInstance;
    auto* look = soldier->GetComponent<Sliderotate>();
    cb::Transform* eye = cb::GameObject::Find("ExampleCharacter/LookObject/Main Camera")->transform;
    int frame = 0;
    // The bound of 15000 frames, 300 s of play, turns a battle that does not end into a failure
    // instead of a hang.
    for (; frame < 15000 && gameOvers == 0; ++frame) {
        // Chosen anew on each frame, because bots die and move between steps. With no live bot the
        // soldier keeps his last aim.
        enemyLogic* nearest = nullptr;
        for (enemyLogic* bot : LiveBots())
            if (!nearest || cb::Vector3::Distance(bot->transform->position(), eye->position()) <
                                cb::Vector3::Distance(nearest->transform->position(), eye->position()))
                nearest = bot;
        if (nearest) {
            // The aim is split in two: the body takes the yaw from the flat direction, and the
            // look takes the pitch. A target 3 above the eye and 4 away gives atan2(3, 4), about
            // 36.9 degrees.
            const cb::Vector3 to = nearest->transform->Find("TargetPosition")->position() - eye->position();
            soldier->transform->SetRotation(cb::Quaternion::LookRotation({to.x, 0.0f, to.z}));
            look->rotationY = std::atan2(to.y, std::hypot(to.x, to.z)) * cb::Mathf::Rad2Deg;
        }
        Step();
    }
    cb::Input::EndTouch(1);
    UIMenuDirector::OnGameOver.Unsubscribe(id);
    ASSERT_EQ(gameOvers, 1) << "after " << frame << " frames";
    EXPECT_EQ(soldier->deadNum, 11);
    // Read before the reload below, which destroys this Game.
    const int kills = Game::mInstance->IKillEnemyNum;
    EXPECT_GT(kills, 0) << "the soldier shot some of them";
    Load("FreeRun");  // leaving the battle stores its records
    // The settings started empty, so after a single battle the total and the best round both equal
    // its kills.
    EXPECT_EQ(cb::Prefs::GetInt("KillModeTotalKilling"), kills);
    EXPECT_EQ(cb::Prefs::GetInt("KillModeSingleRoundKilling"), kills);
}

TEST_F(BotArenaTest, LeavingTheArenaEmptiesTheAssetCaches) {
    Load("FreeRun");
    Step();
    // Asking for the clip loads it, so the count below is above zero and its later fall to zero
    // means something.
    ASSERT_NE(cb::AudioClips::Get("footstep"), nullptr)
        << "the soldier's footstep, as a played sound loads it";
    EXPECT_GT(cb::AudioClips::loadedCount(), 0u);
    // A clip known only to the cache: once the cache is emptied there is no file to reload it from.
    auto made = std::make_shared<cb::AnimationClip>();
    made->name = "CacheProbe";
    cb::AnimationClips::Add(made);
    ASSERT_NE(cb::AnimationClips::Get("CacheProbe"), nullptr);
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(R"({"scene": "Empty", "objects": []})", "Empty", &error)) << error;
    EXPECT_EQ(cb::AudioClips::loadedCount(), 0u);
    EXPECT_EQ(cb::AnimationClips::Get("CacheProbe"), nullptr);
}

TEST_F(BotArenaTest, ABotsNameTagAndHealthBarFaceTheSoldierOverItsHead) {
    // The system is added before the arena loads, and its last frame is read below to see which
    // names were drawn.
    auto& renderer = world.AddSystem<cb::RenderSystem>();
    Load("FreeRun");
    Game::mInstance->PauseState = true;
    Step();
    cb::Transform* soldier = PlayerLogic::mInstance->transform;
    // From z = -20 and facing +z, the soldier has the bot 10 ahead and 4 to his right, within his
    // view.
    soldier->SetPosition({0, 1.1f, -20});
    soldier->SetRotation(cb::Quaternion::identity());
    // The bot's yaw of 90 differs from the direction to the soldier, so a tag that merely kept its
    // body's heading would fail the check below.
    cb::GameObject* bot =
        cb::Object::Instantiate(cb::Prefab::Load("Enemy2"), {4, 0, -10}, cb::Quaternion::Euler(0, 90, 0));
    Step(3);
    auto* tag = bot->GetComponentInChildren<NPC>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->name, "Scout");
    EXPECT_NEAR(tag->npcHeight, 1.8f, 0.05f) << "the character's height";
    // The height is dropped before comparing, as the tag turns only about the vertical. A dot
    // product above 0.999 allows about 2.6 degrees.
    const cb::Vector3 toSoldier = (soldier->position() - tag->transform->position());
    EXPECT_GT(
        cb::Vector3::Dot(tag->transform->forward(), cb::Vector3{toSoldier.x, 0, toSoldier.z}.normalized()),
        0.999f);
    EXPECT_NEAR(bot->transform->eulerAngles().y, 90.0f, 1e-3f)
        << "the bot's own body is not turned by its tag";

    // The health is the bar's: the tag draws the name alone, above the bar.
    auto* bar = bot->GetComponentInChildren<BloodBarSingle>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->myEnemyLogic.get(), bot->GetComponent<enemyLogic>());
    cb::Transform* fill = bar->transform->Find("Blood");
    ASSERT_NE(fill, nullptr);
    // The hits add up on one bot: 100 stays 100, 30 leaves 70, and the last 100 exceeds what is
    // left. The bar must then read 0 and not a negative share.
    struct Case {
        int damage;
        float share;
    } const cases[] = {{0, 1.0f}, {30, 0.7f}, {100, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        bot->GetComponent<enemyLogic>()->decreaseBlood(c.damage);
        Step();
        EXPECT_NEAR(fill->localScale().x, c.share, 1e-5f);
        // Scaling shrinks the fill about its middle, so it is moved left by half of the loss. At a
        // share of 0.7 a fill one unit wide sits at -0.15 and spans -0.5 to 0.2, with its left end
        // in place.
        EXPECT_NEAR(fill->localPosition().x, (1.0f - c.share) * -0.5f, 1e-5f)
            << "shrinks toward its left end";
        if (c.damage == 30) {
            // Points into the renderer's last frame, so it is to be used before the next step
            // draws another.
            const cb::DrawItem2D* name = nullptr;
            for (const cb::DrawItem2D& item : renderer.lastFrame().gui.items()) {
                EXPECT_EQ(item.name.rfind("npc_blood", 0), std::string::npos) << "no second bar";
                if (item.kind == cb::DrawItem2D::Kind::Text && item.name == "Scout") name = &item;
            }
            ASSERT_NE(name, nullptr);
            // Screen points count y from the bottom and drawn rectangles from the top, hence 720
            // minus y. The name's lower edge has to lie above the bar.
            const cb::Vector3 top = cb::Camera::main()->WorldToScreenPoint(bar->transform->position());
            EXPECT_LT(name->rect.y + name->rect.height, 720.0f - top.y) << "the name above the bar";
        }
    }
    // The bar turns to the soldier's view: its forward axis points at the look pivot.
    const cb::Vector3 toLook =
        cb::GameObject::FindWithTag("LookObject")->transform->position() - bar->transform->position();
    EXPECT_GT(cb::Vector3::Dot(bar->transform->forward(), toLook.normalized()), 0.999f);

    // Half a turn puts the bot behind the camera, where a projection without a depth check could
    // still give a point on the screen.
    soldier->SetRotation(cb::Quaternion::Euler(0, 180, 0));
    Step();
    for (const cb::DrawItem2D& item : renderer.lastFrame().gui.items())
        EXPECT_NE(item.name, "Scout") << "nothing drawn for a bot behind the camera";
}

}  // namespace
