// GrowthManagerKit: the static facade over the growth component and the saved data, and the scene
// component that records the game's quitting.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "progress/GItemInfo.h"
#include "progress/GSkinItemInfo.h"
#include "progress/GameValueForRatingCalc.h"
#include "progress/GrowthTags.h"
#include "progress/RewardUnitInfo.h"
#include "progress/UserDataEnums.h"

// Operations that need the component (buying, collecting, experience with its events) use the live
// GrowthManger; with none in the scene they log it and change nothing. Everything else is answered
// from the stored settings and the fixed tables, which is what the component would answer too.
class GrowthManagerKit : public cb::Behaviour {
  public:
    // --- Items (weapons, skins, themes, potions, names) ---
    static std::vector<std::string> GetAllWeaponNameList();
    static std::optional<GItemInfo> GetItemInfoByName(std::string_view name);
    static std::optional<GItemInfo> GetUpgradeItemInfoByName(std::string_view name);
    static bool UpgradeWeaponByName(std::string_view name);
    static bool EnableWeaponByName(std::string_view name);
    static std::vector<GItemInfo> GetUserAllEnabledWeaponItemInfo();
    static std::vector<std::string> GetCurEquippedWeaponNameList();
    // None when nothing is equipped; an entry is none for a name outside the weapon list.
    static std::optional<std::vector<std::optional<GItemInfo>>> GetCurEquippedWeaponItemInfoList();
    static void ProcessOneWeaponEquipTap(std::string_view tapedWeaponName);
    static int GetCurWeaponEquipLimitedNum();
    static void SetCurWeaponEquipLimitedNum(int num);
    static int GetCurWeaponEquipLimitedUnlockLevel();
    static int GetMaxWeaponEquipNum();
    static int GetWeaponEquipLimitUpgradePrice();
    // Never bought with coins: reads the limit (taking automatic raise steps) and answers false.
    static bool UpgradeWeaponEquipLimitedNum();
    static std::vector<std::string> GetAllSkinNameList();
    static std::optional<GSkinItemInfo> GetSkinItemInfoByName(std::string_view name);
    static bool EnableSkinByName(std::string_view name);
    static GSkinItemInfo GetCurSettedSkinInfo();
    static bool SetCurSettedSkin(std::string_view name);
    static std::vector<std::string> GetUserAllEnabledSkinName();
    static std::optional<std::vector<GSkinItemInfo>> GetUserAllEnabledSkinItemInfo();
    static ZTThemeType GetCurTheme();
    static void SetCurTheme(ZTThemeType themeType);
    static int GetCurSprintPotionNum();
    static void AddCurSprintPotionNum(int addNum);
    static bool UseOneSprintPotion();
    // Through the chat word filter when one is live, then the saved-data cleaning.
    static void SetMyNickName(std::string_view name);
    static std::string GetMyNickName();
    static void SetMyRoomName(std::string_view name);
    static std::string GetMyRoomName();

    // --- Experience, coins and rewards ---
    static int GetCharacterLevel();
    static int GetCharacterCurLevelUpExpNeed(int curLevel);
    static int GetCharacterCurLevelExpExist(int curLevel);
    static void AddCharacterExp(int expAdd);
    static int GetCoins();
    static void AddCoins(int coinsAdd);  // no effect
    static bool SubCoins(int coinsSub);  // no effect; false
    static int GetLevelUpCoinsReward(int curLevel);
    static int GetSNSShareCoinsReward();
    static int GetAppstoreRatingCoinsReward();
    static GrowthGameRatingTag GetOncePlayRating(const GameValueForRatingCalc& gameValue);
    static int GetOncePlayExpReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating);
    static int GetOncePlayCoinsReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating);
    static void GenGrowthPromptEvent(GrowthPrometType type, int num, const std::string& description);

    // --- Statistics and achievements ---
    static void ReceiveReward(FightingStatisticsTag tag);
    static RewardUnitInfo GetRewardUnitInfo(FightingStatisticsTag tag);
    static int GetFightingStatisticsValue(FightingStatisticsTag tag);
    static void SetFightingStatisticsValue(FightingStatisticsTag tag, int newValue);

    // The component: records the quit ("IsShowApp_") when the world shuts down with it present.
    void OnEnable() override;

    // Registers the component type.
    static void Register();
};
