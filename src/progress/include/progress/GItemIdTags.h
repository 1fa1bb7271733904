// The item catalogue's identifier vocabulary: categories, subcategories and the item enumerations.
#pragma once

// Each item enumeration is written once as a list, so that the enumeration and the catalogue's
// name map (ItemBaseValue) are built from the same members and cannot drift apart.
#define CB_GITEM_ENUM_MEMBER(name, value) name = value,

// Defines the numbers that make up an item identifier, from category to subcategory to item. A
// value here is the first part; it selects the GItemIdTag_2_ enumeration with the same number, and
// the two together select GItemIdTag_3_c_s, so (1,2,1) reads as Weapon, Pistol, DesertEagle. The
// item enumerations are generated at the end from X-macro lists, each of which applies a macro
// passed in as X to its name and value pairs. Being scoped, the enumerations can reuse member
// names without clashing.
enum class GItemIdTag_1 : int {
    Weapon = 1,
    Armor = 2,
    tGunParts = 3,
    tGameAid = 4,
    tInGameItem = 5,
    tGameModeUnlock = 6,
    Decoration = 7,
};

// The trailing 1 in the type name is the Weapon category. Each of these nine values has an item
// list below, CB_GITEM_3_1_1 to CB_GITEM_3_1_9.
enum class GItemIdTag_2_1 : int {
    Knife = 1,
    Pistol = 2,
    Rifle = 3,
    ShotGun = 4,
    SubmachineGun = 5,
    SniperRifle = 6,
    MachineGun = 7,
    Bazooka = 8,
    Thrown = 9,
};

enum class GItemIdTag_2_2 : int { tBodyArmor = 1, tHeadArmor = 2 };

enum class GItemIdTag_2_3 : int {
    tGunPartMaterial = 1,
    tGunPartTips = 2,
    tGunPartSight = 3,
    tGunPartWrench = 4,
    tGunPartClip = 5,
};

// clang-format off
// Game aids, in-game items and mode unlocks share one subcategory list.
#define CB_GITEM_MODE_SUBCATEGORIES(X) \
    X(tBase, 1) X(tInBattleMode, 2) X(tInDefendMode, 3) X(tInDeathMatchMode, 4) \
    X(tInGunCraftMode, 5) X(tInShootTrainingMode, 6) X(tInCasinoMode, 7)
// The three types have the same members and values but do not convert into one another, so a tBase
// of category 4 cannot be passed as one of category 5 by mistake.
enum class GItemIdTag_2_4 : int { CB_GITEM_MODE_SUBCATEGORIES(CB_GITEM_ENUM_MEMBER) };
enum class GItemIdTag_2_5 : int { CB_GITEM_MODE_SUBCATEGORIES(CB_GITEM_ENUM_MEMBER) };
enum class GItemIdTag_2_6 : int { CB_GITEM_MODE_SUBCATEGORIES(CB_GITEM_ENUM_MEMBER) };

// Only Skin has an item list; Cape and Glass have none, so no GItemIdTag_3_7_2 or GItemIdTag_3_7_3
// is generated.
enum class GItemIdTag_2_7 : int { Skin = 1, Cape = 2, Glass = 3 };

// X(name, value) lists of the item enumerations, one per (category, subcategory) pair that has one.
#define CB_GITEM_3_1_1(X) X(BallisticKnife, 1)
// The weapon tables in UserDataControllerRecords.cpp look weapons up by text spelled like these
// members, for example GLOCK21, so a rename here needs the same change there.
#define CB_GITEM_3_1_2(X) \
    X(DesertEagle, 1) X(GLOCK21, 2) X(tPistol_3, 3) X(tPistol_4, 4) X(tPistol_5, 5) X(tPistol_6, 6)
#define CB_GITEM_3_1_3(X) \
    X(AK47, 1) X(M4, 2) X(G36K, 3) X(tRifle_4, 4) X(tRifle_5, 5) X(tRifle_6, 6) X(tRifle_7, 7)
