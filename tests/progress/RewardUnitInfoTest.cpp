// Achievement records: which rung a ladder shows before and after collecting, and the level ladder.
#include "ProgressTestStore.h"
#include "progress/RewardCalcer.h"
#include "progress/UserDataController.h"

namespace {

using progress_testing::MemoryStoreTest;
using T = FightingStatisticsTag;
using UDC = UserDataController;

// The rung is held twice because the text can differ from the number: the last rung of a ladder
// may show "Max" in place of its number. rate is a percentage that stops at 100, even when current
// is above target.
struct Expected {
    bool canGotReward;
    int rewardLv;
    const char* rewardLvStr;
    int target, current, rate, coins;
};

void ExpectRecord(const RewardUnitInfo& info, const Expected& e) {
    EXPECT_EQ(info.canGotReward, e.canGotReward);
    EXPECT_EQ(info.rewardLv, e.rewardLv);
    EXPECT_EQ(info.rewardLvStr, e.rewardLvStr);
    EXPECT_EQ(info.progressTargetValue, e.target);
    EXPECT_EQ(info.progressCurValue, e.current);
    EXPECT_EQ(info.progressRate, e.rate);
    EXPECT_EQ(info.rewardCoins, e.coins);
}

class RewardUnitInfoTest : public MemoryStoreTest {
  protected:
    // Marks rungs 1 to lastRung as collected; 0 marks none. The marks are separate from the
    // statistic, so a test can combine any value with any set of collected rungs.
    static void Collect(T tag, int lastRung) {
        for (int k = 1; k <= lastRung; ++k) UDC::VerifyFightingStatisticsRewardGot(tag, k);
    }
    RewardCalcer calcer;
};

TEST_F(RewardUnitInfoTest, LadderOffersTheLowestUncollectedReachedRungFirst) {
    // 1200 reaches the rungs at 100, 500 and 1000 but not the one at 2000, which then shows 1200 *
    // 100 / 2000 = 60 percent.
    UDC::SetFightingStatisticsValue(T::tTotalKillInWorldwideMultiplayer, 1200);
    const Expected steps[] = {
        {true, 1, "1", 100, 1200, 100, 100},
        {true, 2, "2", 500, 1200, 100, 500},
        {true, 3, "3", 1000, 1200, 100, 500},
        {false, 4, "4", 2000, 1200, 60, 1000},
    };
    // The steps depend on their order: collecting the rung just shown is what brings up the next
    // one. The last step can't be collected, so nothing is marked for it.
    for (const Expected& e : steps) {
        SCOPED_TRACE(e.rewardLv);
        const RewardUnitInfo info = calcer.GetRewardUnitInfo(T::tTotalKillInWorldwideMultiplayer);
        ExpectRecord(info, e);
        EXPECT_EQ(info.rewardHonorName, "Global Killer");
        EXPECT_EQ(info.rewardDescription, "Worldwide total killing numbers");
        if (info.canGotReward)
            UDC::VerifyFightingStatisticsRewardGot(T::tTotalKillInWorldwideMultiplayer, info.rewardLv);
    }
}

TEST_F(RewardUnitInfoTest, LadderEdges) {
    // The ladder with a single rung shows when "Max" appears. At 150 of 200 the text is "Max" with
    // 75 percent, at 200 it becomes "1" while the reward waits, and after collecting it is "Max"
    // again. Rates are rounded down: 2500 of 3000 gives 83.
    struct Case {
        T tag;
        int statistic;
        int collectedUpTo;
        Expected record;
        const char* honour;
    } cases[] = {
        {T::tTotalKillInWorldwideMultiplayer,
         60000,
         16,
         {false, 16, "Max", 50000, 60000, 100, 2000},
         "Global Killer"},
        {T::tTotalKillInLocalWifiMultiplayer, 0, 0, {false, 1, "1", 100, 0, 0, 100}, "Local Killer"},
        {T::tTotalKillInLocalWifiMultiplayer, 99, 0, {false, 1, "1", 100, 99, 99, 100}, "Local Killer"},
        {T::tMaxDeadOneRound, 150, 0, {false, 1, "Max", 200, 150, 75, 500}, "Bravest Loser"},
        {T::tMaxDeadOneRound, 200, 0, {true, 1, "1", 200, 200, 100, 500}, "Bravest Loser"},
        {T::tMaxDeadOneRound, 200, 1, {false, 1, "Max", 200, 200, 100, 500}, "Bravest Loser"},
        {T::tTotalHeadshotKill, 10000, 11, {true, 12, "12", 10000, 10000, 100, 2000}, "Headshot Killer"},
        {T::tTotalGoldLikeKill, 2500, 9, {false, 10, "10", 3000, 2500, 83, 4000}, "God Like Killer"},
        {T::tTotalStrongholdModeVictory,
         5000,
         10,
         {true, 11, "11", 5000, 5000, 100, 10000},
         "Stronghold Master"},
        {T::tTotalStrongholdModeVictory, 45, 5, {false, 5, "5", 50, 45, 90, 500}, "Stronghold Master"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.honour) + " " + std::to_string(c.statistic));
        // Several rows use the same tag, so marks left by an earlier row would move a later one to
        // the wrong rung. The stronghold row with 10 collected rungs comes just before one that
        // expects only 5.
        cb::Prefs::DeleteAll();
        UDC::SetFightingStatisticsValue(c.tag, c.statistic);
        Collect(c.tag, c.collectedUpTo);
        const RewardUnitInfo info = calcer.GetRewardUnitInfo(c.tag);
        ExpectRecord(info, c.record);
        EXPECT_EQ(info.rewardHonorName, c.honour);
    }
}

