// GrowthManger: the growth component that survives scene loads, owns the calculators and the item
// tables, plays the coin sounds and raises the level-up and prompt events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "progress/ExpCalcer.h"
#include "progress/GItemInfo.h"
#include "progress/GSkinItemInfo.h"
#include "progress/GameValueForRatingCalc.h"
#include "progress/GrowthTags.h"
#include "progress/ItemBaseValue.h"
#include "progress/RewardCalcer.h"
#include "progress/RewardUnitInfo.h"
#include "progress/UserDataEnums.h"

class GrowthManger : public cb::Behaviour {
  public:
    // The live instance: set on creation, cleared on destruction only while it still points here
    // (a newer component may have taken over first).
    static inline GrowthManger* mInstance = nullptr;

    // CharacterLevelUpEventHandler(curLevel): one call per completed level.
    static inline cb::Event<int> OnCharacterLevelUp;
    // GrowthPromptEventHandler(type, num, description).
    static inline cb::Event<GrowthPrometType, int, std::string> OnGrowthPrompt;

    // Clip names set in the scene, played once on the object's own sound source (an AudioSource
    // beside this component; without one the coins are silent).
    std::string coinsIn;
    std::string coinsOut;

    ExpCalcer mExpCalcer;
    RewardCalcer mRewardCalcer;
    std::unique_ptr<ItemBaseValue> mItemBaseValue;

    GrowthManger();

    void Awake() override;
    void OnDestroy() override;

    // --- Experience, coins and rewards ---
    int GetCharacterLevel() const;
    int GetCharacterCurLevelUpExpNeed(int curLevel) const;
    int GetCharacterCurLevelExpExist(int curLevel) const;
    // Adds experience and raises one level-up event per completed level, lowest first.
    void AddCharacterExp(int expAdd);
    int GetCoins() const;
    void AddCoins(int coinsAdd);
    bool SubCoins(int coinsSub);
    int GetLevelUpCoinsReward(int curLevel) const;
    int GetSNSShareAfterLevelUpCoinsReward(int curLevel) const;
    int GetSNSShareCoinsReward() const;
    int GetAppstoreRatingCoinsReward() const;
    GrowthGameRatingTag GetOncePlayRating(const GameValueForRatingCalc& gameValue) const;
    int GetOncePlayExpReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const;
    int GetOncePlayCoinsReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const;
    void GenCharacterLevelUpEvent(int curLevel);
    void GenGrowthPromptEvent(GrowthPrometType type, int num, const std::string& description);

    // --- Statistics and achievements ---
    RewardUnitInfo GetRewardUnitInfo(FightingStatisticsTag tag) const;
    // Collects the waiting reward: its coins (with the coins-in sound) and the collected flag.
    void ReceiveReward(FightingStatisticsTag tag);
    void SetFightingStatisticsValue(FightingStatisticsTag tag, int newValue);
    int GetFightingStatisticsValue(FightingStatisticsTag tag) const;

    // --- Items. Names are looked up in the name map directly, not checked against the lists ---
    GItemInfo GetItemInfoByName(std::string_view name) const;
    GItemInfo GetUpgradeItemInfoByName(std::string_view name) const;
    // Buys the next level: false when the balance is short or the name is not a weapon.
    bool UpgradeWeaponByName(std::string_view name);
    GSkinItemInfo GetSkinItemInfo(std::string_view name) const;
    // Buys the skin: false when the balance is short or the name is not a skin.
    bool EnableSkin(std::string_view name);
    GSkinItemInfo GetCurSettedSkinInfo() const;
    void SetCurSettedSkin(std::string_view name);
    std::vector<std::string> GetUserAllEnabledSkinName() const;
    std::vector<std::string> GetCurEquippedWeaponNameList() const;
    int GetCurWeaponEquipLimitedNum() const;
    void SetCurWeaponEquipLimitedNum(int num);
    void ProcessOneWeaponEquipTap(std::string_view tapedWeaponName);
    int GetCurWeaponEquipLimitedUnlockLevel() const;

    // Registers the component type and its scene-set fields.
    static void Register();

  private:
    GItemId IdOf(std::string_view name) const;
    // Plays a coin clip unless the loaded scene is a free-run battle.
    void PlayCoinsClip(const std::string& clip);
};
