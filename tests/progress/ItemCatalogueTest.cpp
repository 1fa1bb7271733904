// The item catalogue: the name map, the reference tables, and weapon and skin records on the store.
#include <map>
#include <set>
#include <string>

#include "ProgressTestStore.h"
#include "progress/ItemBaseValue.h"
#include "progress/UserDataController.h"

namespace {

using cb::Prefs;
using progress_testing::MemoryStoreTest;
using UDC = UserDataController;

// Two counts work together: 222 names in the map and 222 different identifiers in the set. If two
// names shared an identifier, the set would come out smaller while the map kept its size.
TEST(ItemBaseValueTest, NameMapHoldsAll222DistinctNames) {
    const ItemBaseValue items;
    EXPECT_EQ(items.mItemDict_kName_vId.size(), 222u);
    std::set<GItemId> ids;
    for (const auto& [name, id] : items.mItemDict_kName_vId) {
        EXPECT_EQ(id.mId_x, 0) << name;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 222u);
    // Constructing the object fills only the map from name to identifier. The map in the other
    // direction stays empty, so code can't rely on it for finding a name.
    EXPECT_TRUE(items.mItemDict_kId_vName.empty());
    EXPECT_TRUE(items.GetUnlockItems(10).empty());
}

// Every catalogue name with its identifier, written out from the item vocabulary rather than from
// the lists the map is built from, so that a misspelt or misnumbered member shows here.
std::map<std::string, GItemId> ExpectedNameMap() {
    std::map<std::string, GItemId> expected;
    // emplace refuses a name that is already there, so a name listed twice is reported here
    // instead of silently replacing or hiding the first entry.
    auto add = [&](const std::string& name, int cat, int sub, int item) {
        EXPECT_TRUE(expected.emplace(name, GItemId(cat, sub, item)).second) << name;
    };
    // Named members first, then the numbered families.
    auto series = [&](const std::string& prefix, int cat, int sub, int first, int last, int offset = 0) {
        // The name keeps n while the identifier gets n + offset, which lets a family start at 1 in
        // its names but elsewhere in its item numbers. Both ends are included.
        for (int n = first; n <= last; ++n) add(prefix + std::to_string(n), cat, sub, n + offset);
    };
    add("BallisticKnife", 1, 1, 1);
    add("DesertEagle", 1, 2, 1);
    add("GLOCK21", 1, 2, 2);
    // Starts at 3 because DesertEagle and GLOCK21 already hold items 1 and 2 of this subcategory.
    // The other weapon families continue after their named members in the same way.
    series("tPistol_", 1, 2, 3, 6);
    add("AK47", 1, 3, 1);
    add("M4", 1, 3, 2);
    add("G36K", 1, 3, 3);
    series("tRifle_", 1, 3, 4, 7);
    add("M87T", 1, 4, 1);
    series("tShotGun_", 1, 4, 2, 3);
    add("MP5KA5", 1, 5, 1);
    add("UZI", 1, 5, 2);
    series("tSubmachineGun_", 1, 5, 3, 4);
    add("AWP", 1, 6, 1);
    series("tSniperRifle_", 1, 6, 2, 3);
    add("M249", 1, 7, 1);
    series("tMachineGun_", 1, 7, 2, 3);
    add("RPG", 1, 8, 1);
    series("tBazooka_", 1, 8, 2, 3);
    add("M67", 1, 9, 1);
    add("MilkBomb", 1, 9, 2);
    series("tThrown_", 1, 9, 3, 3);
    series("tBodyArmor_", 2, 1, 1, 8);
    series("tHeadArmor_", 2, 2, 1, 6);
    series("tGunPartMaterial_", 3, 1, 1, 16);
    series("tGunPartTips_", 3, 2, 1, 12);
    series("tGunPartSight_", 3, 3, 1, 10);
    series("tGunPartWrench_", 3, 4, 1, 10);
    series("tGunPartClip_", 3, 5, 1, 8);
    series("tBaseWeaponCarryLimit_", 4, 1, 1, 6);
    series("tBattlePropsCarryLimit_", 4, 2, 1, 6);
    series("tDefendPropsCarryLimit_", 4, 3, 1, 6);
    add("tCharacterTreatPack", 5, 2, 1);
    add("tBattleAmmoPack", 5, 2, 2);
    add("tBaseTreatPack", 5, 3, 1);
    add("tFrozenProps", 5, 3, 2);
    add("tLightningProps", 5, 3, 3);
    add("tQuicksandProps", 5, 3, 4);
    add("tDefendAmmoPack", 5, 3, 5);
    // The offset of 20 moves these 18 members to items 21 to 38, clear of the named props that
    // hold items 1 to 5 of the same subcategory: tDefense_1 is (5,3,21).
    series("tDefense_", 5, 3, 1, 18, 20);
    series("tTrough_", 5, 5, 1, 6);
    // Gives 36 names in six groups of six: 11 to 16, 21 to 26, and so on up to 61 to 66. Numbers
    // between the groups, such as 17, do not exist. The troughs use 1 to 6 of the same
    // subcategory, so the two families don't collide.
    for (int tens = 1; tens <= 6; ++tens) series("tPlatform_", 5, 5, tens * 10 + 1, tens * 10 + 6);
    series("tBattleSceneUnlock_", 6, 2, 1, 4);
    series("tDefendBaseModeSceneUnlock_", 6, 3, 1, 3);
    // The item numbers are 11 and 12 although the names end in 1 and 2, because items 1 to 3 of
    // this subcategory belong to the base mode scenes.
    add("tDefendStrategyModeSceneUnlock_1", 6, 3, 11);
    add("tDefendStrategyModeSceneUnlock_2", 6, 3, 12);
    series("tDeathSceneUnlock_", 6, 4, 1, 4);
    add("tCasinoModeUnlock", 6, 7, 1);
    series("Skin_", 7, 1, 1, 20);
    return expected;
}

TEST(ItemBaseValueTest, NameMapIsExactlyTheCatalogue) {
    const std::map<std::string, GItemId> expected = ExpectedNameMap();
    // Checks the handwritten list first. If it were incomplete, the comparison below would blame
    // the catalogue for a mistake made in the test.
    ASSERT_EQ(expected.size(), 222u);
    const ItemBaseValue items;
    const std::map<std::string, GItemId> actual(items.mItemDict_kName_vId.begin(),
                                                items.mItemDict_kName_vId.end());
    for (const auto& [name, id] : expected) {
        auto it = actual.find(name);
        // A missing name is reported and the loop goes on, so one run lists all differences. The
        // branch also keeps the end iterator from being dereferenced.
        if (it == actual.end()) {
            ADD_FAILURE() << "missing " << name;
        } else {
            EXPECT_EQ(it->second, id) << name << " is " << it->second.ParseToString();
        }
    }
    // The loop above finds missing or misnumbered names only; this opposite pass is what catches
    // extra ones.
    for (const auto& [name, id] : actual) EXPECT_TRUE(expected.contains(name)) << "unexpected " << name;
}

TEST(ItemBaseValueTest, NamesMapToTheirIdentifiers) {
    const ItemBaseValue items;
    const std::pair<const char*, GItemId> cases[] = {
        {"BallisticKnife", {1, 1, 1}},
        {"DesertEagle", {1, 2, 1}},
        {"GLOCK21", {1, 2, 2}},
        {"tPistol_6", {1, 2, 6}},
        {"G36K", {1, 3, 3}},
        {"M87T", {1, 4, 1}},
        {"UZI", {1, 5, 2}},
        {"AWP", {1, 6, 1}},
        {"M249", {1, 7, 1}},
        {"RPG", {1, 8, 1}},
        {"MilkBomb", {1, 9, 2}},
        {"tHeadArmor_6", {2, 2, 6}},
        {"tGunPartMaterial_16", {3, 1, 16}},
        {"tGunPartClip_8", {3, 5, 8}},
        {"tDefendPropsCarryLimit_6", {4, 3, 6}},
        {"tBattleAmmoPack", {5, 2, 2}},
        {"tDefense_1", {5, 3, 21}},
        {"tDefense_18", {5, 3, 38}},
        {"tTrough_6", {5, 5, 6}},
        {"tPlatform_11", {5, 5, 11}},
        {"tPlatform_66", {5, 5, 66}},
        {"tDefendStrategyModeSceneUnlock_2", {6, 3, 12}},
        {"tCasinoModeUnlock", {6, 7, 1}},
        {"Skin_20", {7, 1, 20}},
    };
    for (const auto& [name, id] : cases) {
        SCOPED_TRACE(name);
        // Must be an ASSERT, since the next line dereferences the optional and an empty one has no
        // value to read.
        ASSERT_TRUE(items.FindId(name).has_value());
        EXPECT_EQ(*items.FindId(name), id);
    }
    // Both names look right but lie just outside a family: skins end at 20, and the first platform
    // group ends at 16 while the next starts at 21.
    EXPECT_FALSE(items.FindId("Skin_21").has_value());
    EXPECT_FALSE(items.FindId("tPlatform_17").has_value());
    EXPECT_EQ(GItemId(1, 2, 1).ParseToString(), "(1,2,1)");
}

TEST(ItemBaseValueTest, PriceAndLevelLookups) {
    const ItemBaseValue items;
    // In both result fields -1 means that the item has no such value. The two are independent: gun
    // parts have a price but no unlock level, and skins have neither here.
    struct Case {
        GItemId id;
        int enablePrice, unlockLevel;
    } cases[] = {
        {{1, 1, 3}, 10000, 100},  // weapon rank 15
        {{1, 3, 2}, 300, 3},      // weapon rank 2
        {{1, 4, 2}, 3600, 36},    // weapon rank 8
        {{2, 1, 7}, 6800, 68},    // body armour rank 12
        {{2, 2, 2}, 600, 6},      // head armour rank 3
        {{3, 1, 16}, 4000, -1},   // gun part rank 10; gun parts have no unlock level
        {{3, 5, 6}, 1500, -1},    // clip rank 7
        {{4, 2, 6}, 4500, 100},  {{4, 3, 3}, 1000, 28},  {{5, 3, 37}, 8000, 100},
        {{5, 3, 27}, 500, 16},   {{5, 5, 63}, 2000, -1}, {{5, 5, 16}, 16000, -1},
        {{6, 3, 12}, 4000, 36},  {{6, 7, 1}, 500, 10},   {{7, 1, 3}, -1, -1},  // decoration: neither
        {{1, 1, 9}, -1, -1},                                                   // no such weapon: no rank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.ParseToString());
        EXPECT_EQ(items.GetItemEnablePrice(c.id), c.enablePrice);
        EXPECT_EQ(items.GetItemUnlockCLevel(c.id), c.unlockLevel);
    }
    // The second argument selects the upgrade step, so the same weapon costs 100 at step 1 and 300
    // at step 2. Step 3 has no price and answers -1.
    EXPECT_EQ(items.GetWeaponUpgradePrice({1, 1, 1}, 1), 100);  // rank 1
    EXPECT_EQ(items.GetWeaponUpgradePrice({1, 1, 1}, 2), 300);
    EXPECT_EQ(items.GetWeaponUpgradePrice({1, 3, 7}, 1), 3500);  // rank 15
    EXPECT_EQ(items.GetWeaponUpgradePrice({1, 3, 7}, 2), 10000);
    EXPECT_EQ(items.GetWeaponUpgradePrice({1, 3, 7}, 3), -1);
    EXPECT_EQ(items.GetConsumableItemPrice({5, 2, 1}), 500);
    // An item that is not sold as a consumable answers 0 here, not the -1 used by the other price
    // lookups, so callers can't test all of them in the same way.
    EXPECT_EQ(items.GetConsumableItemPrice({5, 3, 24}), 0);
}

class WeaponRecordTest : public MemoryStoreTest {
  protected:
    // Looks up the identifier by name and falls back to a default one for an unknown name. With
    // upgrade set, the record describes the weapon one level above the stored level instead of the
    // level it has now.
    static GItemInfo Record(const char* name, bool upgrade = false) {
        return UDC::GetItemInfo(name, ItemBaseValue().FindId(name).value_or(GItemId{}), upgrade);
    }
};

TEST_F(WeaponRecordTest, FreshStoreRecords) {
    // Each row is one record read from an untouched store. UZI shows the effect of the preview:
    // level 0 at price 3000 without it, and level 1 at price 0 with it, because its maximum level
    // is 1.
    struct Case {
        const char* name;
        bool upgrade;
        int level, maxLevel, price;
        const char* display;
        const char* logo;
        const char* levelSprite;
        bool canUpgrade, enabled;
        const char *power, *clip, *fireRate;
    } cases[] = {
        {"DesertEagle", false, 1, 3, 500, "Desert Eagle", "GItemLogo_1_2_1_1", "WeaponLevel_1", true, true,
         "Rating_2", "Rating_1", "Rating_4"},
        {"DesertEagle", true, 2, 3, 3000, "S-Desert Eagle", "GItemLogo_1_2_1_2", "WeaponLevel_2", true, true,
         "Rating_3", "Rating_1", "Rating_4"},
        {"AK47", false, 1, 3, 2000, "AK47", "GItemLogo_1_3_1_1", "WeaponLevel_1", true, true, "Rating_2",
         "Rating_4", "Rating_8"},
        {"M87T", true, 2, 3, 5000, "S-M87T", "GItemLogo_1_4_1_2", "WeaponLevel_2", true, true, "Rating_6",
         "Rating_1", "Rating_3"},
        {"UZI", false, 0, 1, 3000, "UZI", "GItemLogo_1_5_2_1", "WeaponLevel_0", true, false, "Rating_1",
         "Rating_5", "Rating_10"},
        {"UZI", true, 1, 1, 0, "UZI", "GItemLogo_1_5_2_1", "WeaponLevel_null", false, true, "Rating_1",
         "Rating_5", "Rating_10"},
        {"AWP", false, 1, 1, 0, "AWP", "GItemLogo_1_6_1_1", "WeaponLevel_null", false, true, "Rating_10",
         "Rating_1", "Rating_2"},
        {"BallisticKnife", false, 1, 1, 0, "Ballistic Knife", "GItemLogo_1_1_1_1", "WeaponLevel_null", false,
         true, "Rating_2", "Rating_10", "Rating_6"},
        // Past the table: only the level fields are filled.
        {"AWP", true, 2, 1, 0, "", "", "WeaponLevel_2", false, true, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.upgrade ? " preview" : ""));
        const GItemInfo info = Record(c.name, c.upgrade);
        EXPECT_EQ(info.mName, c.name);
        // The level drives the fields that follow. A weapon can be upgraded while its level is
        // below the maximum, and a single-level weapon at level 1 shows WeaponLevel_null. The last
        // part of the logo name is the level, but UZI at level 0 still uses picture 1.
        EXPECT_EQ(info.mCurWeaponLevel, c.level);
        EXPECT_EQ(info.mMaxWeaponLevel, c.maxLevel);
        EXPECT_EQ(info.mPrice, c.price);
        EXPECT_EQ(info.mNameDisplay, c.display);
        EXPECT_EQ(info.mLogoSpriteName, c.logo);
        EXPECT_EQ(info.mWeaponLevelSpriteName, c.levelSprite);
        EXPECT_EQ(info.mCanUpgrade, c.canUpgrade);
        EXPECT_EQ(info.mIsEnabled, c.enabled);
        EXPECT_EQ(info.mPowerSpriteName, c.power);
        EXPECT_EQ(info.mClipSpriteName, c.clip);
        EXPECT_EQ(info.mFireRateSpriteName, c.fireRate);
        EXPECT_EQ(info.mUnlockCLevel, 1);
        EXPECT_EQ(info.mPurchasedType, GItemPurchaseType::CoinsPurchase);
        EXPECT_FALSE(info.mIsEquipped);
    }
}

