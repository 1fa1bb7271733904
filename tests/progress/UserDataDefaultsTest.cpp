// A fresh store reads exactly the stored format's defaults, and every writer lands on its exact key.
#include <functional>
#include <string>
#include <variant>

#include "ProgressTestStore.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKeys.h"
#include "progress/UserDataKit.h"

namespace {

using progress_testing::MemoryStoreTest;
using UDC = UserDataController;
using Value = std::variant<int, float, std::string>;

// Ties each stored key to the value an untouched store must give and to the game call that reads
// it. Two tests walk the table of these: one compares the values, the other makes the same reads
// and then checks that they left no keys behind. The remaining tests cover the other direction,
// comparing the shared key constants with literal names, running the writers and reading the raw
// keys back, and changing the version text that some keys carry. Keys are spelled out as literals,
// so renaming a constant in the program makes a test fail instead of silently losing saved data.
struct DefaultCase {
    const char* key;
    Value defaultValue;
    std::function<Value()> read;  // the game's own read of that key; empty when only other parts read it
};

// Fixes the int alternative. Variants are equal only when both type and value match, so bool and
// enum reads also pass through here to compare with an int default.
Value I(int v) {
    return v;
}
// Turns a literal into the std::string alternative, the type the name and version reads give.
Value S(const char* v) {
    return std::string(v);
}

// Written out literally: this table is the external stored format.
const DefaultCase kDefaults[] = {
    {"GameCoins", I(0), [] { return I(UDC::GetCoins()); }},
    {"CharacterExp", I(0), [] { return I(UDC::GetCharacterExp()); }},
    {"CharacterLevel", I(1), [] { return I(UDC::GetCharacterLevel()); }},
    {"Deagle", I(1), [] { return I(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Deagle)); }},
    {"AK", I(1), [] { return I(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::AK)); }},
    {"M4", I(1), [] { return I(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::M4)); }},
    {"Rifle", I(1), [] { return I(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Rifle)); }},
    {"BallisticKnife", I(1), [] { return I(UDC::GetItemInfo("BallisticKnife", {}, false).mCurWeaponLevel); }},
    {"AWP", I(1), [] { return I(UDC::GetItemInfo("AWP", {}, false).mCurWeaponLevel); }},
    {"RPG", I(1), [] { return I(UDC::GetItemInfo("RPG", {}, false).mCurWeaponLevel); }},
    {"M67", I(1), [] { return I(UDC::GetItemInfo("M67", {}, false).mCurWeaponLevel); }},
    {"GLOCK21", I(0), [] { return I(UDC::GetItemInfo("GLOCK21", {}, false).mCurWeaponLevel); }},
    {"G36K", I(0), [] { return I(UDC::GetItemInfo("G36K", {}, false).mCurWeaponLevel); }},
    {"UZI", I(0), [] { return I(UDC::GetItemInfo("UZI", {}, false).mCurWeaponLevel); }},
    {"MP5KA5", I(0), [] { return I(UDC::GetItemInfo("MP5KA5", {}, false).mCurWeaponLevel); }},
    {"MilkBomb", I(0), [] { return I(UDC::GetItemInfo("MilkBomb", {}, false).mCurWeaponLevel); }},
    {"M249", I(0), [] { return I(UDC::GetItemInfo("M249", {}, false).mCurWeaponLevel); }},
    {"CurWeaponEquipLimitedNum", I(4), [] { return I(UDC::GetCurWeaponEquipLimitedNum()); }},
    {"CurWeaponEquiped_1", S(""),
     [] {
         // The controller offers the list, not single slots. Empty slots are left out of it, so an
         // empty list stands for an empty slot 1, and front() must not be called on it.
         const auto list = UDC::GetCurEquippedWeaponNameList();
         return Value(list.empty() ? std::string() : list.front());
     }},
    {"Skin_1", I(1), [] { return I(UDC::GetSkinItemInfo("Skin_1", {}).mIsEnabled); }},
    {"Skin_4", I(1), [] { return I(UDC::GetSkinItemInfo("Skin_4", {}).mIsEnabled); }},
    {"Skin_5", I(0), [] { return I(UDC::GetSkinItemInfo("Skin_5", {}).mIsEnabled); }},
    {"Skin_20", I(0), [] { return I(UDC::GetSkinItemInfo("Skin_20", {}).mIsEnabled); }},
    {"CurSettedSkinName", S("Skin_1"), [] { return Value(UDC::GetCurSettedSkinName()); }},
    {"PlayerThemeType", I(0), [] { return I(static_cast<int>(UDC::GetCurTheme())); }},
    {"CurSprintPotionNum", I(3), [] { return I(UDC::GetCurSprintPotionNum()); }},
    {"VictoryNumber", I(0), [] { return I(UDC::GetVictoryRoundNum()); }},
    {"WorldwideMultiplayerKill", I(0),
     [] {
         return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalKillInWorldwideMultiplayer));
     }},
    {"LocalMultiplayerKill", I(0),
     [] {
         return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalKillInLocalWifiMultiplayer));
     }},
    {"TotalHeadshotKill", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalHeadshotKill)); }},
    {"TotalTwoKill", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalTwoKill)); }},
    {"TotalFourKill", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalFourKill)); }},
    {"TotalSixKill", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalSixKill)); }},
    {"TotalEightKill", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalEightKill)); }},
    {"TotalGoldLikeKill", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalGoldLikeKill)); }},
    {"MaxDeadOneRound", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tMaxDeadOneRound)); }},
    {"TotalStrongholdModeVictory", I(0),
     [] { return I(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalStrongholdModeVictory)); }},
    {"WorldwideMultiplayerKill_Got_Lv_1", I(0),
     [] {
         // A reward flag's key is the statistic's key plus "_Got_Lv_" and the level, here
         // "WorldwideMultiplayerKill_Got_Lv_1". The level statistic uses "CharacterLevel" as its
         // stem in the same way.
         return I(UDC::HasEverGotFightingStatisticsReward(
             FightingStatisticsTag::tTotalKillInWorldwideMultiplayer, 1));
     }},
    {"CharacterLevel_Got_Lv_1", I(0),
     [] { return I(UDC::HasEverGotFightingStatisticsReward(FightingStatisticsTag::tLevelUp, 1)); }},
    {"LocalMultiplayerNickName", S("New Player"), [] { return Value(UDC::GetMyNickName()); }},
    {"MultiplayerRoomName", S(""), [] { return Value(UDC::GetMyRoomName()); }},
    {"RoundTimeSetting", I(15), [] { return I(UDC::GetRoundTimeSetting()); }},
    {"WWMultiplayerMaxPlayers", I(12), [] { return I(UDC::GetMyRoomWWMaxPlayers()); }},
    {"CurServerTagSaved", I(0), nullptr},
    {"ChatMessageSendType", I(1), [] { return I(static_cast<int>(UDC::GetChatMessageSendType())); }},
    {"ChatMessageReceiveType", I(1), [] { return I(static_cast<int>(UDC::GetChatMessageReceiveType())); }},
    {"IsCloseSystemMessageInChat", I(1), [] { return I(UDC::IsSystemMessageInChatClosed() ? 0 : 1); }},
    {"FirstLoadGameSetting_V_1_2", I(0), nullptr},
    {"CurrentVersion", S("v1.2.9"), [] { return Value(UDC::GetStrVersion()); }},
    {"LoginCount_v1.2.9", I(0), [] { return I(UDC::GetLoginCount()); }},
    {"HasRatedOurGame_v1.2.9", I(0), [] { return I(UDC::HasRatedInAppstore()); }},
    {"HasDownloadRecommendLM_v1.2.9", I(0), [] { return I(UDC::HasDownloadRecommend()); }},
    {"IsFirstUseApp_", I(0), [] { return I(UDC::IsFirstUseApp() ? 0 : 1); }},
    {"OldUser_1_2_6", I(0), [] { return I(UDC::GetOldUser() ? 0 : 1); }},
    {"AdMob", I(1), nullptr},  // GetAdMob also looks at the old-user flag; see its own test
    {"GDPRVersion", S("v0.0.0"), [] { return Value(UDC::GetGDPRVersion()); }},
    {"GDPRToggleStatus", I(0), [] { return I(UDC::GetGDPRToggleStatus()); }},
    {"GameQualityLevel", I(3), [] { return I(UDC::GetGameQuality()); }},
    {"GameQualityLevelFirstSet", I(0), nullptr},
    {"IsShowApp_", I(0), [] { return I(UDC::IsShowApp()); }},
    {"FollowTwitter", I(0), nullptr},
    {"Sensitivity", Value(3.2f), nullptr},
    {"KillModeSingleRoundKilling", I(0), nullptr},
    {"KillModeTotalKilling", I(0), nullptr},
    {"TeamModeSingleRoundKilling", I(0), nullptr},
    {"TeamModeTotalKilling", I(0), nullptr},
    {"OnJump", I(0), nullptr},
    {"AddBullet", I(0), nullptr},
    {"OnAim", I(0), nullptr},
    {"CionNotEnough", I(0), nullptr},
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class UserDataDefaultsTest : public MemoryStoreTest {};

