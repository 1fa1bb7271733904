// RewardUnitInfo: the achievement record shown for one fighting statistic.
#pragma once

#include <string>

struct RewardUnitInfo {
    bool canGotReward = false;  // a reached rung is waiting to be collected
    int rewardCoins = 0;        // coins of the rung shown
    std::string rewardHonorName;
    std::string rewardDescription;
    int progressTargetValue = 0;    // target of the rung shown
    int progressCurValue = 0;       // the statistic's current value
    int progressRate = 0;           // per cent of the target reached, 0 to 100
    int rewardLv = 1;               // number of the rung shown, from 1
    std::string rewardLvStr = "1";  // rewardLv in decimal, or "Max" on the last rung
};
