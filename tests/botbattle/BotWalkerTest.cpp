// Bots on a navigation mesh in a small yard: round a wall to the soldier without crossing it,
// flight to a hide point they can reach, the walk clip only while walking, and a body that stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "botbattle/BotBattleRegistration.h"
#include "botbattle/BotWalker.h"
#include "botbattle/enemyLogic.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"

namespace {

// Fifty steps make one simulated second, so the frame limits in the tests below are times: 1500
// frames are 30 seconds, 600 are 12.
constexpr float kDt = 0.02f;

// An upright box seen from above. Height is ignored, so a bot lifted over the wall would still
// count as inside it.
struct Footprint {
    cb::Vector3 centre, size;
    // The capsule's radius less the controller's skin: a bot centre closer than this is inside.
    bool Contains(cb::Vector3 p, float margin = 0.35f) const {
        // Both axes must overlap. For the wall, 14 by 1 at the origin, a point is inside when |x|
        // < 7.35 and |z| < 0.85, so a bot that rests against the south face at about z = -0.85 is
        // still outside.
        return std::abs(p.x - centre.x) < size.x * 0.5f + margin &&
               std::abs(p.z - centre.z) < size.z * 0.5f + margin;
    }
};

// A yard 30 x 30 with a wall across it between the bot (south) and the soldier (north).
class BotWalkerTest : public ::testing::Test {
  protected:
    cb::World world;
    // The collider is built from these same numbers, so the check and the obstacle cannot drift
    // apart. The wall covers x from -7 to 7 and leaves 8 units open at each end of the yard.
    const Footprint wall{{0, 1.5f, 0}, {14, 3, 1}};
    cb::GameObject* soldier = nullptr;

    // The component types are registered before any object is created or the enemy template is
    // loaded. The fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        cb::RegisterPhysicsComponents();
        cb::RegisterRenderComponents();
        cb::RegisterUiTypes();
        cb::RegisterAudioTypes();
        cb::RegisterAnimTypes();
        RegisterBotBattleComponents();
        cb::Random::InitState(11);
        // One unit thick and centred at -0.5, so the walking surface lies at y = 0. The height
        // checks in the tests count from there.
        Block("Ground", {0, -0.5f, 0}, {30, 1, 30});
        Block("Wall", wall.centre, wall.size);
        soldier = cb::GameObject::Create("ExampleCharacter");
        soldier->tag = "Player";
        soldier->transform->SetPosition({0, 1.1f, 8});
        soldier->AddComponent<cb::CharacterController>()->height = 1.8f;
        cb::GameObject* aim = cb::GameObject::Create("PlayerPosition");
        aim->transform->SetParent(soldier->transform, false);
        aim->transform->SetLocalPosition({0, 0.5f, 0});
    }
    // The objects go first and the cached templates after them, so the next test starts with an
    // empty world and loads its templates anew.
    void TearDown() override {
        world.Clear();
        cb::Prefab::ClearCache();
    }
    // The size goes in as the object's scale and the collider keeps its own default, so a
    // footprint matches its block only while that default is a unit box.
    cb::GameObject* Block(const std::string& name, cb::Vector3 at, cb::Vector3 size) {
        cb::GameObject* go = cb::GameObject::Create(name);
        go->tag = "City";
        go->transform->SetPosition(at);
        go->transform->SetLocalScale(size);
        go->AddComponent<cb::BoxCollider>();
        return go;
    }
    // Not part of SetUp, because one test needs a yard without a mesh. Blocks added after this
    // call but before the first step must still count as obstacles: the flight test builds its
    // room that way.
    void AddNavigation() { cb::GameObject::Create("Navigation")->AddComponent<cb::NavMeshSurface>(); }
    // The shipped enemy template with its bullets taken away: these tests are about walking.
    enemyLogic* Bot(cb::Vector3 at) {
        cb::GameObject* bot =
            cb::Object::Instantiate(cb::Prefab::Load("Enemy1"), at, cb::Quaternion::identity());
        auto* logic = bot->GetComponent<enemyLogic>();
        logic->bullet = cb::Prefab();
        return logic;
    }
    void Step() { world.Step(kDt); }
    // Finds the clip's state by child and clip name with no null checks, so renaming either in the
    // template crashes the tests that use it.
    static cb::AnimationState* Walk(enemyLogic* bot) {
        return bot->transform->Find("EnemyAnimation")
            ->gameObject->GetComponent<cb::Animation>()
            ->GetState("walkway");
    }
};

