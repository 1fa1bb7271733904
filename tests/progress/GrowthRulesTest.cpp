// Growth rules: the 100-level experience curve, level-ups, the coin ceiling and battle ratings.
#include "ProgressTestStore.h"
#include "progress/ExpCalcer.h"
#include "progress/RewardCalcer.h"
#include "progress/UserDataController.h"

namespace {

using progress_testing::MemoryStoreTest;
using UDC = UserDataController;
using R = GrowthGameRatingTag;

// One tier of consecutive levels that share the same three per-level values. totalAtFirst is the
// experience collected over all earlier levels, so the level 5 row holds 200 + 3 * 240 = 920.
struct CurveRow {
    int firstLevel, lastLevel, expPerLevel, totalAtFirst, levelUpCoins, shareBonus;
};

// The rows must stay contiguous from 1 to 100, and each total follows from the row before: 920 + 4
// * 280 = 2040 at level 9. Changing one expPerLevel therefore shifts every later total. The share
// bonus is a quarter of the level-up coins, rounded down, as in 50 / 4 = 12.
const CurveRow kCurve[] = {
    {1, 1, 200, 0, 20, 5},           {2, 4, 240, 200, 24, 6},           {5, 8, 280, 920, 28, 7},
    {9, 14, 320, 2040, 32, 8},       {15, 20, 360, 3960, 36, 9},        {21, 26, 400, 6120, 40, 10},
    {27, 34, 1760, 8520, 44, 11},    {35, 42, 2000, 22600, 50, 12},     {43, 50, 2320, 38600, 58, 14},
    {51, 58, 2720, 57160, 68, 17},   {59, 66, 3200, 78920, 80, 20},     {67, 74, 3760, 104520, 94, 23},
    {75, 80, 4400, 134600, 110, 27}, {81, 86, 6400, 161000, 128, 32},   {87, 92, 7400, 199400, 148, 37},
    {93, 98, 7500, 243800, 150, 37}, {99, 99, 40000, 288800, 800, 200}, {100, 100, 99999999, 328800, 0, 0},
};

// The base fixture gives each test a fresh memory store, so levels, experience and coins set in
// one test don't leak into the next.
class GrowthRulesTest : public MemoryStoreTest {
  protected:
    ExpCalcer exp;
    RewardCalcer reward;
};

TEST_F(GrowthRulesTest, ExperienceCurveTable) {
    for (const CurveRow& row : kCurve) {
        for (int level = row.firstLevel; level <= row.lastLevel; ++level) {
            // Without the trace, a failure inside the nested loops would not say which level it
            // belongs to.
            SCOPED_TRACE(level);
            EXPECT_EQ(exp.GetCharacterCurLevelUpExpNeed(level), row.expPerLevel);
            EXPECT_EQ(reward.GetLevelUpCoinsReward(level), row.levelUpCoins);
            EXPECT_EQ(reward.GetSNSShareAfterLevelUpCoinsReward(level), row.shareBonus);
        }
        // At the tier's first level, the total reaches it exactly: nothing collected within it yet.
        if (row.firstLevel > 99) continue;
        // Seven points past the start of the tier must read as 7 within its first level, so a
        // total of 927 gives 7 at level 5. Level 100 is skipped above because it has no progress
        // of its own; the next test covers it.
        UDC::SetCharacterExp(row.totalAtFirst + 7);
        EXPECT_EQ(exp.GetCharacterCurLevelExpExist(row.firstLevel), 7) << row.firstLevel;
        // One point short of the level gives 0, not -1: the difference is clamped at the bottom.
        UDC::SetCharacterExp(row.totalAtFirst - 1);
        EXPECT_EQ(exp.GetCharacterCurLevelExpExist(row.firstLevel), 0) << row.firstLevel;
    }
}

TEST_F(GrowthRulesTest, LevelsOutsideTheTiers) {
    // This is well above the 328800 needed for level 100, so the zeros below show that progress is
    // not simply the stored total minus the start of the level.
    UDC::SetCharacterExp(500000);
    for (int level : {100, 101}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(exp.GetCharacterCurLevelUpExpNeed(level), 99999999);
        EXPECT_EQ(exp.GetCharacterCurLevelExpExist(level), 0);
        EXPECT_EQ(reward.GetLevelUpCoinsReward(level), 0);
        EXPECT_EQ(reward.GetSNSShareAfterLevelUpCoinsReward(level), 0);
    }
    // The tier walk reaches a level below 1 at the first tier; no experience is ever within it.
    for (int level : {0, -3}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(exp.GetCharacterCurLevelUpExpNeed(level), 200);
        EXPECT_EQ(exp.GetCharacterCurLevelExpExist(level), 0);
        EXPECT_EQ(reward.GetLevelUpCoinsReward(level), 20);
        EXPECT_EQ(reward.GetSNSShareAfterLevelUpCoinsReward(level), 5);
    }
}

TEST_F(GrowthRulesTest, AStoredLevelBelowOneGainsNothing) {
    // From level 1, 5000 points would be enough for several levels. From level 0 the call returns
    // 0 and leaves the stored level as it was.
    UDC::SetCharacterLevel(0);
    EXPECT_EQ(exp.AddCharacterExpAndChkLevelUp(5000), 0);
    EXPECT_EQ(UDC::GetCharacterLevel(), 0);
}

TEST_F(GrowthRulesTest, AddingExperienceGainsLevels) {
    struct Case {
        int storedExp, storedLevel, add;
        int gained, levelAfter;
    } cases[] = {
        {0, 1, 200, 1, 2},           {0, 1, 199, 0, 1},
        {0, 1, 1000, 4, 5},  // 200 + 240 + 240 + 240 = 920 used, 80 left, level 5 needs 280
        {0, 1, 328800, 99, 100},     {0, 1, 2000000000, 99, 100},  // never past 100
        {328800, 100, 5000, 0, 100}, {328799, 99, 1, 1, 100},
        {328798, 99, 1, 0, 99},
    };
    // Both stored values are set again for each row, since the call under test changes them. The
    // rows around 328800 pin the last step: 328799 + 1 at level 99 reaches 100, while 328798 + 1
    // falls one point short.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        UDC::SetCharacterExp(c.storedExp);
        UDC::SetCharacterLevel(c.storedLevel);
        EXPECT_EQ(exp.AddCharacterExpAndChkLevelUp(c.add), c.gained);
        EXPECT_EQ(UDC::GetCharacterLevel(), c.levelAfter);
        // The total keeps growing at level 100, so 328800 + 5000 is stored as 333800 with no level
        // gained. The sum is made in long long so that the expected value can't overflow before it
        // is capped at the int maximum.
        EXPECT_EQ(UDC::GetCharacterExp(), std::min<long long>(2147483647LL, 1LL * c.storedExp + c.add));
    }
}