#define CB_GITEM_3_1_4(X) X(M87T, 1) X(tShotGun_2, 2) X(tShotGun_3, 3)
#define CB_GITEM_3_1_5(X) X(MP5KA5, 1) X(UZI, 2) X(tSubmachineGun_3, 3) X(tSubmachineGun_4, 4)
#define CB_GITEM_3_1_6(X) X(AWP, 1) X(tSniperRifle_2, 2) X(tSniperRifle_3, 3)
#define CB_GITEM_3_1_7(X) X(M249, 1) X(tMachineGun_2, 2) X(tMachineGun_3, 3)
#define CB_GITEM_3_1_8(X) X(RPG, 1) X(tBazooka_2, 2) X(tBazooka_3, 3)
#define CB_GITEM_3_1_9(X) X(M67, 1) X(MilkBomb, 2) X(tThrown_3, 3)

#define CB_GITEM_3_2_1(X) \
    X(tBodyArmor_1, 1) X(tBodyArmor_2, 2) X(tBodyArmor_3, 3) X(tBodyArmor_4, 4) X(tBodyArmor_5, 5) \
    X(tBodyArmor_6, 6) X(tBodyArmor_7, 7) X(tBodyArmor_8, 8)
#define CB_GITEM_3_2_2(X) \
    X(tHeadArmor_1, 1) X(tHeadArmor_2, 2) X(tHeadArmor_3, 3) X(tHeadArmor_4, 4) X(tHeadArmor_5, 5) \
    X(tHeadArmor_6, 6)

#define CB_GITEM_3_3_1(X) \
    X(tGunPartMaterial_1, 1) X(tGunPartMaterial_2, 2) X(tGunPartMaterial_3, 3) \
    X(tGunPartMaterial_4, 4) X(tGunPartMaterial_5, 5) X(tGunPartMaterial_6, 6) \
    X(tGunPartMaterial_7, 7) X(tGunPartMaterial_8, 8) X(tGunPartMaterial_9, 9) \
    X(tGunPartMaterial_10, 10) X(tGunPartMaterial_11, 11) X(tGunPartMaterial_12, 12) \
    X(tGunPartMaterial_13, 13) X(tGunPartMaterial_14, 14) X(tGunPartMaterial_15, 15) \
    X(tGunPartMaterial_16, 16)
#define CB_GITEM_3_3_2(X) \
    X(tGunPartTips_1, 1) X(tGunPartTips_2, 2) X(tGunPartTips_3, 3) X(tGunPartTips_4, 4) \
    X(tGunPartTips_5, 5) X(tGunPartTips_6, 6) X(tGunPartTips_7, 7) X(tGunPartTips_8, 8) \
    X(tGunPartTips_9, 9) X(tGunPartTips_10, 10) X(tGunPartTips_11, 11) X(tGunPartTips_12, 12)
#define CB_GITEM_3_3_3(X) \
    X(tGunPartSight_1, 1) X(tGunPartSight_2, 2) X(tGunPartSight_3, 3) X(tGunPartSight_4, 4) \
    X(tGunPartSight_5, 5) X(tGunPartSight_6, 6) X(tGunPartSight_7, 7) X(tGunPartSight_8, 8) \
    X(tGunPartSight_9, 9) X(tGunPartSight_10, 10)
#define CB_GITEM_3_3_4(X) \
    X(tGunPartWrench_1, 1) X(tGunPartWrench_2, 2) X(tGunPartWrench_3, 3) X(tGunPartWrench_4, 4) \
    X(tGunPartWrench_5, 5) X(tGunPartWrench_6, 6) X(tGunPartWrench_7, 7) X(tGunPartWrench_8, 8) \
    X(tGunPartWrench_9, 9) X(tGunPartWrench_10, 10)
#define CB_GITEM_3_3_5(X) \
    X(tGunPartClip_1, 1) X(tGunPartClip_2, 2) X(tGunPartClip_3, 3) X(tGunPartClip_4, 4) \
    X(tGunPartClip_5, 5) X(tGunPartClip_6, 6) X(tGunPartClip_7, 7) X(tGunPartClip_8, 8)

