// GameValueForRatingCalc: what one finished battle hands to the rating.
#pragma once

#include "progress/GrowthTags.h"

struct StrongholdModeValue {
    int killNum = 0;
    int DeadNum = 0;
    bool isWinner = false;
    int myTeamTotalPlayerNum = 0;
    int enemyTeamTotalPlayerNum = 0;
    int rankInMyTeam = 0;  // 1 = best
};

struct GameValueForRatingCalc {
    explicit GameValueForRatingCalc(GrowthGameModeTag gameMode) : mGameMode(gameMode) {}

    GrowthGameModeTag mGameMode;
    StrongholdModeValue mShModeValue;
};
