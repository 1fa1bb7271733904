// UserDataController: the weapon and skin display records of the catalogue.
#include <array>
#include <optional>

#include "WeaponLevelKeys.h"
#include "platform/prefs/Prefs.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKeys.h"

namespace {

// Builds the display records of weapons and skins from fixed tables and the player's stored state.
// For a weapon, GetItemInfo resolves the name to its stored level key, saves a due automatic
// unlock, and uses the resulting level to select the row that gives price, ratings, logo and
// display name. For a skin, GetSkinItemInfo turns the name into a number that selects price,
// materials and the stored enabled flag. An unknown name returns early with a mostly default
// record.
struct WeaponLevelRow {
    std::string_view name;
    int level;
    int price;
    int power, clip, fireRate;
    std::string_view logoSuffix;
    std::string_view display;
};

// Price and ratings by weapon and level. A level missing here leaves those fields empty.
constexpr std::array<WeaponLevelRow, 28> kWeaponRows{{
    {"DesertEagle", 1, 500, 2, 1, 4, "_1", "Desert Eagle"},
    {"DesertEagle", 2, 3000, 3, 1, 4, "_2", "S-Desert Eagle"},
    {"DesertEagle", 3, 0, 4, 2, 4, "_3", "G-Desert Eagle"},
    {"AK47", 1, 2000, 2, 4, 8, "_1", "AK47"},
    {"AK47", 2, 15000, 3, 5, 8, "_2", "S-AK47"},
    {"AK47", 3, 0, 4, 6, 8, "_3", "G-AK47"},
    {"M4", 1, 1500, 2, 5, 8, "_1", "M4"},
    {"M4", 2, 12000, 2, 6, 8, "_2", "S-M4"},
    {"M4", 3, 0, 3, 7, 8, "_3", "G-M4"},
    {"M87T", 1, 1000, 5, 1, 3, "_1", "M87T"},
    {"M87T", 2, 5000, 6, 1, 3, "_2", "S-M87T"},
    {"M87T", 3, 0, 7, 2, 3, "_3", "G-M87T"},
    {"BallisticKnife", 1, 0, 2, 10, 6, "_1", "Ballistic Knife"},
    {"AWP", 1, 0, 10, 1, 2, "_1", "AWP"},
    {"RPG", 1, 0, 9, 1, 1, "_1", "RPG"},
    {"M67", 1, 0, 9, 1, 1, "_1", "M67"},
    {"GLOCK21", 0, 1500, 2, 2, 6, "_1", "GLOCK 21"},
    {"GLOCK21", 1, 0, 2, 2, 6, "_1", "GLOCK 21"},
    {"G36K", 0, 5000, 3, 5, 9, "_1", "G36K"},
    {"G36K", 1, 0, 3, 5, 9, "_1", "G36K"},
    {"UZI", 0, 3000, 1, 5, 10, "_1", "UZI"},
    {"UZI", 1, 0, 1, 5, 10, "_1", "UZI"},
    {"MP5KA5", 0, 3000, 2, 4, 9, "_1", "MP5K A5"},
    {"MP5KA5", 1, 0, 2, 4, 9, "_1", "MP5K A5"},
    {"MilkBomb", 0, 1500, 9, 1, 1, "_1", "MilkBomb"},
    {"MilkBomb", 1, 0, 9, 1, 1, "_1", "MilkBomb"},
    {"M249", 0, 5000, 5, 10, 7, "_1", "M249"},
    {"M249", 1, 0, 5, 10, 7, "_1", "M249"},
}};

// Indexed by skin number minus one, so skin 5 costs 3000. The array's size also sets how many skin
// numbers SkinNumber accepts.
constexpr std::array<int, 20> kSkinPrices{0,    0,   0,    0,    3000, 4000, 2500, 2000, 2500, 1000,
                                          1000, 500, 4000, 1500, 3000, 1500, 1000, 1500, 1500, 1000};

const WeaponLevelRow* FindRow(std::string_view name, int level) {
    for (const WeaponLevelRow& row : kWeaponRows) {
        if (row.name == name && row.level == level) return &row;
    }
    return nullptr;
}

// Has to agree with kWeaponRows: a weapon given 3 here needs rows for levels 2 and 3, or its
// upgrades would show no price or ratings.
int MaxWeaponLevel(std::string_view name) {
    return name == "DesertEagle" || name == "AK47" || name == "M4" || name == "M87T" ? 3 : 1;
}

// The weapons given free once the character reaches a level.
int AutoUnlockLevel(std::string_view name) {
    if (name == "MilkBomb") return 20;
    if (name == "M249") return 30;
    return 0;
}

std::string Rating(int value) {
    return "Rating_" + std::to_string(value);
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    for (const std::string& entry : list) {
        if (entry == name) return true;
    }
    return false;
}

// Skin number 1 to 20 of a "Skin_" n name; none for anything else.
std::optional<int> SkinNumber(std::string_view name) {
    // Comparing with each generated key, instead of parsing digits, lets only exact spellings
    // match; a leading zero or the number 21 finds nothing.
    for (int n = 1; n <= static_cast<int>(kSkinPrices.size()); ++n) {
        if (name == UserDataKeys::SkinKey(n)) return n;
    }
    return std::nullopt;
}

}  // namespace

