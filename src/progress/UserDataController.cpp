// UserDataController: economy, progression, equip slots, skins, statistics, names and settings.
#include "progress/UserDataController.h"

#include <algorithm>
#include <array>

#include "CoinGuard.h"
#include "ValueRules.h"
#include "WeaponLevelKeys.h"
#include "platform/prefs/Prefs.h"
#include "progress/GrowthBaseValue.h"
#include "progress/ItemBaseValue.h"
#include "progress/UserDataKeys.h"

namespace K = UserDataKeys;
using cb::Prefs;

namespace {

// Counted in characters as KeepFirstCharacters sees them, before underscores are removed from the
// nickname.
constexpr std::size_t kNickNameCharacters = 16;
constexpr std::size_t kRoomNameCharacters = 27;

// Each entry holds the weapon's name, the settings key for its level, and the level assumed while
// nothing is stored. Name and key can differ: "M87T" is kept under "Rifle". Changing a key would
// make existing players' levels unreadable, and the weapon would fall back to its default.
constexpr std::array<WeaponLevelKey, 14> kWeaponLevelKeys{{
    {"DesertEagle", "Deagle", 1},
    {"AK47", "AK", 1},
    {"M4", "M4", 1},
    {"M87T", "Rifle", 1},
    {"BallisticKnife", "BallisticKnife", 1},
    {"AWP", "AWP", 1},
    {"RPG", "RPG", 1},
    {"M67", "M67", 1},
    {"GLOCK21", "GLOCK21", 0},
    {"G36K", "G36K", 0},
    {"UZI", "UZI", 0},
    {"MP5KA5", "MP5KA5", 0},
    {"MilkBomb", "MilkBomb", 0},
    {"M249", "M249", 0},
}};

// Stored limit -> character level that raises it by one.
int RaiseLevelOfLimit(int limit) {
    switch (limit) {
        case 4:
            return 15;
        case 5:
            return 40;
        case 6:
            return 70;
        case 7:
            return 100;
        default:
            return 0;
    }
}

// The chat switches: `from` becomes `to`, any other stored value becomes `from`.
void Toggle(std::string_view key, int defaultValue, int from, int to) {
    Prefs::SetInt(key, Prefs::GetInt(key, defaultValue) == from ? to : from);
}

// Slots walked for a limit. The stored limit is 4 to 8 in play; a value edited outside the game
// must not turn one read into millions of slot writes, so the walk stops at the equip maximum.
int EquipSlotCount(int limit) {
    return std::clamp(limit, 0, GrowthBaseValue::mGBV_MaxWeaponEquipNum);
}

// Guards EnableSkin, where the name is used directly as a settings key.
bool IsSkinName(std::string_view name) {
    const auto& list = UserDataController::AllSkinNameList;
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Built on first use and then kept, since constructing a catalogue fills all its tables. The
// static methods here have no instance whose catalogue they could borrow.
const ItemBaseValue& NameMap() {
    static const ItemBaseValue catalogue;
    return catalogue;
}

}  // namespace

// Returns a pointer into a constant table, so it stays valid and must not be freed. Names are
// compared exactly, and null tells the caller that the weapon has no stored level.
const WeaponLevelKey* FindWeaponLevelKey(std::string_view name) {
    for (const WeaponLevelKey& entry : kWeaponLevelKeys) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

int ReadWeaponLevel(const WeaponLevelKey& entry) {
    return Prefs::GetInt(entry.key, entry.defaultLevel);
}

// Holds the same 14 names as kWeaponLevelKeys, in a different order. A name added here alone could
// be listed, but UpgradeWeapon would refuse it.
const std::vector<std::string> UserDataController::AllWeaponNameList = {
    "BallisticKnife", "DesertEagle", "AK47", "M4",   "M87T", "AWP",     "RPG", "M67",
    "GLOCK21",        "MP5KA5",      "UZI",  "G36K", "M249", "MilkBomb"};

// The list is generated from the settings keys, so each of the 20 names doubles as the key that
// stores whether the skin is enabled.
const std::vector<std::string> UserDataController::AllSkinNameList = [] {
    std::vector<std::string> names;
    for (int n = 1; n <= 20; ++n) names.push_back(K::SkinKey(n));
    return names;
}();

// --- Progression and economy ---

int UserDataController::GetCoins() {
    return CoinGuard::ReadVerified();
}

void UserDataController::SetCoins(int coins) {
    CoinGuard::Write(coins);
}

// Saturating arithmetic holds the result at the int limit instead of wrapping round. The game's
// own ceiling is lower in the chain of calls and belongs to RewardCalcer::AddCoins.
void UserDataController::AddCoins(int coinsAdd) {
    CoinGuard::Write(SaturatingAdd(GetCoins(), coinsAdd));
}

// Does not test whether the balance is sufficient; callers do that first, as
// RewardCalcer::SubCoins does.
void UserDataController::SubCoins(int coinsSub) {
    CoinGuard::Write(SaturatingSub(GetCoins(), coinsSub));
}

int UserDataController::GetCharacterExp() {
    return Prefs::GetInt(K::kCharacterExp, K::kCharacterExpDefault);
}

void UserDataController::SetCharacterExp(int exp) {
    Prefs::SetInt(K::kCharacterExp, exp);
}

// Changes the stored experience alone. The level is a separate setting, and nothing in this method
// brings it up to date.
void UserDataController::AddCharacterExp(int expAdd) {
    SetCharacterExp(SaturatingAdd(GetCharacterExp(), expAdd));
}

int UserDataController::GetCharacterLevel() {
    return Prefs::GetInt(K::kCharacterLevel, K::kCharacterLevelDefault);
}

void UserDataController::SetCharacterLevel(int level) {
    Prefs::SetInt(K::kCharacterLevel, level);
}

// Adds to the level that ReadWeaponLevel reports, so a weapon with nothing stored and a default of
// 1 goes to 2 when upNum is 1. False means that the name has no entry and nothing was written.
bool UserDataController::UpgradeWeapon(std::string_view name, int upNum) {
    const WeaponLevelKey* entry = FindWeaponLevelKey(name);
    if (!entry) return false;
    Prefs::SetInt(entry->key, SaturatingAdd(ReadWeaponLevel(*entry), upNum));
    return true;
}

// Reading the limit can also raise and store it, by at most one step per call. With 4 stored and a
// character at level 45, the first call returns 5 and the second 6; the next step needs level 70,
// so it stays there.
int UserDataController::GetCurWeaponEquipLimitedNum() {
    int limit = Prefs::GetInt(K::kCurWeaponEquipLimitedNum, K::kCurWeaponEquipLimitedNumDefault);
    const int raiseLevel = RaiseLevelOfLimit(limit);
    if (raiseLevel != 0 && GetCharacterLevel() >= raiseLevel) {
        ++limit;
        Prefs::SetInt(K::kCurWeaponEquipLimitedNum, limit);
    }
    return limit;
}

void UserDataController::SetCurWeaponEquipLimitedNum(int num) {
    Prefs::SetInt(K::kCurWeaponEquipLimitedNum, num);
}

// Reads the stored limit directly rather than through the getter above, so asking for the unlock
// level does not raise the limit. When no raise is left the answer is 100.
int UserDataController::GetCurWeaponEquipLimitedUnlockLevel() {
    const int raiseLevel =
        RaiseLevelOfLimit(Prefs::GetInt(K::kCurWeaponEquipLimitedNum, K::kCurWeaponEquipLimitedNumDefault));
    return raiseLevel == 0 ? 100 : raiseLevel;
}

// Closes gaps as well as reading: slots holding AK47, nothing, AWP, nothing become AK47, AWP,
// nothing, nothing. Afterwards the name at index i is stored in slot i + 1, which
// ProcessOneWeaponEquipTap depends on.
std::vector<std::string> UserDataController::GetCurEquippedWeaponNameList() {
    const int limit = EquipSlotCount(GetCurWeaponEquipLimitedNum());
    std::vector<std::string> kept;
    for (int slot = 1; slot <= limit; ++slot) {
        std::string name = Prefs::GetString(K::EquipSlotKey(slot), "");
        if (!name.empty()) kept.push_back(std::move(name));
    }
    // Runs after all names have been collected, so no slot is overwritten before it has been read.
    // Writing empty strings past the last name removes the old copies of names that moved forward.
    for (int slot = 1; slot <= limit; ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        Prefs::SetString(K::EquipSlotKey(slot), index < kept.size() ? kept[index] : std::string{});
    }
    return kept;
}

// A tap works as a switch. An equipped weapon is removed, and another one is added behind the
// last, pushing out the first if the slots are full. With A, B, C, D equipped and a limit of 4,
// tapping E leaves B, C, D, E.
void UserDataController::ProcessOneWeaponEquipTap(std::string_view tapedWeaponName) {
    const std::vector<std::string> list = GetCurEquippedWeaponNameList();
    const int limit = EquipSlotCount(GetCurWeaponEquipLimitedNum());
    const int length = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), tapedWeaponName);
    if (found != list.end()) {
        // Leaves a gap in the middle on purpose of simplicity; the next call to
        // GetCurEquippedWeaponNameList closes it.
        Prefs::SetString(K::EquipSlotKey(static_cast<int>(found - list.begin()) + 1), "");
        return;
    }
    if (length == limit) {
        // The earliest-equipped weapon drops out.
        for (int slot = 1; slot < length; ++slot) {
            // Moving upwards from slot 1 copies each name before its own slot is overwritten. The
            // last slot still holds its old name after the loop and is replaced below.
            Prefs::SetString(K::EquipSlotKey(slot), Prefs::GetString(K::EquipSlotKey(slot + 1), ""));
        }
        Prefs::SetString(K::EquipSlotKey(length), tapedWeaponName);
        return;
    }
    Prefs::SetString(K::EquipSlotKey(length + 1), tapedWeaponName);
}