TEST_F(WeaponRecordTest, ObtainingASingleLevelWeaponDropsItsPrice) {
    // UZI starts at level 0 with a price of 3000. After this step it is at its only level, so
    // there is nothing left to buy and the price becomes 0.
    UDC::UpgradeWeapon("UZI", 1);
    const GItemInfo uzi = Record("UZI");
    EXPECT_EQ(uzi.mCurWeaponLevel, 1);
    EXPECT_EQ(uzi.mPrice, 0);
    EXPECT_EQ(uzi.mWeaponLevelSpriteName, "WeaponLevel_null");
    EXPECT_TRUE(uzi.mIsEnabled);
}

TEST_F(WeaponRecordTest, AutoUnlockAtTheCharacterLevel) {
    struct Case {
        const char* name;
        int characterLevel;
        int unlockLevel;
        bool ownedAfter;
    } cases[] = {{"MilkBomb", 19, 20, false},
                 {"MilkBomb", 20, 20, true},
                 {"M249", 29, 30, false},
                 {"M249", 30, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.characterLevel));
        // Reading a record can itself store ownership, so the store is emptied before each row.
        // The character level has to be set after this, or it would be wiped as well.
        Prefs::DeleteAll();
        UDC::SetCharacterLevel(c.characterLevel);
        // This read does the unlocking: once the character level reaches the unlock level, the
        // weapon is written to the store as owned. At 19 MilkBomb stays locked, at 20 it is
        // granted.
        const GItemInfo info = Record(c.name);
        EXPECT_TRUE(info.mCanBeAutoUnlocked);
        EXPECT_EQ(info.mAutoUnlockLevel, c.unlockLevel);
        EXPECT_EQ(info.mIsEnabled, c.ownedAfter);
        // Ownership gained through the level costs nothing, so the price drops to 0. Until then
        // the normal purchase price is shown.
        EXPECT_EQ(info.mPrice, c.ownedAfter ? 0 : (std::string(c.name) == "M249" ? 5000 : 1500));
        // Reads the store directly to prove that the unlock was saved and not just shown in the
        // returned record. It has to come after the record has been read.
        EXPECT_EQ(Prefs::GetInt(c.name, 0), c.ownedAfter ? 1 : 0);
    }
    // Weapons without automatic unlocking still report an unlock level of 1, so the flag has to be
    // checked before the level is used.
    EXPECT_FALSE(Record("AK47").mCanBeAutoUnlocked);
    EXPECT_EQ(Record("AK47").mAutoUnlockLevel, 1);
}