TEST_F(GrowthRulesTest, CoinCeiling) {
    struct Case {
        int balance, add, after;
    } cases[] = {
        {99999996, 5, 99999999},   {99999990, 8, 99999998}, {99999990, 9, 99999999},
        {0, 2147483647, 99999999}, {100, 50, 150},
    };
    // Balances stop at 99999999: 99999996 + 5 would be 100000001 and is cut, while 99999990 + 8
    // stays one below the ceiling. The row adding 2147483647 to 0 is cut in the same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        UDC::SetCoins(c.balance);
        reward.AddCoins(c.add);
        EXPECT_EQ(UDC::GetCoins(), c.after);
    }
}

TEST_F(GrowthRulesTest, FixedRewards) {
    EXPECT_EQ(reward.GetSNSShareCoinsReward(), 20);
    EXPECT_EQ(reward.GetAppstoreRatingCoinsReward(), 300);
    // Level 99 is the last one that pays; reaching the top leaves nothing further to reward.
    EXPECT_EQ(reward.GetLevelUpCoinsReward(99), 800);
    EXPECT_EQ(reward.GetLevelUpCoinsReward(100), 0);
}

// Fills the stronghold figures whatever the mode, so a battle of another mode can carry complete
// figures and still be expected to get no rating.
GameValueForRatingCalc Battle(GrowthGameModeTag mode, int mine, int enemies, bool winner, int rank) {
    GameValueForRatingCalc v(mode);
    v.mShModeValue.myTeamTotalPlayerNum = mine;
    v.mShModeValue.enemyTeamTotalPlayerNum = enemies;
    v.mShModeValue.isWinner = winner;
    v.mShModeValue.rankInMyTeam = rank;
    return v;
}