// Steps until the bot has walked and then stands north of the wall's south face, checking every
// frame on the way. The final checks tell a real detour from a bot that merely stopped somewhere.
TEST_F(BotWalkerTest, ABotWalksRoundTheWallToTheSoldierAndNeverThroughIt) {
    AddNavigation();
    enemyLogic* bot = Bot({0, 0, -8});
    auto* legs = bot->GetComponent<BotWalker>();
    bool walked = false, stoppedToShoot = false;
    float widest = 0.0f;
    for (int frame = 0; frame < 1500 && !stoppedToShoot; ++frame) {
        Step();
        const cb::Vector3 p = bot->transform->position();
        ASSERT_FALSE(wall.Contains(p)) << "inside the wall at frame " << frame << ": " << p.x << ", " << p.z;
        ASSERT_GT(p.y, -0.2f) << "fell through the floor";
        widest = std::max(widest, std::abs(p.x));
        walked |= legs->walking();
        // A bot also stands still before its first path and may pause on the south side. Requiring
        // an earlier walk and z above -0.5 keeps either from ending the loop too soon.
        stoppedToShoot = walked && !legs->walking() && p.z > -0.5f;
    }
    EXPECT_TRUE(stoppedToShoot) << "it reached a place with a clear shot and stood";
    EXPECT_GT(widest, wall.size.x * 0.5f) << "the way round passes the end of the wall";
    EXPECT_LT(cb::Vector3::Distance(bot->transform->position(), soldier->transform->position()),
              legs->engageDistance);
    // At least one path was asked for, so the detour did not come from sliding along the wall
    // alone.
    EXPECT_GT(legs->pathQueries(), 0);
}

// With no mesh to lead it round, only the collider keeps the bot out. From z = -8 it has about 7
// units to cover before it touches the wall, and 12 seconds to do it.
TEST_F(BotWalkerTest, WithoutAMeshTheWallStillStopsTheBot) {
    enemyLogic* bot = Bot({0, 0, -8});
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        ASSERT_FALSE(wall.Contains(bot->transform->position())) << "frame " << frame;
    }
    EXPECT_LT(bot->transform->position().z, -0.5f) << "straight at the soldier it stays on its side";
    EXPECT_GT(bot->transform->position().z, -2.0f) << "pressed against the wall";
}