std::string UserDataController::GetCurSettedSkinName() {
    return Prefs::GetString(K::kCurSettedSkinName, K::kCurSettedSkinNameDefault);
}

void UserDataController::SetCurSettedSkin(std::string_view name) {
    Prefs::SetString(K::kCurSettedSkinName, name);
}

// The name becomes the settings key, so without the list check a wrong name would overwrite an
// unrelated setting with 1.
bool UserDataController::EnableSkin(std::string_view name) {
    if (!IsSkinName(name)) return false;
    Prefs::SetInt(name, 1);
    return true;
}

// Asks for the full skin record of each name instead of reading the setting here, so this list and
// GetSkinItemInfo agree on what enabled means. Names come back in list order.
std::vector<std::string> UserDataController::GetUserAllEnabledSkinName() {
    std::vector<std::string> enabled;
    for (const std::string& name : AllSkinNameList) {
        if (GetSkinItemInfo(name, NameMap().FindId(name).value_or(GItemId{})).mIsEnabled)
            enabled.push_back(name);
    }
    return enabled;
}

ZTThemeType UserDataController::GetCurTheme() {
    return static_cast<ZTThemeType>(Prefs::GetInt(K::kPlayerThemeType, K::kPlayerThemeTypeDefault));
}

void UserDataController::SetCurTheme(ZTThemeType themeType) {
    Prefs::SetInt(K::kPlayerThemeType, static_cast<int>(themeType));
}