// Category 4 has item lists for its first three subcategories only, although GItemIdTag_2_4 names
// seven.
#define CB_GITEM_3_4_1(X) \
    X(tBaseWeaponCarryLimit_1, 1) X(tBaseWeaponCarryLimit_2, 2) X(tBaseWeaponCarryLimit_3, 3) \
    X(tBaseWeaponCarryLimit_4, 4) X(tBaseWeaponCarryLimit_5, 5) X(tBaseWeaponCarryLimit_6, 6)
#define CB_GITEM_3_4_2(X) \
    X(tBattlePropsCarryLimit_1, 1) X(tBattlePropsCarryLimit_2, 2) X(tBattlePropsCarryLimit_3, 3) \
    X(tBattlePropsCarryLimit_4, 4) X(tBattlePropsCarryLimit_5, 5) X(tBattlePropsCarryLimit_6, 6)
#define CB_GITEM_3_4_3(X) \
    X(tDefendPropsCarryLimit_1, 1) X(tDefendPropsCarryLimit_2, 2) X(tDefendPropsCarryLimit_3, 3) \
    X(tDefendPropsCarryLimit_4, 4) X(tDefendPropsCarryLimit_5, 5) X(tDefendPropsCarryLimit_6, 6)

// Category 5 has lists for subcategories 2, 3 and 5 only, so the numbering of the list names skips
// 1 and 4.
#define CB_GITEM_3_5_2(X) X(tCharacterTreatPack, 1) X(tBattleAmmoPack, 2)
// Values are not contiguous: they run from 1 to 5 and then from 21 to 38, with tDefense_n at n +
// 20. Code that loops over the values must allow for the gap.
#define CB_GITEM_3_5_3(X) \
    X(tBaseTreatPack, 1) X(tFrozenProps, 2) X(tLightningProps, 3) X(tQuicksandProps, 4) \
    X(tDefendAmmoPack, 5) X(tDefense_1, 21) X(tDefense_2, 22) X(tDefense_3, 23) X(tDefense_4, 24) \
    X(tDefense_5, 25) X(tDefense_6, 26) X(tDefense_7, 27) X(tDefense_8, 28) X(tDefense_9, 29) \
    X(tDefense_10, 30) X(tDefense_11, 31) X(tDefense_12, 32) X(tDefense_13, 33) X(tDefense_14, 34) \
    X(tDefense_15, 35) X(tDefense_16, 36) X(tDefense_17, 37) X(tDefense_18, 38)
