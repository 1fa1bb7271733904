// RewardCalcer: coins with their ceiling, level-up coins, battle ratings and achievement records.
#include "progress/RewardCalcer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "ValueRules.h"
#include "progress/ExpCalcer.h"
#include "progress/GrowthBaseValue.h"
#include "progress/UserDataController.h"

namespace {

using GBV = GrowthBaseValue;
using R = GrowthGameRatingTag;

// Rows of the rating table: winners' and losers' ratings at ranks 1 to 6 (6 serves every rank
// outside 1 to 5), for battles of up to `maxPlayers` players.
struct RatingRow {
    int maxPlayers;
    std::array<R, 6> winners;
    std::array<R, 6> losers;
};

// Rows must stay in ascending order of maxPlayers, because the search takes the first one that is
// large enough. A larger row placed earlier would hide the smaller ones after it.
constexpr std::array<RatingRow, 7> kRatingRows{{
    {2,
     {R::RatingTag_C, R::RatingTag_D, R::RatingTag_D, R::RatingTag_D, R::RatingTag_D, R::RatingTag_D},
     {R::RatingTag_E, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F}},
    {4,
     {R::RatingTag_B, R::RatingTag_C, R::RatingTag_D, R::RatingTag_D, R::RatingTag_D, R::RatingTag_D},
     {R::RatingTag_E, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F}},
    {6,
     {R::RatingTag_A, R::RatingTag_B, R::RatingTag_C, R::RatingTag_D, R::RatingTag_D, R::RatingTag_D},
     {R::RatingTag_D, R::RatingTag_E, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F}},
    {8,
     {R::RatingTag_S, R::RatingTag_A, R::RatingTag_B, R::RatingTag_C, R::RatingTag_D, R::RatingTag_D},
     {R::RatingTag_C, R::RatingTag_D, R::RatingTag_E, R::RatingTag_F, R::RatingTag_F, R::RatingTag_F}},
    {10,
     {R::RatingTag_S, R::RatingTag_A, R::RatingTag_A, R::RatingTag_B, R::RatingTag_C, R::RatingTag_D},
     {R::RatingTag_C, R::RatingTag_C, R::RatingTag_D, R::RatingTag_E, R::RatingTag_F, R::RatingTag_F}},
    {12,
     {R::RatingTag_S, R::RatingTag_S, R::RatingTag_A, R::RatingTag_A, R::RatingTag_B, R::RatingTag_C},
     {R::RatingTag_B, R::RatingTag_C, R::RatingTag_C, R::RatingTag_D, R::RatingTag_E, R::RatingTag_F}},
    {20,
     {R::RatingTag_S, R::RatingTag_S, R::RatingTag_A, R::RatingTag_A, R::RatingTag_A, R::RatingTag_B},
     {R::RatingTag_A, R::RatingTag_B, R::RatingTag_B, R::RatingTag_C, R::RatingTag_D, R::RatingTag_E}},
}};

struct HonourTexts {
    std::string_view name;
    std::string_view description;
};

// The views point at string literals, which live as long as the program, so returning them is
// valid. A tag without texts gets two empty views, and its record then carries empty strings.
HonourTexts HonourOf(FightingStatisticsTag tag) {
    switch (tag) {
        case FightingStatisticsTag::tTotalKillInWorldwideMultiplayer:
            return {"Global Killer", "Worldwide total killing numbers"};
        case FightingStatisticsTag::tTotalKillInLocalWifiMultiplayer:
            return {"Local Killer", "Local WiFi total killing numbers"};
        case FightingStatisticsTag::tTotalHeadshotKill:
            return {"Headshot Killer", "Headshot killing numbers."};
        case FightingStatisticsTag::tTotalGoldLikeKill:
            return {"God Like Killer", "God Like killing numbers."};
        case FightingStatisticsTag::tMaxDeadOneRound:
            return {"Bravest Loser", "Max dead numbers in one room."};
        case FightingStatisticsTag::tTotalStrongholdModeVictory:
            return {"Stronghold Master", "Stronghold mode victory numbers"};
        case FightingStatisticsTag::tLevelUp:
            return {"Level Up Reward", "Level Up reward."};
        default:
            return {};
    }
}

// Coin base of the level's tier; 0 when no tier holds it.
int CoinBaseOfLevel(int level) {
    const int tier = ExpCalcer::TierOfLevel(level);
    return tier < 0 ? 0 : GBV::mGBV_BaseLevelUpCoinsRewardMatrix[static_cast<std::size_t>(tier)];
}

// Modes other than 0 and 1 count as 0, and since the rewards are products, that makes the whole
// reward 0.
int ModeValue(GrowthGameModeTag gameMode) {
    const int mode = static_cast<int>(gameMode);
    return mode == 0 || mode == 1 ? GBV::mGBV_ModeValue[static_cast<std::size_t>(mode)] : 0;
}

int RatingValue(GrowthGameRatingTag rating) {
    const int value = static_cast<int>(rating);
    return value >= 0 && value <= 7 ? GBV::mGBV_RatingValue[static_cast<std::size_t>(value)] : 0;
}

// Reaching the target returns early, which also caps the result at 100. The multiplication is done
// in 64 bits because a value of 30,000,000 times 100 exceeds the int range. The division cuts off
// fractions, so 2 of 3 shows as 66.
int PercentOf(int value, int target) {
    if (value >= target) return 100;
    return static_cast<int>(static_cast<std::int64_t>(value) * 100 / target);
}

RewardUnitInfo BaseRecord(FightingStatisticsTag tag) {
    RewardUnitInfo info;
    const HonourTexts texts = HonourOf(tag);
    info.rewardHonorName = std::string(texts.name);
    info.rewardDescription = std::string(texts.description);
    return info;
}

// Describes one rung: the lowest one reached but not yet claimed, or else the one the player is
// working towards. With targets 10 and 50 and a statistic of 30, rung 1 is offered until claimed,
// then rung 2 is shown at 60 percent. The ladder must not be empty, targets must ascend, and
// rewards needs an entry for each target.
RewardUnitInfo LadderRecord(FightingStatisticsTag tag, const AchievementLadder& ladder) {
    const int statistic = UserDataController::GetFightingStatisticsValue(tag);
    const int rungs = static_cast<int>(ladder.targets.size());
    RewardUnitInfo info = BaseRecord(tag);
    info.progressCurValue = statistic;

    int shown = rungs;  // first rung not reached, or the last one when all are reached
    for (int k = 1; k <= rungs; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Rungs after an unreached one are not examined, which relies on the ascending targets.
        if (statistic < ladder.targets[i]) {
            shown = k;
            break;
        }
        // Scanning from rung 1 upwards means that rewards left unclaimed come up again in order,
        // even when the statistic has moved far past them.
        if (!UserDataController::HasEverGotFightingStatisticsReward(tag, k)) {
            info.canGotReward = true;
            info.progressTargetValue = ladder.targets[i];
            info.rewardCoins = ladder.rewards[i];
            info.rewardLv = k;
            info.rewardLvStr = std::to_string(k);
            info.progressRate = 100;
            return info;
        }
    }
    const auto i = static_cast<std::size_t>(shown - 1);
    info.rewardLv = shown;
    // The last rung is labelled "Max" both while it is still being worked on and after it has been
    // claimed. rewardLv keeps its number in either case.
    info.rewardLvStr = shown == rungs ? "Max" : std::to_string(shown);
    info.progressTargetValue = ladder.targets[i];
    info.progressRate = PercentOf(statistic, ladder.targets[i]);
    info.rewardCoins = ladder.rewards[i];
    return info;
}

// Counterpart of LadderRecord in which each completed level is a rung of its own and the coins
// come from the level tiers. At level 3 with level 2 unclaimed it offers level 2; once all three
// are claimed it shows 3 of 4, a rate of 75.
RewardUnitInfo LevelUpRecord(const RewardCalcer& calcer) {
    constexpr auto tag = FightingStatisticsTag::tLevelUp;
    // Rewards stop one level short of the maximum, so the tier lookup is asked for at most this
    // level in the loop below.
    constexpr int kLastRewardedLevel = GBV::mGBV_MaxCharacterLevel - 1;
    const int level = UserDataController::GetFightingStatisticsValue(tag);
    RewardUnitInfo info = BaseRecord(tag);

    // The second bound matters when the stored level is at or above the maximum: the scan then
    // ends at the last rewarded level.
    for (int k = 1; k <= level && k <= kLastRewardedLevel; ++k) {
        if (!UserDataController::HasEverGotFightingStatisticsReward(tag, k)) {
            info.canGotReward = true;
            info.progressTargetValue = k;
            info.progressCurValue = k;
            info.rewardCoins = calcer.GetLevelUpCoinsReward(k);
            info.rewardLv = k;
            info.rewardLvStr = std::to_string(k);
            info.progressRate = 100;
            return info;
        }
    }
    // A stored level below 1 only comes from an outside edit; it shows as level 0, not a division by 0.
    const int c = std::clamp(level, 0, kLastRewardedLevel);
    info.rewardLv = c + 1;
    info.progressTargetValue = c + 1;
    info.progressCurValue = c;
    info.progressRate = c * 100 / (c + 1);
    info.rewardLvStr = c == kLastRewardedLevel ? "Max" : std::to_string(c + 1);
    info.rewardCoins = calcer.GetLevelUpCoinsReward(c + 1);
    return info;
}

}  // namespace

