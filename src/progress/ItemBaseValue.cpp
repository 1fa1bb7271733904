// ItemBaseValue: builds the name map and the reference tables, and answers price and level lookups.
#include "progress/ItemBaseValue.h"

#include <array>
#include <cstddef>

#include "progress/GItemIdTags.h"

namespace {

// Integer copies of the category tags, usable both as case labels for mId_1 and as the first part
// of the table keys. A table has to be filled and read with the same constant, or its lookups
// answer -1.
constexpr int kCatWeapon = static_cast<int>(GItemIdTag_1::Weapon);
constexpr int kCatArmor = static_cast<int>(GItemIdTag_1::Armor);
constexpr int kCatGunParts = static_cast<int>(GItemIdTag_1::tGunParts);
constexpr int kCatGameAid = static_cast<int>(GItemIdTag_1::tGameAid);
constexpr int kCatInGameItem = static_cast<int>(GItemIdTag_1::tInGameItem);
constexpr int kCatGameModeUnlock = static_cast<int>(GItemIdTag_1::tGameModeUnlock);

// Answers the entry or -1; a missing identifier is an unknown item, not a crash.
int Lookup(const std::map<GItemId, int>& table, const GItemId& id) {
    auto it = table.find(id);
    return it == table.end() ? -1 : it->second;
}

int Lookup(const std::map<int, int>& table, int rank) {
    auto it = table.find(rank);
    return it == table.end() ? -1 : it->second;
}

// Rank of the identifier, then the rank's entry.
int ByRank(const std::map<GItemId, int>& ranks, const std::map<int, int>& table, const GItemId& id) {
    int rank = Lookup(ranks, id);
    return rank < 0 ? -1 : Lookup(table, rank);
}

template <std::size_t N>
void FillRanks(std::map<int, int>& table, const std::array<int, N>& values) {
    for (std::size_t i = 0; i < N; ++i) table[static_cast<int>(i) + 1] = values[i];
}

template <std::size_t N>
void FillItems(std::map<GItemId, int>& table, int cat, int sub, int firstItem,
               const std::array<int, N>& values) {
    for (std::size_t i = 0; i < N; ++i) table[GItemId(cat, sub, firstItem + static_cast<int>(i))] = values[i];
}

}  // namespace

// Joins the first three parts without spaces, so parts 3, 1 and 27 give "(3,1,27)".
std::string GItemId::ParseToString() const {
    return "(" + std::to_string(mId_1) + "," + std::to_string(mId_2) + "," + std::to_string(mId_3) + ")";
}

// The three builders write to separate tables and do not read each other's results, so their order
// is free. After construction the lookup methods are const and leave the tables as built.
ItemBaseValue::ItemBaseValue() {
    BuildNameMap();
    BuildRankTables();
    BuildPriceTables();
}

// Expands the enum lists into name entries, so an enumerator added to a list becomes findable
// without a change here. The key is the enumerator's exact spelling, which makes renaming one a
// change to the names that callers must pass.
void ItemBaseValue::BuildNameMap() {
// The # operator turns the enumerator into its text. emplace keeps the first entry if two lists
// contain the same name, so a later duplicate would be ignored.
#define CB_GITEM_ADD_NAME(name, value) mItemDict_kName_vId.emplace(#name, GItemId(cat, sub, value, 0));
// The braces give each list its own cat and sub, which the name macro picks up by those exact
// identifiers. Without the scope the second list would redeclare them.
#define CB_GITEM_ADD_ENUM(c, s, list) \
    {                                 \
        const int cat = c;            \
        const int sub = s;            \
        list(CB_GITEM_ADD_NAME)       \
    }
    // The helper macros are undefined right after this expansion, so they cannot leak into the
    // rest of the source.
    CB_GITEM_ALL_ENUMS(CB_GITEM_ADD_ENUM)
#undef CB_GITEM_ADD_ENUM
#undef CB_GITEM_ADD_NAME
}