TEST_F(RewardUnitInfoTest, ACollectedLaterRungDoesNotHideAnEarlierOne) {
    UDC::SetFightingStatisticsValue(T::tTotalStrongholdModeVictory, 25);
    // Marks rung 2 while rung 1 is still open. The search starts from the bottom and checks each
    // rung's own mark, so rung 1 is offered.
    UDC::VerifyFightingStatisticsRewardGot(T::tTotalStrongholdModeVictory, 2);
    ExpectRecord(calcer.GetRewardUnitInfo(T::tTotalStrongholdModeVictory), {true, 1, "1", 10, 25, 100, 100});
}

TEST_F(RewardUnitInfoTest, LevelLadder) {
    // Here the rung number is the level and also the target, and the coins are those of that level
    // on the growth curve. While a reward waits, current shows the rung and not the real level:
    // level 5 with two collected gives 3 of 3. Rung 100 can't be collected and stays at 99
    // percent, even at level 100.
    struct Case {
        int level, collectedUpTo;
        Expected record;
    } cases[] = {
        {1, 0, {true, 1, "1", 1, 1, 100, 20}},  // level 1 counts as reached on a fresh store
        {5, 5, {false, 6, "6", 6, 5, 83, 28}},
        {5, 2, {true, 3, "3", 3, 3, 100, 24}},
        {100, 99, {false, 100, "Max", 100, 99, 99, 0}},
        {99, 98, {true, 99, "99", 99, 99, 100, 800}},
        {99, 99, {false, 100, "Max", 100, 99, 99, 0}},
        {0, 0, {false, 1, "1", 1, 0, 0, 20}},  // a stored level below 1 shows level 0, not a crash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Clears the collected marks of the previous row; otherwise the row with 99 collected
        // rungs would leave nothing to offer in the rows after it.
        cb::Prefs::DeleteAll();
        UDC::SetCharacterLevel(c.level);
        Collect(T::tLevelUp, c.collectedUpTo);
        const RewardUnitInfo info = calcer.GetRewardUnitInfo(T::tLevelUp);
        ExpectRecord(info, c.record);
        EXPECT_EQ(info.rewardHonorName, "Level Up Reward");
        EXPECT_EQ(info.rewardDescription, "Level Up reward.");
    }
}

TEST_F(RewardUnitInfoTest, TagsWithoutALadderAnswerTheDefaultRecord) {
    for (T tag : {T::tTotalTwoKill, T::tTotalFourKill, T::tTotalSixKill, T::tTotalEightKill,
                  static_cast<T>(0), static_cast<T>(42)}) {
        // The value is stored although the tag has no ladder, so the 0 expected as current shows
        // that the record is a plain default and the statistic is not read into it.
        UDC::SetFightingStatisticsValue(tag, 500);
        const RewardUnitInfo info = calcer.GetRewardUnitInfo(tag);
        ExpectRecord(info, {false, 1, "1", 0, 0, 0, 0});
        EXPECT_EQ(info.rewardHonorName, "");
        EXPECT_EQ(info.rewardDescription, "");
    }
}

}  // namespace