int UserDataController::GetCurSprintPotionNum() {
    return Prefs::GetInt(K::kCurSprintPotionNum, K::kCurSprintPotionNumDefault);
}

void UserDataController::AddCurSprintPotionNum(int addNum) {
    Prefs::SetInt(K::kCurSprintPotionNum, SaturatingAdd(GetCurSprintPotionNum(), addNum));
}

void UserDataController::SubCurSprintPotionNum(int subNum) {
    Prefs::SetInt(K::kCurSprintPotionNum, SaturatingSub(GetCurSprintPotionNum(), subNum));
}

int UserDataController::GetVictoryRoundNum() {
    return Prefs::GetInt(K::kVictoryNumber, K::kVictoryNumberDefault);
}

void UserDataController::SetVictoryRoundNum(int num) {
    Prefs::SetInt(K::kVictoryNumber, num);
}

void UserDataController::AddOneVictoryRoundNum() {
    SetVictoryRoundNum(SaturatingAdd(GetVictoryRoundNum(), 1));
}

// An empty key marks a tag without a stored statistic: it reads as 0, and the setter below ignores
// writes to it.
int UserDataController::GetFightingStatisticsValue(FightingStatisticsTag tag) {
    const std::string_view key = K::StatisticsKey(tag);
    return key.empty() ? 0 : Prefs::GetInt(key, K::StatisticsKeyDefault(tag));
}

void UserDataController::SetFightingStatisticsValue(FightingStatisticsTag tag, int newValue) {
    const std::string_view key = K::StatisticsKey(tag);
    if (!key.empty()) Prefs::SetInt(key, newValue);
}