TEST_F(WeaponRecordTest, EquippedFlagAndNamesOutsideTheWeapons) {
    UDC::ProcessOneWeaponEquipTap("M4");
    EXPECT_TRUE(Record("M4").mIsEquipped);
    EXPECT_FALSE(Record("AK47").mIsEquipped);
    // This name is in the catalogue and has an identifier there, but the weapon records don't
    // cover it. Equipping it still works because that goes by name.
    UDC::ProcessOneWeaponEquipTap("tRifle_4");
    const GItemInfo other = Record("tRifle_4");
    EXPECT_EQ(other.mName, "tRifle_4");
    EXPECT_TRUE(other.mIsEquipped);
    // The identifier passed in was (1,3,4), yet the record keeps the default one. For a name it
    // doesn't cover, the method fills in the name and the equipped flag and leaves the rest at
    // default values.
    EXPECT_EQ(other.mId, GItemId{});
    EXPECT_EQ(other.mCurWeaponLevel, 0);
    EXPECT_EQ(other.mUnlockCLevel, 0);
    EXPECT_EQ(other.mWeaponLevelSpriteName, "");
}

TEST_F(WeaponRecordTest, SkinRecords) {
    // Indexed by n - 1, since skin numbers start at 1. The first four skins are free and are also
    // the ones that a fresh store reports as owned.
    const int prices[] = {0,    0,   0,    0,    3000, 4000, 2500, 2000, 2500, 1000,
                          1000, 500, 4000, 1500, 3000, 1500, 1000, 1500, 1500, 1000};
    for (int n = 1; n <= 20; ++n) {
        const std::string name = "Skin_" + std::to_string(n);
        SCOPED_TRACE(name);
        const GSkinItemInfo skin = UDC::GetSkinItemInfo(name, GItemId(7, 1, n));
        EXPECT_EQ(skin.mId, GItemId(7, 1, n));
        EXPECT_EQ(skin.mPrice, prices[n - 1]);
        EXPECT_EQ(skin.mNameDisplay, "Skin " + std::to_string(n));
        EXPECT_EQ(skin.mLogoSpriteName, name);
        EXPECT_EQ(skin.mIsEnabled, n <= 4);
        EXPECT_EQ(skin.mHeadMaterialName, name + "_1");
        // Body and hands share the second material, and only the head uses the first.
        EXPECT_EQ(skin.mBodyMaterialName, name + "_2");
        EXPECT_EQ(skin.mHandMaterialName, name + "_2");
        EXPECT_EQ(skin.mUnlockCLevel, 1);
    }
    // A stored 0 overrides the initial ownership of the first four skins, so that ownership is
    // merely the default for a key that has not been written.
    Prefs::SetInt("Skin_2", 0);
    EXPECT_FALSE(UDC::GetSkinItemInfo("Skin_2", {}).mIsEnabled);
    // One below the first skin number. The name is kept, but the identifier passed in is dropped
    // and the rest stays at default values, as for weapons that the records don't cover.
    const GSkinItemInfo other = UDC::GetSkinItemInfo("Skin_0", GItemId(7, 1, 0));
    EXPECT_EQ(other.mName, "Skin_0");
    EXPECT_EQ(other.mId, GItemId{});
    EXPECT_EQ(other.mNameDisplay, "");
    EXPECT_FALSE(other.mIsEnabled);
}

}  // namespace