int RewardCalcer::GetCoins() const {
    return UserDataController::GetCoins();
}

// The sum is formed in 64 bits, so a large reward cannot wrap around to a negative number and slip
// past the test. A sum equal to the maximum takes the first branch, with the same result as
// adding.
void RewardCalcer::AddCoins(int coinsAdd) const {
    if (static_cast<std::int64_t>(GetCoins()) + coinsAdd > GBV::mGBV_MaxCoinsNum - 1) {
        UserDataController::SetCoins(GBV::mGBV_MaxCoinsNum);
    } else {
        UserDataController::AddCoins(coinsAdd);
    }
}

// Spending the exact balance is allowed and leaves 0. The check has to be made here, since the
// subtraction in UserDataController does not compare the amount with the balance.
bool RewardCalcer::SubCoins(int coinsSub) const {
    if (GetCoins() < coinsSub) return false;
    UserDataController::SubCoins(coinsSub);
    return true;
}

int RewardCalcer::GetLevelUpCoinsReward(int curLevel) const {
    return CoinBaseOfLevel(curLevel) * GBV::mGBV_BaseLevelUpCoinsRewardFactor;
}

// Integer division drops the odd coin: a base of 25 would give 12. The level-up factor is not
// applied, so this is half the base, not half the level-up reward.
int RewardCalcer::GetSNSShareAfterLevelUpCoinsReward(int curLevel) const {
    return CoinBaseOfLevel(curLevel) / 2;
}