// Each pair of tag and level has its own flag, so claiming one level leaves the others open.
// Repeating the call for the same pair changes nothing.
void UserDataController::VerifyFightingStatisticsRewardGot(FightingStatisticsTag tag, int gotLv) {
    const std::string key = K::StatisticsRewardGotKey(tag, gotLv);
    if (!key.empty()) Prefs::SetInt(key, 1);
}

bool UserDataController::HasEverGotFightingStatisticsReward(FightingStatisticsTag tag, int gotLv) {
    const std::string key = K::StatisticsRewardGotKey(tag, gotLv);
    return !key.empty() && Prefs::GetInt(key, 0) != 0;
}

// --- Names, rooms, chat and settings ---

void UserDataController::SetMyNickName(std::string_view name) {
    std::string cleaned = KeepFirstCharacters(name, kNickNameCharacters);
    std::erase(cleaned, '_');
    Prefs::SetString(K::kLocalMultiplayerNickName, cleaned);
}

std::string UserDataController::GetMyNickName() {
    return Prefs::GetString(K::kLocalMultiplayerNickName, K::kLocalMultiplayerNickNameDefault);
}

void UserDataController::SetMyRoomName(std::string_view name) {
    Prefs::SetString(K::kMultiplayerRoomName, KeepFirstCharacters(name, kRoomNameCharacters));
}

std::string UserDataController::GetMyRoomName() {
    return Prefs::GetString(K::kMultiplayerRoomName, K::kMultiplayerRoomNameDefault);
}

int UserDataController::GetRoundTimeSetting() {
    return Prefs::GetInt(K::kRoundTimeSetting, K::kRoundTimeSettingDefault);
}

void UserDataController::SetRoundTimeSetting(int minute) {
    Prefs::SetInt(K::kRoundTimeSetting, minute);
}

int UserDataController::GetMyRoomWWMaxPlayers() {
    return Prefs::GetInt(K::kWWMultiplayerMaxPlayers, K::kWWMultiplayerMaxPlayersDefault);
}

void UserDataController::SetMyRoomWWMaxPlayers(int num) {
    Prefs::SetInt(K::kWWMultiplayerMaxPlayers, num);
}

MsgType UserDataController::GetChatMessageSendType() {
    return static_cast<MsgType>(Prefs::GetInt(K::kChatMessageSendType, K::kChatMessageTypeDefault));
}

void UserDataController::SwitchChatMessageSendType() {
    Toggle(K::kChatMessageSendType, K::kChatMessageTypeDefault, 1, 2);
}

MsgType UserDataController::GetChatMessageReceiveType() {
    return static_cast<MsgType>(Prefs::GetInt(K::kChatMessageReceiveType, K::kChatMessageTypeDefault));
}

void UserDataController::SwitchChatMessageReceiveType() {
    Toggle(K::kChatMessageReceiveType, K::kChatMessageTypeDefault, 1, 2);
}

// A stored 0 means closed and other values mean open, the reverse of what the key's name suggests.
// The switch below turns 1 into 0 and other values into 1.
bool UserDataController::IsSystemMessageInChatClosed() {
    return Prefs::GetInt(K::kIsCloseSystemMessageInChat, K::kIsCloseSystemMessageInChatDefault) == 0;
}

void UserDataController::SwitchSystemMessageInChat() {
    Prefs::SetInt(
        K::kIsCloseSystemMessageInChat,
        Prefs::GetInt(K::kIsCloseSystemMessageInChat, K::kIsCloseSystemMessageInChatDefault) == 1 ? 0 : 1);
}

int UserDataController::GetGameQuality() {
    return Prefs::GetInt(K::kGameQualityLevel, K::kGameQualityLevelDefault);
}

void UserDataController::SetGameQuality(int qualityLevel) {
    Prefs::SetInt(K::kGameQualityLevel, qualityLevel);
}

// Runs on each Awake of GrowthManger, so the flag is what preserves a quality the player chose
// later. Without it, each scene load would set the level back to 1.
void UserDataController::InitGameQuality() {
    if (Prefs::GetInt(K::kGameQualityLevelFirstSet, 0) != 0) return;
    Prefs::SetInt(K::kGameQualityLevel, 1);
    Prefs::SetInt(K::kGameQualityLevelFirstSet, 1);
}

std::string UserDataController::GetStrVersion() {
    return Prefs::GetString(K::kCurrentVersion, K::kCurrentVersionDefault);
}

// --- Start-up, version and consent ---

