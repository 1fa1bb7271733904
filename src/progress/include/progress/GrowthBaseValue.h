// GrowthBaseValue: the fixed growth constants, the level tiers and the achievement ladders.
#pragma once

#include <array>
#include <span>

#include "progress/UserDataEnums.h"

struct GrowthBaseValue {
    static constexpr int mGBV_MinCharacterLevel = 1;
    static constexpr int mGBV_MaxCharacterLevel = 100;
    static constexpr int mGBV_MinCoinsNum = 0;
    static constexpr int mGBV_MaxCoinsNum = 99999999;
    static constexpr int mGBV_MaxWeaponEquipNum = 8;
    static constexpr int mGBV_BaseExpFactor = 20;
    static constexpr int mGBV_BaseLevelUpCoinsRewardFactor = 2;
    static constexpr float mGBV_BaseCoinRewardFactor = 1.0f;
    static constexpr int mGBV_BaseExpRewardFactor = 1;
    static constexpr int mGBV_AppstoreRatingCoinsRewardNum = 300;
    static constexpr int mGBV_SNSShareCoinsRewardNum = 20;

    // Level tiers, same index: levels in the tier, experience base and coin base per level.
    // Tiers 3, 7 and 11 are empty; the tiers hold levels 1 to 99.
    static constexpr std::array<int, 20> mGBV_BaseLevelLayoutMatrix{1, 3, 4, 0, 6, 6, 6, 0, 8, 8,
                                                                    8, 0, 8, 8, 8, 6, 6, 6, 6, 1};
    static constexpr std::array<int, 20> mGBV_BaseExpMatrix{10,  12, 14,  0,   16,  18,  20,  0,   88,  100,
                                                            116, 0,  136, 160, 188, 220, 320, 370, 375, 2000};
    static constexpr std::array<int, 20> mGBV_BaseLevelUpCoinsRewardMatrix{
        10, 12, 14, 0, 16, 18, 20, 0, 22, 25, 29, 0, 34, 40, 47, 55, 64, 74, 75, 400};

    // Indexed by GrowthGameRatingTag and by GrowthGameModeTag.
    static constexpr std::array<int, 8> mGBV_RatingValue{0, 2, 3, 5, 10, 15, 25, 40};
    static constexpr std::array<int, 4> mGBV_ModeValue{0, 1, 0, 0};

    // Achievement ladders, rung 1 first.
    static constexpr std::array<int, 16> mGBV_WWMTotalKillTarget{100,   500,   1000,  2000,  3000,  4000,
                                                                 5000,  10000, 15000, 20000, 25000, 30000,
                                                                 35000, 40000, 45000, 50000};
    static constexpr std::array<int, 16> mGBV_WWMTotalKillReward{
        100, 500, 500, 1000, 1000, 1000, 1000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
    static constexpr std::array<int, 16> mGBV_LWMTotalKillTarget = mGBV_WWMTotalKillTarget;
    static constexpr std::array<int, 16> mGBV_LWMTotalKillReward = mGBV_WWMTotalKillReward;
    static constexpr std::array<int, 12> mGBV_TotalHeadshotKillTarget{10,   100,  200,  300,  400,  500,
                                                                      1000, 2000, 3000, 4000, 5000, 10000};
    static constexpr std::array<int, 12> mGBV_TotalHeadshotKillReward{50,   100,  200,  300,  400,  500,
                                                                      1000, 2000, 2000, 2000, 2000, 2000};
    static constexpr std::array<int, 12> mGBV_TotalGoldLikeKillTarget{10,  50,   100,  200,  300,  400,
                                                                      500, 1000, 2000, 3000, 4000, 5000};
    static constexpr std::array<int, 12> mGBV_TotalGoldLikeKillReward{50,   100,  200,  400,  600,  800,
                                                                      1000, 2000, 4000, 4000, 4000, 4000};
    static constexpr std::array<int, 1> mGBV_MaxDeadOneRoundTarget{200};
    static constexpr std::array<int, 1> mGBV_MaxDeadOneRoundReward{500};
    static constexpr std::array<int, 11> mGBV_TotalStrongholdModeVictoryTarget{10,  20,  30,   40,   50,  100,
                                                                               200, 500, 1000, 2000, 5000};
    static constexpr std::array<int, 11> mGBV_TotalStrongholdModeVictoryReward{
        100, 200, 300, 400, 500, 1000, 2000, 5000, 5000, 5000, 10000};
};

// The ladder of a statistic: targets and coin rewards of equal length, or both empty for a tag
// without one (the level ladder is computed, not tabled).
struct AchievementLadder {
    std::span<const int> targets;
    std::span<const int> rewards;
};
AchievementLadder LadderOf(FightingStatisticsTag tag);
