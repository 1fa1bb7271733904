// What the team battles need of the battle controller and the soldier: the mode a scene name gives,
// and the spawn points of each team.
#include <set>

#include "TeamBattleFixture.h"

namespace {

// Checks two decisions that a team battle rests on: which mode a scene name selects, and which
// spawn points RandomPosition may pick for a soldier. The spawn tests place numbered points, draw
// many times and compare the set of points reached. That choice depends on the battle controller's
// gameMode and, in the LocalOnline mode the fixture sets, on the team in the manager's own record.
TEST(BattleModeTest, TheSceneNameDecidesTheMode) {
    using Mode = Game::Mode;
    struct Case {
        const char* scene;
        Mode mode;
    };
    // Numbers 3 to 10 count with or without "_1". Near misses such as "FreeRun03", "FreeRun11" and
    // "FreeRun3_2" give back the WVT passed as second argument.
    const Case cases[] = {
        {"FreeRun", Mode::Kill},           {"FreeRun2", Mode::Team},
        {"FreeRun3", Mode::LocalOnline},   {"FreeRun10", Mode::LocalOnline},
        {"FreeRun3_1", Mode::LocalOnline}, {"FreeRun10_1", Mode::LocalOnline},
        {"FreeRun11", Mode::WVT},          {"FreeRun2_1", Mode::WVT},
        {"FreeRun03", Mode::WVT},          {"FreeRun3_2", Mode::WVT},
        {"MainMenu", Mode::WVT},           {"", Mode::WVT},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::ModeForScene(c.scene, Mode::WVT), c.mode) << c.scene;
}

class SpawnTest : public TeamBattleFixture {
  protected:
    // The spawn numbers the soldier lands on over many draws.
    std::set<int> Landings() {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            // Spawn_n stands at x = n, so x names the point reached. Starting from x = 0 makes a
            // draw that moves nothing show up as an unexpected 0 in the set.
            soldierObject->transform->SetPosition({0.0f, -1.0f, 0.0f});
            soldier->RandomPosition();
            seen.insert(static_cast<int>(soldierObject->transform->position().x));
        }
        return seen;
    }
};

TEST_F(SpawnTest, EachTeamSpawnsOnItsOwnPoints) {
    for (int n = 1; n <= 5; ++n)
        cb::GameObject::Create("Spawn_" + std::to_string(n))->transform->SetPosition({float(n), 0.0f, 0.0f});
    CreateManager();
    manager->myPlayerInfo.mTeam = TeamType::Cop;
    EXPECT_EQ(Landings(), (std::set<int>{1, 2}));
    manager->myPlayerInfo.mTeam = TeamType::Robber;
    EXPECT_EQ(Landings(), (std::set<int>{3, 4}));
    // The record still says Robber, yet points 1 and 2 are expected: in this mode the team no
    // longer decides.
    game->gameMode = Game::Mode::Team;
    EXPECT_EQ(Landings(), (std::set<int>{1, 2}));
    game->gameMode = Game::Mode::Kill;
    EXPECT_EQ(Landings(), (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(SpawnTest, AMissingSpawnPointLeavesTheSoldierWhereItIs) {
    CreateManager();
    soldierObject->transform->SetPosition({7.0f, 0.0f, 7.0f});
    soldier->RandomPosition();
    EXPECT_EQ(soldierObject->transform->position(), (cb::Vector3{7.0f, 0.0f, 7.0f}));
}

}  // namespace