int RewardCalcer::GetSNSShareCoinsReward() const {
    return GBV::mGBV_SNSShareCoinsRewardNum;
}

int RewardCalcer::GetAppstoreRatingCoinsReward() const {
    return GBV::mGBV_AppstoreRatingCoinsRewardNum;
}

// Finds the row by total players, then the column by rank. With 5 against 4 there are 9 players,
// so the row for up to 10 applies, and a winner ranked 2 gets A while a loser ranked 2 gets C.
// More than 20 players, or a mode other than stronghold, answers Nil.
GrowthGameRatingTag RewardCalcer::GetOncePlayRating(const GameValueForRatingCalc& gameValue) const {
    if (gameValue.mGameMode != GrowthGameModeTag::tStronghold) return R::RatingTag_Nil;
    const StrongholdModeValue& v = gameValue.mShModeValue;
    // Widening the first operand makes the addition 64-bit, so extreme player counts cannot
    // overflow into a small total.
    const std::int64_t players =
        static_cast<std::int64_t>(v.myTeamTotalPlayerNum) + v.enemyTeamTotalPlayerNum;
    const int rank = v.rankInMyTeam;
    // Ranks outside 1 to 5, including 0 and negative ones, all land on index 5, so the access
    // below stays inside the six entries.
    const std::size_t position = rank >= 1 && rank <= 5 ? static_cast<std::size_t>(rank - 1) : 5;
    for (const RatingRow& row : kRatingRows) {
        if (players <= row.maxPlayers) return v.isWinner ? row.winners[position] : row.losers[position];
    }
    return R::RatingTag_Nil;
}

int RewardCalcer::GetOncePlayExpReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const {
    return ModeValue(gameMode) * RatingValue(gameRating) * GBV::mGBV_BaseExpRewardFactor;
}

// The conversion back to int cuts off the fraction: a product of 15 with a factor of 0.5 would pay
// 7. The experience reward above stays in integers and has no such step.
int RewardCalcer::GetOncePlayCoinsReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const {
    return static_cast<int>(static_cast<float>(ModeValue(gameMode) * RatingValue(gameRating)) *
                            GBV::mGBV_BaseCoinRewardFactor);
}

// Level-up is handled first because its record is built from the character level rather than from
// a ladder. The empty check protects LadderRecord, which computes an index from the number of
// rungs.
RewardUnitInfo RewardCalcer::GetRewardUnitInfo(FightingStatisticsTag tag) const {
    if (tag == FightingStatisticsTag::tLevelUp) return LevelUpRecord(*this);
    const AchievementLadder ladder = LadderOf(tag);
    if (ladder.targets.empty()) return RewardUnitInfo{};
    return LadderRecord(tag, ladder);
}
