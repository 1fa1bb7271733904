// GrowthBaseValue: which ladder belongs to which fighting statistic.
#include "progress/GrowthBaseValue.h"

// Maps a fighting statistic to its achievement ladder by pairing the table of targets with the
// table of rewards. The two tables in each case must stay matched, since a mixed pair would pay
// one statistic's rewards for another's targets.
AchievementLadder LadderOf(FightingStatisticsTag tag) {
    using GBV = GrowthBaseValue;
    switch (tag) {
        case FightingStatisticsTag::tTotalKillInWorldwideMultiplayer:
            return {GBV::mGBV_WWMTotalKillTarget, GBV::mGBV_WWMTotalKillReward};
        case FightingStatisticsTag::tTotalKillInLocalWifiMultiplayer:
            return {GBV::mGBV_LWMTotalKillTarget, GBV::mGBV_LWMTotalKillReward};
        case FightingStatisticsTag::tTotalHeadshotKill:
            return {GBV::mGBV_TotalHeadshotKillTarget, GBV::mGBV_TotalHeadshotKillReward};
        case FightingStatisticsTag::tTotalGoldLikeKill:
            return {GBV::mGBV_TotalGoldLikeKillTarget, GBV::mGBV_TotalGoldLikeKillReward};
        case FightingStatisticsTag::tMaxDeadOneRound:
            return {GBV::mGBV_MaxDeadOneRoundTarget, GBV::mGBV_MaxDeadOneRoundReward};
        case FightingStatisticsTag::tTotalStrongholdModeVictory:
            return {GBV::mGBV_TotalStrongholdModeVictoryTarget, GBV::mGBV_TotalStrongholdModeVictoryReward};
        // Any other statistic gets a value-initialised ladder, so callers must be ready for a tag
        // that has no targets or rewards.
        default:
            return {};
    }
}
