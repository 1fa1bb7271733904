// ItemBaseValue: the catalogue's name-to-identifier map and its reference price and level tables.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/GItemId.h"

class ItemBaseValue {
  public:
    // Fills the name map with all 222 item names and every reference table.
    ItemBaseValue();

    // Identifier of a catalogue name; none for a name the catalogue does not know.
    std::optional<GItemId> FindId(std::string_view name) const;

    // By category: rank tables for weapon, armour and gun part; identifier tables for game aid,
    // in-game item and mode unlock; -1 for any other category. -1 too for an identifier missing
    // from its table (the table has no entry to give).
    int GetItemEnablePrice(const GItemId& id) const;
    // The weapon rank's to-advanced price for toLevel 1, to-perfect price for 2; -1 otherwise.
    int GetWeaponUpgradePrice(const GItemId& id, int toLevel) const;
    // The in-game item price; -1 when the identifier has none.
    int GetConsumableItemPrice(const GItemId& id) const;
    // Weapon and armour through their rank tables, the identifier tables for game aid, in-game
    // item and mode unlock; -1 for any other category or a missing entry.
    int GetItemUnlockCLevel(const GItemId& id) const;
    // The identifiers unlocked at a character level (the table is left empty).
    std::vector<GItemId> GetUnlockItems(int cLevel) const;

    using IdTable = std::map<GItemId, int>;
    using RankTable = std::map<int, int>;

    std::map<std::string, GItemId, std::less<>> mItemDict_kName_vId;
    std::map<GItemId, std::string> mItemDict_kId_vName;  // left empty

    IdTable mWeaponDict_kId_vRank;
    IdTable mArmorDict_kId_vRank;
    IdTable mGunPartsDict_kId_vRank;

    RankTable mWeaponDict_kRank_vEnablePrice;
    RankTable mWeaponDict_kRank_vToAdvancedPrice;
    RankTable mWeaponDict_kRank_vToPerfectPrice;
    RankTable mArmorDict_kRank_vEnablePrice;
    RankTable mGunPatsDict_kRank_vEnablePrice;
    RankTable mWeaponDict_kRank_vUnlockCLevel;
    RankTable mArmorDict_kRank_vUnlockCLevel;

    IdTable mGameAidDict_kId_vUpgradePrice;
    IdTable mInGameItemDict_kId_vPrice;
    IdTable mGameModeUnlockDict_kId_vPrice;
    IdTable mGameAidDict_kId_vUnlockCLevel;
    IdTable mInGameItemDict_kId_vUnlockCLevel;
    IdTable mGameModeUnlockDict_kId_vUnlockCLevel;

    std::map<int, std::vector<GItemId>> mUnlockItemsDict_kCLevel_vIds;  // left empty

  private:
    void BuildNameMap();
    void BuildRankTables();
    void BuildPriceTables();
};
