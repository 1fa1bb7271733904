// Enumerations that the saved user data stores as integers.
#pragma once

// The equipped map theme ("PlayerThemeType").
enum class ZTThemeType : int { ThemeNormal = 0, ThemeChristmas = 1 };

// Chat message kinds; the send and receive settings hold AllPlayers or TeamOnly.
enum class MsgType : int { AllPlayers = 1, TeamOnly = 2, System = 3, FromMyself = 4 };

// Selects one lifetime fighting statistic; values outside 1 to 11 select nothing.
enum class FightingStatisticsTag : int {
    tTotalKillInWorldwideMultiplayer = 1,
    tTotalKillInLocalWifiMultiplayer = 2,
    tTotalHeadshotKill = 3,
    tTotalTwoKill = 4,
    tTotalFourKill = 5,
    tTotalSixKill = 6,
    tTotalEightKill = 7,
    tTotalGoldLikeKill = 8,
    tMaxDeadOneRound = 9,
    tTotalStrongholdModeVictory = 10,
    tLevelUp = 11,
};
