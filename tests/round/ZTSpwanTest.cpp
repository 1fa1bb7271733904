// Spawn choice from the player identifiers: free arena points and shared battle positions.
#include "round/ZTSpwan.h"

#include "RoundFixture.h"

namespace {

class ZTSpwanTest : public RoundFixture {
  protected:
    void SetUp() override {
        BuildPrison();
        BuildLocalPlayer("17");
        spawn = Make("Spawner")->AddComponent<ZTSpwan>();
    }
    ZTSpwan* spawn = nullptr;
};

TEST_F(ZTSpwanTest, AlonePlayerTakesItsOwnPointAndBattlePosition) {
    ASSERT_EQ(ZTSpwan::mInstance, spawn);
    const auto at = spawn->GetSpawnRobberPosition();
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, cb::GameObject::Find("SpawnPosition/Position2")->transform->position());
    const auto battle = spawn->GetSpawnRobberBattlePosition();
    ASSERT_TRUE(battle.has_value());
    EXPECT_EQ(*battle, cb::GameObject::Find("SpawnPosition/PositionBattle2")->transform->position());
}

TEST_F(ZTSpwanTest, BattleIndexByIdentifier) {
    struct Case {
        long long id;
        int index;  // of "SpawnPosition/PositionBattle(index+1)"
    } const cases[] = {{17, 1}, {14, 0}, {12, 0},  {15, 0},  {16, 0},
                       {0, 0},  {1, 1},  {11, 11}, {27, 11}, {28, 0}};
    for (const Case& c : cases) EXPECT_EQ(ZTSpwan::BattleIndexForId(c.id), c.index) << c.id;
    EXPECT_EQ(ZTSpwan::BattlePositionPath(0), "SpawnPosition/PositionBattle1");
    EXPECT_EQ(ZTSpwan::SpawnPositionPath(15), "SpawnPosition/Position16");
}

TEST_F(ZTSpwanTest, CollidingIdentifiersSpreadOverFreePoints) {
    // Ids 3 and 19 share point 3: the second to enter takes an unmarked point, point 0 with
    // probability 501/2001 and a later free one otherwise.
    record->mId = "19";
    session->AddOther("3");
    int atZero = 0;
    const int trials = 4000;
    for (int t = 0; t < trials; ++t) {
        cb::Random::InitState(static_cast<std::uint32_t>(t + 1));
        const int b = spawn->ChooseSpawnIndex();
        ASSERT_NE(b, 3);
        ASSERT_TRUE(b >= 0 && b < ZTSpwan::SPAWANNUM);
        atZero += b == 0;
    }
    const double share = static_cast<double>(atZero) / trials;
    EXPECT_GT(share, 0.20);
    EXPECT_LT(share, 0.30);
}

TEST_F(ZTSpwanTest, MarksAccumulateAndAFullArenaKeepsTheOwnPoint) {
    record->mId = "19";
    for (int id = 0; id < ZTSpwan::SPAWANNUM; ++id) session->AddOther(std::to_string(id + 32));
    EXPECT_EQ(spawn->ChooseSpawnIndex(), 3);
    // The marks stay when the players leave the table.
    session->others.clear();
    EXPECT_EQ(spawn->ChooseSpawnIndex(), 3);
    for (bool marked : spawn->m_SpawnPositionOccupation) EXPECT_TRUE(marked);
}

TEST_F(ZTSpwanTest, UnreadableIdentifiersCountAsZero) {
    record->mId = "null";
    session->AddOther("garbage");
    // Both read as 0: point 0 is marked, the walk picks another one.
    EXPECT_NE(spawn->ChooseSpawnIndex(), 0);
}

TEST_F(ZTSpwanTest, MissingSceneObjectGivesNoPosition) {
    cb::Object::DestroyImmediate(cb::GameObject::Find("SpawnPosition/Position2"));
    EXPECT_FALSE(spawn->GetSpawnRobberPosition().has_value());
}

}  // namespace
