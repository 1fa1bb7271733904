// RewardCalcer: coins with their ceiling, level-up coins, battle ratings and achievement records.
#pragma once

#include "progress/GameValueForRatingCalc.h"
#include "progress/GrowthTags.h"
#include "progress/RewardUnitInfo.h"
#include "progress/UserDataEnums.h"

class RewardCalcer {
  public:
    int GetCoins() const;
    // Never past 99999999.
    void AddCoins(int coinsAdd) const;
    // Takes coinsSub only when the balance covers it.
    bool SubCoins(int coinsSub) const;

    int GetLevelUpCoinsReward(int curLevel) const;
    int GetSNSShareAfterLevelUpCoinsReward(int curLevel) const;
    int GetSNSShareCoinsReward() const;
    int GetAppstoreRatingCoinsReward() const;

    GrowthGameRatingTag GetOncePlayRating(const GameValueForRatingCalc& gameValue) const;
    int GetOncePlayExpReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const;
    int GetOncePlayCoinsReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const;

    RewardUnitInfo GetRewardUnitInfo(FightingStatisticsTag tag) const;
};