TEST_F(GrowthRulesTest, BattleRatings) {
    constexpr auto S = GrowthGameModeTag::tStronghold;
    struct Case {
        int players;
        bool winner;
        int rank;
        R rating;
    } cases[] = {
        {6, true, 2, R::RatingTag_B},  {6, false, 2, R::RatingTag_E},  {21, true, 1, R::RatingTag_Nil},
        {2, true, 1, R::RatingTag_C},  {0, false, 1, R::RatingTag_E},  {4, true, 1, R::RatingTag_B},
        {8, true, 1, R::RatingTag_S},  {8, false, 3, R::RatingTag_E},  {10, true, 5, R::RatingTag_C},
        {10, true, 9, R::RatingTag_D}, {12, false, 1, R::RatingTag_B}, {12, true, 0, R::RatingTag_C},
        {20, true, 6, R::RatingTag_B}, {13, false, 5, R::RatingTag_D}, {20, false, -1, R::RatingTag_E},
    };
    // The expected rating depends on battle size as well as result and rank: winning at rank 1
    // gives C with 2 players, B with 4 and S with 8. With 21 players even a winner at rank 1 gets
    // Nil.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + (c.winner ? " won rank " : " lost rank ") +
                     std::to_string(c.rank));
        // Integer division gives the odd player to the enemy team, so 13 players become 6 against
        // 7 and the total is kept.
        EXPECT_EQ(
            reward.GetOncePlayRating(Battle(S, c.players / 2, c.players - c.players / 2, c.winner, c.rank)),
            c.rating);
    }
    EXPECT_EQ(reward.GetOncePlayRating(Battle(GrowthGameModeTag::tTeamDeathMatch, 3, 3, true, 1)),
              R::RatingTag_Nil);
    EXPECT_EQ(reward.GetOncePlayRating(GameValueForRatingCalc(GrowthGameModeTag::tTeamDeathMatch)),
              R::RatingTag_Nil);
}

TEST_F(GrowthRulesTest, BattleRewards) {
    constexpr auto S = GrowthGameModeTag::tStronghold;
    // Experience and coins are checked against this one table, so a change to only one of the two
    // rewards fails here. The cast value 8 pays nothing, like Nil.
    const std::pair<R, int> stronghold[] = {
        {R::RatingTag_S, 40}, {R::RatingTag_A, 25},  {R::RatingTag_B, 15},
        {R::RatingTag_C, 10}, {R::RatingTag_D, 5},   {R::RatingTag_E, 3},
        {R::RatingTag_F, 2},  {R::RatingTag_Nil, 0}, {static_cast<R>(8), 0}};
    for (auto [rating, value] : stronghold) {
        EXPECT_EQ(reward.GetOncePlayExpReward(S, rating), value);
        EXPECT_EQ(reward.GetOncePlayCoinsReward(S, rating), value);
    }
    // The S rating that pays 40 in stronghold pays 0 in any of the modes tried here, so the mode
    // is decisive before the rating counts.
    EXPECT_EQ(reward.GetOncePlayExpReward(GrowthGameModeTag::tTeamDeathMatch, R::RatingTag_S), 0);
    EXPECT_EQ(reward.GetOncePlayCoinsReward(static_cast<GrowthGameModeTag>(3), R::RatingTag_S), 0);
    EXPECT_EQ(reward.GetOncePlayExpReward(static_cast<GrowthGameModeTag>(7), R::RatingTag_S), 0);
}

}  // namespace