// The rows share one store and run in table order, so a read that writes must not disturb a later
// default. The limit row keeps its 4 because the level is 1, below the 15 that would raise it.
// Rows such as "IsFirstUseApp_" and "OldUser_1_2_6" turn the getter's answer round, because a
// stored 0 there means yes.
TEST_F(UserDataDefaultsTest, FreshStoreReadsEveryDefault) {
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(c.key);
        // Calling an empty std::function throws, and rows read only by other parts of the game
        // have none.
        if (c.read) {
            EXPECT_EQ(c.read(), c.defaultValue);
        }
    }
}

// The reads all run before the first key is checked, so a read that writes under some other row's
// key is caught as well. A default written back by a read would look like a saved choice from then
// on.
TEST_F(UserDataDefaultsTest, ReadsOnAFreshStoreLeaveNoValueBehind) {
    for (const DefaultCase& c : kDefaults) {
        if (c.read) c.read();
    }
    // Slot compaction rewrites the empty slots; every other read leaves the store as it was.
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(c.key);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (std::string(c.key).rfind("CurWeaponEquiped_", 0) == 0) continue;
        // Rows without a read are checked too, since nothing above may create their keys.
        EXPECT_FALSE(cb::Prefs::HasKey(c.key));
    }
}

// The names other subsystems read and write through UserDataKeys are the stored ones.
TEST_F(UserDataDefaultsTest, SharedKeyNamesAreTheStoredOnes) {
    namespace K = UserDataKeys;
    // Written as literals on the right, so a changed constant can't change both sides at once.
    const std::pair<std::string_view, const char*> names[] = {
        {K::kCurServerTagSaved, "CurServerTagSaved"},
        {K::kFirstLoadGameSetting, "FirstLoadGameSetting_V_1_2"},
        {K::kAdMob, "AdMob"},
        {K::kGameQualityLevelFirstSet, "GameQualityLevelFirstSet"},
        {K::kFollowTwitter, "FollowTwitter"},
        {K::kSensitivity, "Sensitivity"},
        {K::kKillModeSingleRoundKilling, "KillModeSingleRoundKilling"},
        {K::kKillModeTotalKilling, "KillModeTotalKilling"},
        {K::kTeamModeSingleRoundKilling, "TeamModeSingleRoundKilling"},
        {K::kTeamModeTotalKilling, "TeamModeTotalKilling"},
        {K::kOnJump, "OnJump"},
        {K::kAddBullet, "AddBullet"},
        {K::kOnAim, "OnAim"},
        {K::kCionNotEnough, "CionNotEnough"},
    };
    // With a string_view on the left this compares the text, not the pointers.
    for (const auto& [constant, stored] : names) EXPECT_EQ(constant, stored);
    // The f suffix matters: 3.2 as a double is a different number from 3.2f, and the comparison is
    // exact.
    EXPECT_EQ(K::kSensitivityDefault, 3.2f);
    EXPECT_EQ(K::kCurServerTagSavedDefault, 0);
    EXPECT_EQ(K::kAdMobDefault, 1);
}

