// Enumerations of the growth rules: battle modes, battle ratings and prompt kinds.
#pragma once

enum class GrowthGameModeTag : int { tTeamDeathMatch = 0, tStronghold = 1 };

enum class GrowthGameRatingTag : int {
    RatingTag_Nil = 0,
    RatingTag_F = 1,
    RatingTag_E = 2,
    RatingTag_D = 3,
    RatingTag_C = 4,
    RatingTag_B = 5,
    RatingTag_A = 6,
    RatingTag_S = 7,
};

enum class GrowthPrometType : int { CoinsAdd = 1, ExpAdd = 2, Killing = 11 };