// Asking for a record can also write to the store, because a due automatic unlock is saved on the
// way.
GItemInfo UserDataController::GetItemInfo(std::string_view name, const GItemId& id, bool isSearchForUpgrade) {
    GItemInfo info;
    info.mAutoUnlockLevel = 1;
    info.mIsEquipped = Contains(GetCurEquippedWeaponNameList(), name);
    info.mName = std::string(name);

    const WeaponLevelKey* entry = FindWeaponLevelKey(name);
    if (!entry) return info;

    // The grant must come before the level is read below, so that the same call already reports
    // the new state: a MilkBomb stored at 0 with character level 20 is saved as 1 and returned at
    // level 1. The test for 0 keeps a level already stored from being overwritten.
    if (const int unlockLevel = AutoUnlockLevel(name); unlockLevel != 0) {
        info.mCanBeAutoUnlocked = true;
        info.mAutoUnlockLevel = unlockLevel;
        if (GetCharacterLevel() >= unlockLevel && ReadWeaponLevel(*entry) == 0)
            cb::Prefs::SetInt(entry->key, 1);
    }

    // With isSearchForUpgrade set, the level-dependent fields below describe the next level: an
    // AK47 stored at 1 gives level 2, price 15000 and S-AK47. Past the top level no row matches,
    // so price, ratings, logo and display name keep their defaults.
    const int level = ReadWeaponLevel(*entry) + (isSearchForUpgrade ? 1 : 0);
    info.mCurWeaponLevel = level;
    info.mMaxWeaponLevel = MaxWeaponLevel(name);
    info.mCanUpgrade = level < info.mMaxWeaponLevel;
    info.mIsEnabled = level != 0;
    info.mId = id;
    info.mPurchasedType = GItemPurchaseType::CoinsPurchase;
    info.mUnlockCLevel = 1;
    // A one-level weapon held at level 1, such as the AWP, gets WeaponLevel_null, while an AK47 at
    // its top level still gets WeaponLevel_3.
    info.mWeaponLevelSpriteName = !info.mCanUpgrade && level == 1 ? std::string("WeaponLevel_null")
                                                                  : "WeaponLevel_" + std::to_string(level);

    if (const WeaponLevelRow* row = FindRow(name, level)) {
        info.mPrice = row->price;
        info.mPowerSpriteName = Rating(row->power);
        info.mClipSpriteName = Rating(row->clip);
        info.mFireRateSpriteName = Rating(row->fireRate);
        // A Desert Eagle with id (1,2,1) at level 2 gives GItemLogo_1_2_1_2; mId_x takes no part.
        info.mLogoSpriteName = "GItemLogo_" + std::to_string(id.mId_1) + "_" + std::to_string(id.mId_2) +
                               "_" + std::to_string(id.mId_3) + std::string(row->logoSuffix);
        info.mNameDisplay = std::string(row->display);
    }
    return info;
}

GSkinItemInfo UserDataController::GetSkinItemInfo(std::string_view name, const GItemId& id) {
    GSkinItemInfo info;
    info.mName = std::string(name);
    const std::optional<int> number = SkinNumber(name);
    if (!number) return info;

    const int n = *number;
    const std::string base = UserDataKeys::SkinKey(n);
    info.mId = id;
    info.mPurchasedType = GItemPurchaseType::CoinsPurchase;
    info.mUnlockCLevel = 1;
    info.mPrice = kSkinPrices[static_cast<std::size_t>(n - 1)];
    info.mNameDisplay = "Skin " + std::to_string(n);
    info.mLogoSpriteName = base;
    info.mIsEnabled = cb::Prefs::GetInt(base, UserDataKeys::SkinKeyDefault(n)) != 0;
    info.mHeadMaterialName = base + "_1";
    info.mBodyMaterialName = base + "_2";
    info.mHandMaterialName = base + "_2";
    return info;
}
