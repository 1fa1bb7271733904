// UserDataController: the game's saved data, read and written straight through the stored settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progress/GItemId.h"
#include "progress/GItemInfo.h"
#include "progress/GSkinItemInfo.h"
#include "progress/UserDataEnums.h"

// Stateless: every operation reads or writes the store when it is called, so a value written by one
// scene is seen at once by every other. Main thread only.
class UserDataController {
  public:
    static const std::vector<std::string> AllWeaponNameList;  // 14 names, fixed order
    static const std::vector<std::string> AllSkinNameList;    // "Skin_1" ... "Skin_20"

    // --- Progression and economy ---
    // The balance after the tamper guard: a balance changed outside these operations reads as 0.
    static int GetCoins();
    static void SetCoins(int coins);
    static void AddCoins(int coinsAdd);
    // No check: callers make sure the balance covers coinsSub.
    static void SubCoins(int coinsSub);

    static int GetCharacterExp();
    static void SetCharacterExp(int exp);
    static void AddCharacterExp(int expAdd);
    static int GetCharacterLevel();
    static void SetCharacterLevel(int level);

    // Adds upNum to the weapon's level key; false (and nothing written) for an unknown name.
    static bool UpgradeWeapon(std::string_view name, int upNum);

    // The equip limit, after at most one step of the automatic raise.
    static int GetCurWeaponEquipLimitedNum();
    static void SetCurWeaponEquipLimitedNum(int num);
    static int GetCurWeaponEquipLimitedUnlockLevel();
    // The equipped names in slot order; compacts the stored slots on every call.
    static std::vector<std::string> GetCurEquippedWeaponNameList();
    static void ProcessOneWeaponEquipTap(std::string_view tapedWeaponName);

    static std::string GetCurSettedSkinName();
    static void SetCurSettedSkin(std::string_view name);
    // Writes 1 under the skin's key. Only the names of AllSkinNameList are written; any other name
    // answers false, so that no caller can set an arbitrary stored key to 1.
    static bool EnableSkin(std::string_view name);
    static std::vector<std::string> GetUserAllEnabledSkinName();

    static ZTThemeType GetCurTheme();
    static void SetCurTheme(ZTThemeType themeType);

    static int GetCurSprintPotionNum();
    static void AddCurSprintPotionNum(int addNum);
    static void SubCurSprintPotionNum(int subNum);

    static int GetVictoryRoundNum();
    static void SetVictoryRoundNum(int num);
    static void AddOneVictoryRoundNum();

    static int GetFightingStatisticsValue(FightingStatisticsTag tag);
    static void SetFightingStatisticsValue(FightingStatisticsTag tag, int newValue);
    static void VerifyFightingStatisticsRewardGot(FightingStatisticsTag tag, int gotLv);
    static bool HasEverGotFightingStatisticsReward(FightingStatisticsTag tag, int gotLv);

    // --- Catalogue records (built fresh from constants and the store) ---
    static GItemInfo GetItemInfo(std::string_view name, const GItemId& id, bool isSearchForUpgrade);
    static GSkinItemInfo GetSkinItemInfo(std::string_view name, const GItemId& id);

    // --- Names, rooms, chat and settings ---
    // Keeps the first 16 characters, then removes every "_" (the record formats' field separator).
    static void SetMyNickName(std::string_view name);
    static std::string GetMyNickName();
    // Keeps the first 27 characters.
    static void SetMyRoomName(std::string_view name);
    static std::string GetMyRoomName();
    static int GetRoundTimeSetting();
    static void SetRoundTimeSetting(int minute);
    static int GetMyRoomWWMaxPlayers();
    static void SetMyRoomWWMaxPlayers(int num);
    static MsgType GetChatMessageSendType();
    static void SwitchChatMessageSendType();
    static MsgType GetChatMessageReceiveType();
    static void SwitchChatMessageReceiveType();
    static bool IsSystemMessageInChatClosed();
    static void SwitchSystemMessageInChat();
    static int GetGameQuality();
    static void SetGameQuality(int qualityLevel);
    static void InitGameQuality();
    static std::string GetRandomTips();
    static std::string GetStrVersion();

    // --- Start-up, version and consent ---
    static void FirstLoadSetting();
    static void StatisticsChkPerLogin();
    static int GetLoginCount();
    static void AddLoginCount();
    static bool HasRatedInAppstore();
    static void VerifyAppstoreRating();
    static bool HasDownloadRecommend();
    static void VerifyDownloadRecommend();
    static bool IsFirstUseApp();
    static void SetIsFirstUseApp();
    static void SetOldUser(bool arg);
    static bool GetOldUser();
    static void SetAdMob(int arg);
    static bool GetAdMob();
    static std::string GetGDPRVersion();
    static void SetGDPRVersion(std::string_view versionArg);
    static bool GetGDPRToggleStatus();
    static void SetGDPRToggleStatus(bool gDPRToggleStatusArg);
    static void SetIsShowApp();
    static void SetIsCloseApp();
    static bool IsShowApp();
    // The main menu's new-user check at each start: a first use marks a new user; otherwise an
    // install older than the old-user flag has advertising switched off. Either way the first use
    // is then recorded.
    static void RunNewUserCheck();

    // Kept for callers; they change nothing. The one reset is the wipe of the whole store.
    static void ResetAllSkinData() {}
    static void ResetAllWeaponData() {}
    static void ResetWeaponEuqiped() {}
    static void ResetExpAndCoins() {}
    static void ResetAllData() {}

    // The loading tips, numbered 1 to 6 in this order.
    static const std::vector<std::string> kLoadingTips;
};
