// ExpCalcer: the experience curve over the level tiers, and adding experience with level-ups.
#include "progress/ExpCalcer.h"

#include <cstdint>

#include "progress/GrowthBaseValue.h"
#include "progress/UserDataController.h"

namespace {

using GBV = GrowthBaseValue;
constexpr int kNoFurtherLevel = 99999999;

}  // namespace

int ExpCalcer::TierOfLevel(int level) {
    int sum = 0;
    for (int tier = 0; tier < static_cast<int>(GBV::mGBV_BaseLevelLayoutMatrix.size()); ++tier) {
        const int count = GBV::mGBV_BaseLevelLayoutMatrix[static_cast<std::size_t>(tier)];
        sum += count;
        // An empty tier never holds a level: the sum did not grow at it. A level below 1 falls in
        // the first tier, as the walk reaches it there.
        if (count > 0 && sum >= level) return tier;
    }
    return -1;
}

int ExpCalcer::GetCharacterCurLevelUpExpNeed(int curLevel) const {
    const int tier = TierOfLevel(curLevel);
    if (tier < 0) return kNoFurtherLevel;
    return GBV::mGBV_BaseExpMatrix[static_cast<std::size_t>(tier)] * GBV::mGBV_BaseExpFactor;
}

int ExpCalcer::GetCharacterCurLevelExpExist(int curLevel) const {
    // Levels below 1 are never reached by the walk over levels 1, 2, ...
    if (curLevel < GBV::mGBV_MinCharacterLevel || TierOfLevel(curLevel) < 0) return 0;
    std::int64_t passed = 0;
    for (int level = 1; level < curLevel; ++level) passed += GetCharacterCurLevelUpExpNeed(level);
    const std::int64_t within = UserDataController::GetCharacterExp() - passed;
    return within < 0 ? 0 : static_cast<int>(within);
}

int ExpCalcer::AddCharacterExpAndChkLevelUp(int expAdd) const {
    UserDataController::AddCharacterExp(expAdd);
    const int level = UserDataController::GetCharacterLevel();
    if (GetCharacterCurLevelExpExist(level) < GetCharacterCurLevelUpExpNeed(level) ||
        level >= GBV::mGBV_MaxCharacterLevel) {
        return 0;
    }
    int gained = 0;
    int reached = level;
    do {
        reached = level + gained + 1;
        UserDataController::SetCharacterLevel(reached);
        ++gained;
    } while (GetCharacterCurLevelExpExist(reached) >= GetCharacterCurLevelUpExpNeed(reached) &&
             reached != GBV::mGBV_MaxCharacterLevel);
    return gained;
}
