// The soldier's spawn points in the shipped bot arenas: a soldier who arrives at any of them, with
// the bots spawned as the battle spawns them, is not shot in his first seconds there, and the bots
// still find him and fight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ArenaFixture.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int kSpawns = 5;
// A soldier keeps all his health this long after arriving.
constexpr float kSafeSeconds = 2.0f;

struct Arrival {
    int lostBy1s = 0, lostBy2s = 0, lostBy3s = 0;
    float firstHit = -1.0f;  // seconds after arriving, -1 while untouched
};

// A wall ("City", "City2") crosses the straight line from `from` to `to`: a bot's bullet flies it.
bool WallBetween(const cb::Vector3& from, const cb::Vector3& to) {
    const cb::Vector3 along = to - from;
    const float distance = along.magnitude();
    for (const cb::RaycastHit& hit : cb::Physics::RaycastAll(from, along / distance, distance))
        if (hit.gameObject && (hit.gameObject->CompareTag("City") || hit.gameObject->CompareTag("City2")))
            return true;
    return false;
}

class SpawnSight : public ArenaFixture, public ::testing::WithParamInterface<const char*> {};

// Seen from every bot spawn point, from the height of a bot's gun and eyes, the point a bot aims
// at on a soldier standing at a spawn point is behind a wall.
TEST_P(SpawnSight, NoBotSpawnPointSeesASpawnPoint) {
    Load(GetParam());
    Game::mInstance->PauseState = true;  // the bots stand; the soldier is only set down
    PlayerLogic* soldier = PlayerLogic::mInstance;
    ASSERT_NE(soldier, nullptr);
    cb::CharacterController* body = soldier->GetComponent<cb::CharacterController>();
    ASSERT_NE(body, nullptr);
    cb::Transform* aim = cb::GameObject::Find("ExampleCharacter/PlayerPosition")->transform;
    for (int n = 1; n <= kSpawns; ++n) {
        cb::GameObject* spawn = cb::GameObject::Find("Spawn_" + std::to_string(n));
        ASSERT_NE(spawn, nullptr) << n;
        // Standing on the floor, as he does a frame after arriving.
        soldier->transform->SetPosition(spawn->transform->position());
        cb::Physics::SyncTransforms();
        body->Move({0.0f, -5.0f, 0.0f});
        cb::Physics::SyncTransforms();
        const cb::Vector3 target = aim->position();
        for (int k = 1; k <= 8; ++k) {
            cb::GameObject* point =
                cb::GameObject::Find("EnemyPositionBloodMap/EnemyPosition" + std::to_string(k));
            ASSERT_NE(point, nullptr) << k;
            const cb::Vector3 gun = point->transform->position() + cb::Vector3{0.0f, 1.3f, 0.0f};
            EXPECT_TRUE(WallBetween(gun, target)) << "EnemyPosition" << k << " sees Spawn_" << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FreeRunScenes, SpawnSight, ::testing::Values("FreeRun", "FreeRun2"));

struct Spawn {
    const char* scene;
    int n;
    // The bots hurt the soldier within this. In the team battle an enemy takes him for its
    // opponent one time in three, and one that a friendly bot shoots turns on that friend: a
    // soldier who stays in his shelter there waits up to a minute and more.
    float foundWithin;
};

class SpawnArrival : public ArenaFixture, public ::testing::WithParamInterface<Spawn> {
  protected:
    // Loads the arena, lets the battle spawn its first bots, puts the soldier at Spawn_n and steps
    // until he is hurt (and 3 s have passed) or `foundWithin` has passed; health lost counts a
    // death as all 100.
    Arrival ArriveAt(const Spawn& at) {
        Load(at.scene);
        Step();
        cb::GameObject* spawn = cb::GameObject::Find("Spawn_" + std::to_string(at.n));
        EXPECT_NE(spawn, nullptr);
        PlayerLogic* soldier = PlayerLogic::mInstance;
        EXPECT_NE(soldier, nullptr);
        if (!spawn || !soldier) return {};
        soldier->transform->SetPosition(spawn->transform->position());
        cb::Physics::SyncTransforms();
        Arrival a;
        const float start = cb::Time::time();
        for (float now = 0.0f; now < at.foundWithin - 1e-4f;) {
            Step();
            now = cb::Time::time() - start;
            const int lost = soldier->bDied ? 100 : 100 - soldier->blood;
            if (lost > 0 && a.firstHit < 0.0f) a.firstHit = now;
            if (now <= 1.0f + 1e-4f) a.lostBy1s = lost;
            if (now <= 2.0f + 1e-4f) a.lostBy2s = lost;
            if (now <= 3.0f + 1e-4f) a.lostBy3s = lost;
            if (a.firstHit >= 0.0f && now > 3.0f) break;
        }
        return a;
    }
};

TEST_P(SpawnArrival, ASoldierArrivingIsNotShotAtOnceButIsFoundSoon) {
    const Spawn& at = GetParam();
    const Arrival a = ArriveAt(at);
    std::printf("%s Spawn_%d: health lost by 1 s %d, by 2 s %d, by 3 s %d; first hit after %.2f s\n",
                at.scene, at.n, a.lostBy1s, a.lostBy2s, a.lostBy3s, a.firstHit);
    EXPECT_EQ(a.lostBy2s, 0) << "shot within " << kSafeSeconds << " s of arriving";
    EXPECT_GE(a.firstHit, 0.0f) << "no bot hurt the soldier within " << at.foundWithin << " s";
}

INSTANTIATE_TEST_SUITE_P(FreeRunScenes, SpawnArrival,
                         ::testing::Values(Spawn{"FreeRun", 1, 30}, Spawn{"FreeRun", 2, 30},
                                           Spawn{"FreeRun", 3, 30}, Spawn{"FreeRun", 4, 30},
                                           Spawn{"FreeRun", 5, 30}, Spawn{"FreeRun2", 1, 90},
                                           Spawn{"FreeRun2", 2, 90}, Spawn{"FreeRun2", 3, 90},
                                           Spawn{"FreeRun2", 4, 90}, Spawn{"FreeRun2", 5, 90}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "_Spawn" + std::to_string(info.param.n);
                         });

// A whole kill battle with a soldier who stands where he comes back until he falls. The bots that
// shot him stay round that shelter; coming back at the same one (one time in five), or at one
// whose mouth they stand near, he is shot at once, elsewhere not: 4 of his first 10 returns are
// spared. With the spawn points in the open yard none was.
class SpawnReturn : public ArenaFixture {};

TEST_F(SpawnReturn, ASoldierComingBackAwayFromTheBotsIsNotShotAtOnce) {
    Load("FreeRun");
    PlayerLogic* soldier = PlayerLogic::mInstance;
    ASSERT_NE(soldier, nullptr);
    constexpr int kReturns = 10;
    int measured = 0, shotAtOnce = 0;
    bool wasDead = false;
    float arrived = -1.0f;
    for (int frame = 0; frame < 15000 && measured < kReturns; ++frame) {
        Step();
        if (wasDead && !soldier->bDied) arrived = cb::Time::time();
        wasDead = soldier->bDied;
        if (arrived >= 0.0f && cb::Time::time() - arrived >= kSafeSeconds - 1e-4f) {
            shotAtOnce += soldier->bDied || soldier->blood < 100;
            ++measured;
            arrived = -1.0f;
        }
    }
    std::printf("returns %d, shot within %.0f s of coming back %d\n", measured, kSafeSeconds, shotAtOnce);
    EXPECT_EQ(measured, kReturns) << "the bots kept finding him";
    EXPECT_GE(kReturns - shotAtOnce, kReturns / 3) << "returns not shot at once";
}

}  // namespace