// Pastes the row digit t in front of 1 to 6, for both the name and the value: t = 3 gives
// tPlatform_31 = 31 up to tPlatform_36 = 36. Since ## does not expand its operands first, t has to
// be a literal digit and not another macro.
#define CB_GITEM_PLATFORM_ROW(X, t) \
    X(tPlatform_##t##1, t##1) X(tPlatform_##t##2, t##2) X(tPlatform_##t##3, t##3) \
    X(tPlatform_##t##4, t##4) X(tPlatform_##t##5, t##5) X(tPlatform_##t##6, t##6)
// Troughs take 1 to 6 and the six platform rows take 11 to 16, 21 to 26 and so on up to 61 to 66,
// so the two groups never share a value. X is handed on to the row macro, which lets whatever
// macro the caller chose reach the platforms too.
#define CB_GITEM_3_5_5(X) \
    X(tTrough_1, 1) X(tTrough_2, 2) X(tTrough_3, 3) X(tTrough_4, 4) X(tTrough_5, 5) X(tTrough_6, 6) \
    CB_GITEM_PLATFORM_ROW(X, 1) CB_GITEM_PLATFORM_ROW(X, 2) CB_GITEM_PLATFORM_ROW(X, 3) \
    CB_GITEM_PLATFORM_ROW(X, 4) CB_GITEM_PLATFORM_ROW(X, 5) CB_GITEM_PLATFORM_ROW(X, 6)

#define CB_GITEM_3_6_2(X) \
    X(tBattleSceneUnlock_1, 1) X(tBattleSceneUnlock_2, 2) X(tBattleSceneUnlock_3, 3) \
    X(tBattleSceneUnlock_4, 4)
// Two groups share this list: the base scenes start at 1 and the strategy scenes at 11, so a
// further base scene can take 4 without renumbering the others.
#define CB_GITEM_3_6_3(X) \
    X(tDefendBaseModeSceneUnlock_1, 1) X(tDefendBaseModeSceneUnlock_2, 2) \
    X(tDefendBaseModeSceneUnlock_3, 3) X(tDefendStrategyModeSceneUnlock_1, 11) \
    X(tDefendStrategyModeSceneUnlock_2, 12)
#define CB_GITEM_3_6_4(X) \
    X(tDeathSceneUnlock_1, 1) X(tDeathSceneUnlock_2, 2) X(tDeathSceneUnlock_3, 3) \
    X(tDeathSceneUnlock_4, 4)
#define CB_GITEM_3_6_7(X) X(tCasinoModeUnlock, 1)

// Each value equals the number in its name. SkinNumber in UserDataControllerRecords.cpp accepts
// names of this form up to the size of its price table, so a new skin needs a price there as well.
#define CB_GITEM_3_7_1(X) \
    X(Skin_1, 1) X(Skin_2, 2) X(Skin_3, 3) X(Skin_4, 4) X(Skin_5, 5) X(Skin_6, 6) X(Skin_7, 7) \
    X(Skin_8, 8) X(Skin_9, 9) X(Skin_10, 10) X(Skin_11, 11) X(Skin_12, 12) X(Skin_13, 13) \
    X(Skin_14, 14) X(Skin_15, 15) X(Skin_16, 16) X(Skin_17, 17) X(Skin_18, 18) X(Skin_19, 19) \
    X(Skin_20, 20)

// Every (category, subcategory, list) triple, in category then subcategory order.
#define CB_GITEM_ALL_ENUMS(E) \
    E(1, 1, CB_GITEM_3_1_1) E(1, 2, CB_GITEM_3_1_2) E(1, 3, CB_GITEM_3_1_3) E(1, 4, CB_GITEM_3_1_4) \
    E(1, 5, CB_GITEM_3_1_5) E(1, 6, CB_GITEM_3_1_6) E(1, 7, CB_GITEM_3_1_7) E(1, 8, CB_GITEM_3_1_8) \
    E(1, 9, CB_GITEM_3_1_9) E(2, 1, CB_GITEM_3_2_1) E(2, 2, CB_GITEM_3_2_2) E(3, 1, CB_GITEM_3_3_1) \
    E(3, 2, CB_GITEM_3_3_2) E(3, 3, CB_GITEM_3_3_3) E(3, 4, CB_GITEM_3_3_4) E(3, 5, CB_GITEM_3_3_5) \
    E(4, 1, CB_GITEM_3_4_1) E(4, 2, CB_GITEM_3_4_2) E(4, 3, CB_GITEM_3_4_3) E(5, 2, CB_GITEM_3_5_2) \
    E(5, 3, CB_GITEM_3_5_3) E(5, 5, CB_GITEM_3_5_5) E(6, 2, CB_GITEM_3_6_2) E(6, 3, CB_GITEM_3_6_3) \
    E(6, 4, CB_GITEM_3_6_4) E(6, 7, CB_GITEM_3_6_7) E(7, 1, CB_GITEM_3_7_1)

// clang-format on

#define CB_GITEM_DECLARE_ENUM(c, s, list) enum class GItemIdTag_3_##c##_##s : int{list(CB_GITEM_ENUM_MEMBER)};
// Expands to one scoped enumeration for each of the 27 triples: E(1, 8, CB_GITEM_3_1_8) becomes
// GItemIdTag_3_1_8 with RPG = 1, tBazooka_2 = 2 and tBazooka_3 = 3. A new list gets its type only
// once its triple is added to CB_GITEM_ALL_ENUMS. The comma left after the last member is valid in
// an enumeration.
CB_GITEM_ALL_ENUMS(CB_GITEM_DECLARE_ENUM)
#undef CB_GITEM_DECLARE_ENUM