void UserDataController::FirstLoadSetting() {
    if (Prefs::GetInt(K::kFirstLoadGameSetting, 0) != 0) return;
    for (const std::string& skin : AllSkinNameList) Prefs::SetInt(skin, 1);
    CoinGuard::Initialise();
    Prefs::SetInt(K::kFirstLoadGameSetting, 1);
}

void UserDataController::StatisticsChkPerLogin() {
    AddLoginCount();
}

// The game version is part of the key, so the count starts again from 0 after a version change.
// The rating and recommendation flags below are stored per version in the same way.
int UserDataController::GetLoginCount() {
    return Prefs::GetInt(K::VersionKey(K::kLoginCountPrefix, GetStrVersion()), 0);
}

void UserDataController::AddLoginCount() {
    Prefs::SetInt(K::VersionKey(K::kLoginCountPrefix, GetStrVersion()), SaturatingAdd(GetLoginCount(), 1));
}

bool UserDataController::HasRatedInAppstore() {
    return Prefs::GetInt(K::VersionKey(K::kHasRatedOurGamePrefix, GetStrVersion()), 0) == 1;
}

void UserDataController::VerifyAppstoreRating() {
    Prefs::SetInt(K::VersionKey(K::kHasRatedOurGamePrefix, GetStrVersion()), 1);
}

bool UserDataController::HasDownloadRecommend() {
    return Prefs::GetInt(K::VersionKey(K::kHasDownloadRecommendLMPrefix, GetStrVersion()), 0) == 1;
}

void UserDataController::VerifyDownloadRecommend() {
    Prefs::SetInt(K::VersionKey(K::kHasDownloadRecommendLMPrefix, GetStrVersion()), 1);
}

// A missing key counts as first use. RunNewUserCheck sets the flag, so code that needs this answer
// must ask before that.
bool UserDataController::IsFirstUseApp() {
    return Prefs::GetInt(K::kIsFirstUseApp, 0) == 0;
}

void UserDataController::SetIsFirstUseApp() {
    Prefs::SetInt(K::kIsFirstUseApp, 1);
}

// Stored inverted: 0 stands for an old user and 1 for a new one. GetOldUser therefore treats a
// missing key as an old user, which covers installations that have been used but hold no such
// entry.
void UserDataController::SetOldUser(bool arg) {
    Prefs::SetInt(K::kOldUser, arg ? 0 : 1);
}

bool UserDataController::GetOldUser() {
    return Prefs::GetInt(K::kOldUser, 0) == 0;
}

void UserDataController::SetAdMob(int arg) {
    Prefs::SetInt(K::kAdMob, arg);
}

// Two conditions must hold: the user is not an old one, and the setting is 1. For an old user the
// answer is false whatever is stored.
bool UserDataController::GetAdMob() {
    return !GetOldUser() && Prefs::GetInt(K::kAdMob, K::kAdMobDefault) == 1;
}

std::string UserDataController::GetGDPRVersion() {
    return Prefs::GetString(K::kGDPRVersion, K::kGDPRVersionDefault);
}

void UserDataController::SetGDPRVersion(std::string_view versionArg) {
    Prefs::SetString(K::kGDPRVersion, versionArg);
}

bool UserDataController::GetGDPRToggleStatus() {
    return Prefs::GetInt(K::kGDPRToggleStatus, 0) == 1;
}

void UserDataController::SetGDPRToggleStatus(bool gDPRToggleStatusArg) {
    Prefs::SetInt(K::kGDPRToggleStatus, gDPRToggleStatusArg ? 1 : 0);
}

void UserDataController::SetIsShowApp() {
    Prefs::SetInt(K::kIsShowApp, 1);
}

// Writes the same key as SetIsShowApp, so the later of the two calls decides what IsShowApp
// answers.
void UserDataController::SetIsCloseApp() {
    Prefs::SetInt(K::kIsShowApp, 0);
}

bool UserDataController::IsShowApp() {
    return Prefs::GetInt(K::kIsShowApp, 0) == 1;
}

// On first use the user is marked as new. On later runs, a user who still reads as old has the ad
// setting put to 0, while a user marked as new keeps it.
void UserDataController::RunNewUserCheck() {
    if (IsFirstUseApp()) {
        SetOldUser(false);
    } else if (GetOldUser()) {
        SetAdMob(0);
    }
    // Must stay last: set earlier, it would make IsFirstUseApp false on the first run, and a new
    // user would be treated as an old one.
    SetIsFirstUseApp();
}