TEST_F(BotWalkerTest, AFleeingBotRunsToAHidePointItCanReachAndStaysThere) {
    AddNavigation();
    // Seven hide points inside a closed box room, one out in the open yard.
    Block("RoomN", {-10, 1.5f, 13}, {8, 3, 0.5f});
    // The four walls meet at their corners: x runs from -14 to -6 and z from 7 to 13. That closes
    // the room round the points at (-10, 10).
    Block("RoomS", {-10, 1.5f, 7}, {8, 3, 0.5f});
    Block("RoomW", {-14, 1.5f, 10}, {0.5f, 3, 6});
    Block("RoomE", {-6, 1.5f, 10}, {0.5f, 3, 6});
    cb::GameObject* points = cb::GameObject::Create("EscapePositionBloodMap");
    for (int i = 1; i <= 8; ++i) {
        cb::GameObject* p = cb::GameObject::Create("EscapePosition" + std::to_string(i));
        p->transform->SetParent(points->transform, false);
        // The parent is set first and the world position after it, so the points land on these
        // yard coordinates. Only number 5 is outside the room.
        p->transform->SetPosition(i == 5 ? cb::Vector3{10, 0.5f, -10} : cb::Vector3{-10, 0.5f, 10});
    }
    // Whatever number is drawn, the bot ends up with the one point it can get to.
    for (int seed = 1; seed <= 6; ++seed) {
        cb::Random::InitState(static_cast<std::uint32_t>(seed));
        // A new bot for each seed, because the hide point is picked once damage starts the flight.
        // The step before the damage lets the bot start up, and the one after it lets it settle on
        // a target.
        enemyLogic* bot = Bot({0, 0, -8});
        Step();
        bot->ReceiveDamage(20);
        ASSERT_TRUE(bot->bEscape) << "80 is in the flight band";
        Step();
        ASSERT_TRUE(bot->target);
        EXPECT_EQ(bot->target->gameObject->name, "EscapePosition5") << "seed " << seed;
        // Removed at once, so the next bot does not appear inside this one's collider at the same
        // spot.
        cb::Object::DestroyImmediate(bot->gameObject);
    }
    enemyLogic* bot = Bot({0, 0, -8});
    Step();
    bot->ReceiveDamage(20);
    auto* legs = bot->GetComponent<BotWalker>();
    int frame = 0;
    // The tolerance is 0.1 wider than the bot's own arrival distance, so the loop can end while it
    // is still taking its last steps. The 50 steps further down give it a second to stop.
    while (frame < 800 &&
           cb::Vector3::Distance(bot->transform->position(), {10, 0, -10}) > legs->arriveDistance + 0.1f) {
        Step();
        ++frame;
    }
    ASSERT_LT(frame, 800) << "it got there";
    cb::AnimationState* walk = Walk(bot);
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_FALSE(legs->walking()) << "hidden, it stays";
    EXPECT_EQ(walk->speed, 0.0f) << "the walk clip is held while it stands";
    EXPECT_LT(cb::Vector3::Distance(bot->transform->position(), {10, 0, -10}), legs->arriveDistance + 0.1f);
}

TEST_F(BotWalkerTest, TheWalkClipRunsOnlyWhileWalkingAndADeadBotStops) {
    AddNavigation();
    enemyLogic* bot = Bot({0, 0, -8});
    auto* legs = bot->GetComponent<BotWalker>();
    // The bot may need a few frames before it sets off, so this waits up to 1.2 seconds. The
    // assertion after it tells a start from a timeout.
    for (int i = 0; i < 60 && !legs->walking(); ++i) Step();
    ASSERT_TRUE(legs->walking());
    cb::AnimationState* walk = Walk(bot);
    EXPECT_TRUE(walk->enabled);
    EXPECT_EQ(walk->speed, 1.0f);

    const cb::Vector3 where = bot->transform->position();
    // Takes the whole of a fresh bot's 100 blood in one blow, while it is in full stride.
    bot->decreaseBlood(100);
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_FALSE(legs->walking());
    const cb::Vector3 now = bot->transform->position();
    // Height is left out because the dead body is lifted on purpose. On the ground plane the match
    // must be exact, so even one more step of walking fails.
    EXPECT_EQ(cb::Vector3::Distance({now.x, 0, now.z}, {where.x, 0, where.z}), 0.0f) << "it walks no more";
    EXPECT_NEAR(now.y, where.y + legs->deadLift, 1e-4f) << "raised so the fallen body lies on the floor";
    const cb::Vector3 lying = bot->transform->Find("EnemyAnimation/Body")->position();
    EXPECT_NEAR(lying.y, 0.15f, 0.05f)
        << "the body on its back, its middle a trunk's half depth above the floor";
    EXPECT_FALSE(bot->GetComponent<cb::CharacterController>()->enabled()) << "the body blocks nobody";
    cb::Animation* body = bot->transform->Find("EnemyAnimation")->gameObject->GetComponent<cb::Animation>();
    EXPECT_TRUE(body->IsPlaying("dead")) << "held on its last pose, lying down";
    // 270 degrees is the same as -90 about x, the tilt that lays an upright body flat.
    EXPECT_NEAR(body->transform->localEulerAngles().x, 270.0f, 1.0f);
}

}  // namespace
