// The stored-settings format of the saved user data: key families and the statistics keys.
#include "progress/UserDataKeys.h"

#include <array>

namespace UserDataKeys {

namespace {

// Builds the names under which user data is stored, and supplies defaults for skins and
// statistics. Numbered and versioned keys are a prefix plus a suffix, while the statistics
// functions go through Find, which maps a tag to its table row. Changing a prefix or a table
// string makes values already saved under the old name unreachable.
struct StatisticsKeys {
    std::string_view key;
    int defaultValue;
    std::string_view rewardGotPrefix;
};

// Indexed by tag - 1.
constexpr std::array<StatisticsKeys, 11> kStatistics{{
    {"WorldwideMultiplayerKill", 0, "WorldwideMultiplayerKill_Got_Lv_"},
    {"LocalMultiplayerKill", 0, "LocalMultiplayerKill_Got_Lv_"},
    {"TotalHeadshotKill", 0, "TotalHeadshotKill_Got_Lv_"},
    {"TotalTwoKill", 0, "TotalTwoKill_Got_Lv_"},
    {"TotalFourKill", 0, "TotalFourKill_Got_Lv_"},
    {"TotalSixKill", 0, "TotalSixKill_Got_Lv_"},
    {"TotalEightKill", 0, "TotalEightKill_Got_Lv_"},
    {"TotalGoldLikeKill", 0, "TotalGoldLikeKill_Got_Lv_"},
    {"MaxDeadOneRound", 0, "MaxDeadOneRound_Got_Lv_"},
    {"TotalStrongholdModeVictory", 0, "TotalStrongholdModeVictory_Got_Lv_"},
    // The level-up statistic is the character level itself.
    {kCharacterLevel, kCharacterLevelDefault, "CharacterLevel_Got_Lv_"},
}};

// Tags start at 1, so tag 1 reads row 0. A tag of 0 or above 11 gives null, which the callers turn
// into an empty key or a default of 0.
const StatisticsKeys* Find(FightingStatisticsTag tag) {
    const int index = static_cast<int>(tag) - 1;
    if (index < 0 || index >= static_cast<int>(kStatistics.size())) return nullptr;
    return &kStatistics[static_cast<std::size_t>(index)];
}

}  // namespace

std::string SkinKey(int n) {
    return std::string(kSkinPrefix) + std::to_string(n);
}

// Skins 1 to 4 count as enabled when nothing is stored; these are also the first four skins priced
// 0 in the catalogue.
int SkinKeyDefault(int n) {
    return n >= 1 && n <= 4 ? 1 : 0;
}

std::string EquipSlotKey(int n) {
    return std::string(kCurWeaponEquipedPrefix) + std::to_string(n);
}

std::string VersionKey(std::string_view prefix, std::string_view version) {
    return std::string(prefix) + std::string(version);
}

std::string_view StatisticsKey(FightingStatisticsTag tag) {
    const StatisticsKeys* entry = Find(tag);
    return entry ? entry->key : std::string_view{};
}

int StatisticsKeyDefault(FightingStatisticsTag tag) {
    const StatisticsKeys* entry = Find(tag);
    return entry ? entry->defaultValue : 0;
}

// Each reward level has its own key: tag 3 with gotLv 2 gives TotalHeadshotKill_Got_Lv_2. gotLv is
// not range-checked.
std::string StatisticsRewardGotKey(FightingStatisticsTag tag, int gotLv) {
    const StatisticsKeys* entry = Find(tag);
    return entry ? std::string(entry->rewardGotPrefix) + std::to_string(gotLv) : std::string{};
}

}  // namespace UserDataKeys