void ItemBaseValue::BuildRankTables() {
    // Weapon ranks by (subcategory, item).
    const std::array<std::array<int, 7>, 9> weaponRanks = {{
        {1, 6, 15},
        {1, 3, 6, 9, 12, 15},
        {1, 2, 4, 7, 10, 12, 15},
        {3, 8, 13},
        {3, 5, 11, 14},
        {4, 9, 15},
        {2, 8, 11},
        {6, 10, 15},
        {2, 5, 13},
    }};
    for (std::size_t sub = 0; sub < weaponRanks.size(); ++sub) {
        // Shorter rows are padded with zeros, and 0 is not a valid rank, so the first 0 ends the
        // row. The third row uses all 7 places and has no such end mark, which is why the size
        // test must come first.
        for (std::size_t item = 0; item < weaponRanks[sub].size() && weaponRanks[sub][item] != 0; ++item) {
            // Array positions become identifiers counted from 1: the last value of the third row
            // is stored as weapon (3,7) with rank 15.
            mWeaponDict_kId_vRank[GItemId(kCatWeapon, static_cast<int>(sub) + 1,
                                          static_cast<int>(item) + 1)] = weaponRanks[sub][item];
        }
    }

    FillItems(mArmorDict_kId_vRank, kCatArmor, 1, 1, std::array{1, 2, 4, 6, 8, 9, 12, 15});
    FillItems(mArmorDict_kId_vRank, kCatArmor, 2, 1, std::array{1, 3, 5, 10, 13, 15});

    // Several parts may share a rank, as the second and third items do here with rank 2. The ranks
    // must stay within 1 to 10, because the gun part price table has ten entries and a higher rank
    // would answer -1.
    FillItems(mGunPartsDict_kId_vRank, kCatGunParts, 1, 1,
              std::array{1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10});
    FillItems(mGunPartsDict_kId_vRank, kCatGunParts, 2, 1, std::array{1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10});
    FillItems(mGunPartsDict_kId_vRank, kCatGunParts, 3, 1, std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    FillItems(mGunPartsDict_kId_vRank, kCatGunParts, 4, 1, std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    FillItems(mGunPartsDict_kId_vRank, kCatGunParts, 5, 1, std::array{1, 2, 3, 4, 5, 7, 8, 10});

    // One value for each of the ranks 1 to 15. This row and unlockLevel are read in parallel: rank
    // 6 costs 2200 and unlocks at level 22.
    const std::array enablePrice{0,    300,  600,  1000, 1600, 2200, 2800, 3600,
                                 4400, 5200, 6000, 6800, 7600, 8200, 10000};
    const std::array unlockLevel{1, 3, 6, 10, 16, 22, 28, 36, 44, 52, 60, 68, 76, 82, 100};
    FillRanks(mWeaponDict_kRank_vEnablePrice, enablePrice);
    FillRanks(mArmorDict_kRank_vEnablePrice, enablePrice);
    // Price of the step to level 1, which GetWeaponUpgradePrice reads when toLevel is 1. A weapon
    // of rank 6 pays 700 here.
    FillRanks(mWeaponDict_kRank_vToAdvancedPrice,
              std::array{100, 100, 200, 300, 500, 700, 900, 1200, 1400, 1700, 2000, 2200, 2500, 2700, 3500});
    // Copies the enable prices first and then corrects rank 1. Swapping the two statements would
    // put the 0 of the shared row back in place of 300.
    FillRanks(mWeaponDict_kRank_vToPerfectPrice, enablePrice);
    mWeaponDict_kRank_vToPerfectPrice[1] = 300;  // the to-perfect row differs only at rank 1
    FillRanks(mWeaponDict_kRank_vUnlockCLevel, unlockLevel);
    FillRanks(mArmorDict_kRank_vUnlockCLevel, unlockLevel);
    FillRanks(mGunPatsDict_kRank_vEnablePrice,
              std::array{0, 200, 350, 600, 900, 1200, 1500, 2000, 2500, 4000});
}

void ItemBaseValue::BuildPriceTables() {
    // Game aids: three subcategories of six items.
    FillItems(mGameAidDict_kId_vUpgradePrice, kCatGameAid, 1, 1,
              std::array{0, 1000, 3000, 4000, 8000, 10000});
    FillItems(mGameAidDict_kId_vUpgradePrice, kCatGameAid, 2, 1, std::array{0, 800, 1500, 2000, 2500, 4500});
    FillItems(mGameAidDict_kId_vUpgradePrice, kCatGameAid, 3, 1, std::array{0, 500, 1000, 1500, 2000, 4000});
    // The three subcategories have different prices but one level row, so item 3 unlocks at level
    // 28 in each of them while costing 3000, 1500 or 1000.
    for (int sub = 1; sub <= 3; ++sub) {
        FillItems(mGameAidDict_kId_vUnlockCLevel, kCatGameAid, sub, 1, std::array{1, 10, 28, 52, 82, 100});
    }

    // In-game items.
    FillItems(mInGameItemDict_kId_vPrice, kCatInGameItem, 2, 1, std::array{500, 150});
    FillItems(mInGameItemDict_kId_vPrice, kCatInGameItem, 3, 1, std::array{500, 150, 200, 200, 150});
    // These entries hold an explicit 0, so a lookup reports them as free. Leaving them out would
    // make it answer -1 instead.
    FillItems(mInGameItemDict_kId_vPrice, kCatInGameItem, 3, 21, std::array{0, 0, 0, 0, 0, 0});
    FillItems(mInGameItemDict_kId_vPrice, kCatInGameItem, 3, 27,
              std::array{500, 800, 1200, 1200, 1500, 2000, 2000, 2500, 3000, 4000, 8000, 8000});
    // Seven groups of six items each, numbered 1 to 6, 11 to 16 and so on up to 61 to 66. The
    // numbers between them, such as 7 to 10, get no entry and answer -1.
    for (int group = 0; group <= 60; group += 10) {
        FillItems(mInGameItemDict_kId_vPrice, kCatInGameItem, 5, group + 1,
                  std::array{0, 500, 2000, 4000, 8000, 16000});
    }
    // Must keep the order and length of the price row for items 27 to 38: item 27 costs 500 at
    // level 16, item 38 costs 8000 at level 100. In-game items outside this range have no unlock
    // level and answer -1.
    FillItems(mInGameItemDict_kId_vUnlockCLevel, kCatInGameItem, 3, 27,
              std::array{16, 22, 28, 28, 36, 44, 52, 60, 68, 76, 100, 100});

    // Mode unlocks: price and unlock level side by side.
    struct ModeUnlock {
        int sub, item, price, level;
    };
    const ModeUnlock modeUnlocks[] = {
        {2, 1, 0, 1},    {2, 2, 2000, 10}, {2, 3, 4000, 28},  {2, 4, 6000, 52},  {3, 1, 0, 1},
        {3, 2, 1000, 6}, {3, 3, 2000, 22}, {3, 11, 2000, 10}, {3, 12, 4000, 36}, {4, 1, 0, 1},
        {4, 2, 500, 10}, {4, 3, 1000, 28}, {4, 4, 2000, 52},  {7, 1, 500, 10},
    };
    // Both tables are filled from the same row, so a mode cannot end up with a price but no level.
    // Item (3,12), for example, gets price 4000 and level 36.
    for (const ModeUnlock& m : modeUnlocks) {
        GItemId id(kCatGameModeUnlock, m.sub, m.item);
        mGameModeUnlockDict_kId_vPrice[id] = m.price;
        mGameModeUnlockDict_kId_vUnlockCLevel[id] = m.level;
    }
}

// An absent name is reported as nullopt, which lets the caller choose the fallback. The comparison
// is exact, including upper and lower case.
std::optional<GItemId> ItemBaseValue::FindId(std::string_view name) const {
    auto it = mItemDict_kName_vId.find(name);
    if (it == mItemDict_kName_vId.end()) return std::nullopt;
    return it->second;
}

// The category picks the route: weapons, armor and gun parts go through their rank, while the
// other three have a price stored per item. Callers must check for -1 before using the result as
// an amount.
int ItemBaseValue::GetItemEnablePrice(const GItemId& id) const {
    switch (id.mId_1) {
        case kCatWeapon:
            return ByRank(mWeaponDict_kId_vRank, mWeaponDict_kRank_vEnablePrice, id);
        case kCatArmor:
            return ByRank(mArmorDict_kId_vRank, mArmorDict_kRank_vEnablePrice, id);
        case kCatGunParts:
            return ByRank(mGunPartsDict_kId_vRank, mGunPatsDict_kRank_vEnablePrice, id);
        case kCatGameAid:
            return Lookup(mGameAidDict_kId_vUpgradePrice, id);
        case kCatInGameItem:
            return Lookup(mInGameItemDict_kId_vPrice, id);
        case kCatGameModeUnlock:
            return Lookup(mGameModeUnlockDict_kId_vPrice, id);
        default:
            return -1;
    }
}

// toLevel is the level being bought, not the current one. For weapon (1,2), rank 6, level 1 costs
// 700 and level 2 costs 2200; other levels answer -1.
int ItemBaseValue::GetWeaponUpgradePrice(const GItemId& id, int toLevel) const {
    if (toLevel == 1) return ByRank(mWeaponDict_kId_vRank, mWeaponDict_kRank_vToAdvancedPrice, id);
    if (toLevel == 2) return ByRank(mWeaponDict_kId_vRank, mWeaponDict_kRank_vToPerfectPrice, id);
    return -1;
}

int ItemBaseValue::GetConsumableItemPrice(const GItemId& id) const {
    return Lookup(mInGameItemDict_kId_vPrice, id);
}

// Takes the same route by category as the price lookup. Gun parts have no case here, so they fall
// to the default and answer -1.
int ItemBaseValue::GetItemUnlockCLevel(const GItemId& id) const {
    switch (id.mId_1) {
        case kCatWeapon:
            return ByRank(mWeaponDict_kId_vRank, mWeaponDict_kRank_vUnlockCLevel, id);
        case kCatArmor:
            return ByRank(mArmorDict_kId_vRank, mArmorDict_kRank_vUnlockCLevel, id);
        case kCatGameAid:
            return Lookup(mGameAidDict_kId_vUnlockCLevel, id);
        case kCatInGameItem:
            return Lookup(mInGameItemDict_kId_vUnlockCLevel, id);
        case kCatGameModeUnlock:
            return Lookup(mGameModeUnlockDict_kId_vUnlockCLevel, id);
        default:
            return -1;
    }
}

std::vector<GItemId> ItemBaseValue::GetUnlockItems(int cLevel) const {
    auto it = mUnlockItemsDict_kCLevel_vIds.find(cLevel);
    return it == mUnlockItemsDict_kCLevel_vIds.end() ? std::vector<GItemId>{} : it->second;
}