// Each writer puts its value under the exact key, with the exact type.
TEST_F(UserDataDefaultsTest, WritersUseTheExactKeys) {
    using cb::Prefs;
    // The writers run as one block before any check, so one that lands on another's key can spoil
    // that value and be noticed. Values differ from the defaults where the call allows it, because
    // a write equal to the default would prove less.
    UDC::SetCharacterExp(5);
    UDC::SetCharacterLevel(7);
    // The level of 7 set above is below the 70 that limit 6 needs to rise, so reading the limit
    // during the tap below leaves the 6 in place.
    UDC::SetCurWeaponEquipLimitedNum(6);
    // The equip list is empty at this point, so the weapon goes into slot 1, the key checked
    // below.
    UDC::ProcessOneWeaponEquipTap("AK47");
    UDC::SetCurSettedSkin("Skin_9");
    UDC::SetCurTheme(ZTThemeType::ThemeChristmas);
    UDC::AddCurSprintPotionNum(2);
    UDC::AddOneVictoryRoundNum();
    UDC::SetFightingStatisticsValue(FightingStatisticsTag::tTotalStrongholdModeVictory, 9);
    UDC::VerifyFightingStatisticsRewardGot(FightingStatisticsTag::tMaxDeadOneRound, 1);
    UDC::SetMyNickName("Rob");
    UDC::SetMyRoomName("Cell");
    UDC::SetRoundTimeSetting(20);
    UDC::SetMyRoomWWMaxPlayers(8);
    // The three switches start from their default of 1: send and receive go to 2, the system
    // message switch goes to 0.
    UDC::SwitchChatMessageSendType();
    UDC::SwitchChatMessageReceiveType();
    UDC::SwitchSystemMessageInChat();
    // "CurrentVersion" is not stored in this test, so the version-scoped keys written here end in
    // the default "v1.2.9".
    UDC::AddLoginCount();
    UDC::VerifyAppstoreRating();
    UDC::VerifyDownloadRecommend();
    UDC::SetIsFirstUseApp();
    // The flag is stored the other way round: false, a new user, is written as 1, and a missing
    // key or 0 means an old user.
    UDC::SetOldUser(false);
    // The default is 1, so only 0 shows that something was written.
    UDC::SetAdMob(0);
    UDC::SetGDPRVersion("v1.0.0");
    UDC::SetGDPRToggleStatus(true);
    UDC::SetGameQuality(2);
    UDC::SetIsShowApp();
    UserDataKit::SetWeaponLevel(UserDataKit::Weapon_Type::Rifle, 3);
    // This weapon starts at level 0, not 1 like the basic ones, so one step stores 1.
    UDC::UpgradeWeapon("UZI", 1);
    UDC::EnableSkin("Skin_12");
    // Comes last, so no call above can alter the 77 that is checked.
    UDC::SetCoins(77);

    // The fallbacks -1 and "-" are values no writer here stores, so a missing key fails the check
    // instead of passing on a default.
    EXPECT_EQ(Prefs::GetInt("CharacterExp", -1), 5);
    EXPECT_EQ(Prefs::GetInt("CharacterLevel", -1), 7);
    EXPECT_EQ(Prefs::GetInt("CurWeaponEquipLimitedNum", -1), 6);
    EXPECT_EQ(Prefs::GetString("CurWeaponEquiped_1", "-"), "AK47");
    EXPECT_EQ(Prefs::GetString("CurSettedSkinName", "-"), "Skin_9");
    // The theme is stored as its enum number, which is 1 for ThemeChristmas.
    EXPECT_EQ(Prefs::GetInt("PlayerThemeType", -1), 1);
    // The default of 3 plus the 2 added; a fresh store counts from the default, not from 0.
    EXPECT_EQ(Prefs::GetInt("CurSprintPotionNum", -1), 5);
    EXPECT_EQ(Prefs::GetInt("VictoryNumber", -1), 1);
    EXPECT_EQ(Prefs::GetInt("TotalStrongholdModeVictory", -1), 9);
    // The flag for level 1 goes under its own key; the statistic "MaxDeadOneRound" is a separate
    // one.
    EXPECT_EQ(Prefs::GetInt("MaxDeadOneRound_Got_Lv_1", -1), 1);
    EXPECT_EQ(Prefs::GetString("LocalMultiplayerNickName", "-"), "Rob");
    EXPECT_EQ(Prefs::GetString("MultiplayerRoomName", "-"), "Cell");
    EXPECT_EQ(Prefs::GetInt("RoundTimeSetting", -1), 20);
    EXPECT_EQ(Prefs::GetInt("WWMultiplayerMaxPlayers", -1), 8);
    EXPECT_EQ(Prefs::GetInt("ChatMessageSendType", -1), 2);
    EXPECT_EQ(Prefs::GetInt("ChatMessageReceiveType", -1), 2);
    EXPECT_EQ(Prefs::GetInt("IsCloseSystemMessageInChat", -1), 0);
    EXPECT_EQ(Prefs::GetInt("LoginCount_v1.2.9", -1), 1);
    EXPECT_EQ(Prefs::GetInt("HasRatedOurGame_v1.2.9", -1), 1);
    EXPECT_EQ(Prefs::GetInt("HasDownloadRecommendLM_v1.2.9", -1), 1);
    // 1 means the first use is over, so a missing key or 0 reads as a first use.
    EXPECT_EQ(Prefs::GetInt("IsFirstUseApp_", -1), 1);
    EXPECT_EQ(Prefs::GetInt("OldUser_1_2_6", -1), 1);
    EXPECT_EQ(Prefs::GetInt("AdMob", -1), 0);
    EXPECT_EQ(Prefs::GetString("GDPRVersion", "-"), "v1.0.0");
    EXPECT_EQ(Prefs::GetInt("GDPRToggleStatus", -1), 1);
    EXPECT_EQ(Prefs::GetInt("GameQualityLevel", -1), 2);
    EXPECT_EQ(Prefs::GetInt("IsShowApp_", -1), 1);
    EXPECT_EQ(Prefs::GetInt("Rifle", -1), 3);
    EXPECT_EQ(Prefs::GetInt("UZI", -1), 1);
    EXPECT_EQ(Prefs::GetInt("Skin_12", -1), 1);
    EXPECT_EQ(Prefs::GetInt("GameCoins", -1), 77);
}

// The key's ending is worked out from the stored version text at each call. Once the text changes,
// counting starts again at 0 under a new key.
TEST_F(UserDataDefaultsTest, VersionScopedKeysFollowTheVersionText) {
    UDC::AddLoginCount();
    // Stored directly under the raw key, as a newer version of the game would leave it.
    cb::Prefs::SetString("CurrentVersion", "v2.0.0");
    EXPECT_EQ(UDC::GetLoginCount(), 0);
    UDC::AddLoginCount();
    EXPECT_EQ(cb::Prefs::GetInt("LoginCount_v2.0.0", -1), 1);
    // The old version's count stays as it was: it is neither moved to the new key nor removed.
    EXPECT_EQ(cb::Prefs::GetInt("LoginCount_v1.2.9", -1), 1);
}

}  // namespace
