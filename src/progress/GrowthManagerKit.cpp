// GrowthManagerKit: the static facade over the growth component and the saved data.
#include "progress/GrowthManagerKit.h"

#include <algorithm>

#include "ValueRules.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "progress/GrowthBaseValue.h"
#include "progress/GrowthManger.h"
#include "progress/UserDataController.h"
#include "progress/WordFilter.h"

using UDC = UserDataController;

namespace {

// Gives the game one static entry point to progress data. Reads and simple settings go straight to
// the saved data, and reward and experience figures come from short-lived calculators. Weapon
// upgrades, skin unlocks, added experience and received rewards go through the live growth
// component, and do nothing but log when the scene has none. The class is also a component itself:
// enabling it adds a world system that records the quit at shutdown.
constexpr std::size_t kRoomNameCharacters = 27;

// The live growth component; a scene that calls the facade without one is set up wrongly, which
// is logged instead of crashing.
GrowthManger* Live(std::string_view operation) {
    // Callers must test the result for null; the operation name only serves the log line.
    GrowthManger* growth = GrowthManger::mInstance;
    if (!growth)
        cb::Log::Info("GrowthManagerKit." + std::string(operation) + ": no GrowthManger in the scene");
    return growth;
}

// The same tables the component owns; they are constants, so one shared copy answers as well.
const ItemBaseValue& Items() {
    // Built on the first call and kept for the rest of the run.
    static const ItemBaseValue items;
    return items;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string Filtered(std::string_view text) {
    // With no filter present the text passes through unchanged.
    return WordFilter::mInstance ? WordFilter::mInstance->FilterString(text) : std::string(text);
}

GItemInfo WeaponRecord(std::string_view name, bool upgrade) {
    // A name without an id falls back to a default GItemId instead of failing, so the public
    // lookups check the name against the weapon list first. The upgrade flag is passed on to
    // choose which record is built.
    return UDC::GetItemInfo(name, Items().FindId(name).value_or(GItemId{}), upgrade);
}

// Same fallback to a default id as for weapons. Callers that take a name from outside check it
// first; the others pass names that come from the saved data.
GSkinItemInfo SkinRecord(std::string_view name) {
    return UDC::GetSkinItemInfo(name, Items().FindId(name).value_or(GItemId{}));
}

// Records the quit: the world shuts down when the game ends.
class QuitRecorder final : public cb::EngineSystem {
  public:
    explicit QuitRecorder(cb::World& world) : mWorld(world) {}
    void OnShutdown() override {
        // The quit is recorded only if a GrowthManagerKit can still be found in the world at
        // shutdown.
        if (!mWorld.FindObjectOfType<GrowthManagerKit>()) return;
        UDC::SetIsShowApp();
        cb::Log::Info("SHOW");
    }

  private:
    cb::World& mWorld;
};

}  // namespace

// --- Items ---

std::vector<std::string> GrowthManagerKit::GetAllWeaponNameList() {
    return UDC::AllWeaponNameList;
}

std::optional<GItemInfo> GrowthManagerKit::GetItemInfoByName(std::string_view name) {
    // The check keeps an unknown name from yielding a record built on the default id.
    if (!Contains(UDC::AllWeaponNameList, name)) return std::nullopt;
    return WeaponRecord(name, false);
}

std::optional<GItemInfo> GrowthManagerKit::GetUpgradeItemInfoByName(std::string_view name) {
    if (!Contains(UDC::AllWeaponNameList, name)) return std::nullopt;
    return WeaponRecord(name, true);
}

bool GrowthManagerKit::UpgradeWeaponByName(std::string_view name) {
    GrowthManger* growth = Live("UpgradeWeaponByName");
    return growth && growth->UpgradeWeaponByName(name);
}

bool GrowthManagerKit::EnableWeaponByName(std::string_view name) {
    // Enabling and upgrading are one operation here, so calling this for a weapon that is already
    // enabled asks for an upgrade.
    return UpgradeWeaponByName(name);
}

std::vector<GItemInfo> GrowthManagerKit::GetUserAllEnabledWeaponItemInfo() {
    std::vector<GItemInfo> owned;
    // Builds a record for every known weapon on each call and keeps the enabled ones, in the order
    // of the name list.
    for (const std::string& name : UDC::AllWeaponNameList) {
        GItemInfo info = WeaponRecord(name, false);
        if (info.mIsEnabled) owned.push_back(std::move(info));
    }
    return owned;
}

std::vector<std::string> GrowthManagerKit::GetCurEquippedWeaponNameList() {
    return UDC::GetCurEquippedWeaponNameList();
}

// The two levels of optional mean different things. The outer one is empty when no weapon is
// equipped; an inner one is empty when that equipped name is not a known weapon. Positions
// therefore match the name list: a known name followed by an unknown one gives a record and then
// an empty entry.
std::optional<std::vector<std::optional<GItemInfo>>> GrowthManagerKit::GetCurEquippedWeaponItemInfoList() {
    const std::vector<std::string> names = GetCurEquippedWeaponNameList();
    if (names.empty()) return std::nullopt;
    std::vector<std::optional<GItemInfo>> records;
    for (const std::string& name : names) records.push_back(GetItemInfoByName(name));
    return records;
}

void GrowthManagerKit::ProcessOneWeaponEquipTap(std::string_view tapedWeaponName) {
    UDC::ProcessOneWeaponEquipTap(tapedWeaponName);
}

int GrowthManagerKit::GetCurWeaponEquipLimitedNum() {
    return UDC::GetCurWeaponEquipLimitedNum();
}

void GrowthManagerKit::SetCurWeaponEquipLimitedNum(int num) {
    UDC::SetCurWeaponEquipLimitedNum(num);
}

int GrowthManagerKit::GetCurWeaponEquipLimitedUnlockLevel() {
    return UDC::GetCurWeaponEquipLimitedUnlockLevel();
}

int GrowthManagerKit::GetMaxWeaponEquipNum() {
    return GrowthBaseValue::mGBV_MaxWeaponEquipNum;
}

int GrowthManagerKit::GetWeaponEquipLimitUpgradePrice() {
    // The price depends on the present limit, so at a limit of 5 the next step costs 4000. Limits
    // outside 4 to 7 answer 0, which means there is no price for them, not that the step is free.
    switch (GetCurWeaponEquipLimitedNum()) {
        case 4:
            return 2000;
        case 5:
            return 4000;
        case 6:
            return 8000;
        case 7:
            return 20000;
        default:
            return 0;
    }
}

bool GrowthManagerKit::UpgradeWeaponEquipLimitedNum() {
    if (GetCurWeaponEquipLimitedNum() <= 7) GetCurWeaponEquipLimitedNum();
    return false;
}

std::vector<std::string> GrowthManagerKit::GetAllSkinNameList() {
    return UDC::AllSkinNameList;
}

std::optional<GSkinItemInfo> GrowthManagerKit::GetSkinItemInfoByName(std::string_view name) {
    if (!Contains(UDC::AllSkinNameList, name)) return std::nullopt;
    return SkinRecord(name);
}

bool GrowthManagerKit::EnableSkinByName(std::string_view name) {
    GrowthManger* growth = Live("EnableSkinByName");
    return growth && growth->EnableSkin(name);
}

GSkinItemInfo GrowthManagerKit::GetCurSettedSkinInfo() {
    // The saved name is not checked against the skin list, so this always answers a record and
    // never an empty optional.
    return SkinRecord(UDC::GetCurSettedSkinName());
}

bool GrowthManagerKit::SetCurSettedSkin(std::string_view name) {
    // An unknown name leaves the current skin as it was. Whether the skin is enabled is not
    // checked here, so callers have to see to that.
    if (!Contains(UDC::AllSkinNameList, name)) return false;
    UDC::SetCurSettedSkin(name);
    return true;
}

std::vector<std::string> GrowthManagerKit::GetUserAllEnabledSkinName() {
    return UDC::GetUserAllEnabledSkinName();
}

std::optional<std::vector<GSkinItemInfo>> GrowthManagerKit::GetUserAllEnabledSkinItemInfo() {
    const std::vector<std::string> names = GetUserAllEnabledSkinName();
    // No enabled skin is reported as an empty optional, so a list that is present has at least one
    // record.
    if (names.empty()) return std::nullopt;
    std::vector<GSkinItemInfo> records;
    for (const std::string& name : names) records.push_back(SkinRecord(name));
    return records;
}

ZTThemeType GrowthManagerKit::GetCurTheme() {
    return UDC::GetCurTheme();
}

void GrowthManagerKit::SetCurTheme(ZTThemeType themeType) {
    UDC::SetCurTheme(themeType);
}

int GrowthManagerKit::GetCurSprintPotionNum() {
    return UDC::GetCurSprintPotionNum();
}

void GrowthManagerKit::AddCurSprintPotionNum(int addNum) {
    UDC::AddCurSprintPotionNum(addNum);
}

bool GrowthManagerKit::UseOneSprintPotion() {
    // Checked before subtracting, so the call cannot take the count below zero. With 1 potion it
    // leaves 0 and answers true; with 0 it changes nothing and answers false.
    if (UDC::GetCurSprintPotionNum() < 1) return false;
    UDC::SubCurSprintPotionNum(1);
    return true;
}

void GrowthManagerKit::SetMyNickName(std::string_view name) {
    // The filter runs before saving, so GetMyNickName reads back the filtered text.
    UDC::SetMyNickName(Filtered(name));
}

std::string GrowthManagerKit::GetMyNickName() {
    return UDC::GetMyNickName();
}

void GrowthManagerKit::SetMyRoomName(std::string_view name) {
    // Filtering comes before the cut, so the limit of 27 characters applies to the filtered text,
    // even if the filter changed its length.
    UDC::SetMyRoomName(KeepFirstCharacters(Filtered(name), kRoomNameCharacters));
}

std::string GrowthManagerKit::GetMyRoomName() {
    return UDC::GetMyRoomName();
}

// --- Experience, coins and rewards ---

int GrowthManagerKit::GetCharacterLevel() {
    return UDC::GetCharacterLevel();
}

int GrowthManagerKit::GetCharacterCurLevelUpExpNeed(int curLevel) {
    // A level beyond the last tier answers 99999999, a need meant to be out of reach, so callers
    // should not show it as a real figure.
    return ExpCalcer{}.GetCharacterCurLevelUpExpNeed(curLevel);
}

int GrowthManagerKit::GetCharacterCurLevelExpExist(int curLevel) {
    // This is the experience gained within the level, not the total. If levels 1 and 2 need 100
    // each and the total is 250, level 3 answers 50. It is never negative.
    return ExpCalcer{}.GetCharacterCurLevelExpExist(curLevel);
}

void GrowthManagerKit::AddCharacterExp(int expAdd) {
    GrowthManger* growth = Live("AddCharacterExp");
    // Leaving here also skips the prompt, so no gain is announced that was not added.
    if (!growth) return;
    growth->AddCharacterExp(expAdd);
    // Raised after the experience is added, so listeners that read the totals see the new values.
    GenGrowthPromptEvent(GrowthPrometType::ExpAdd, expAdd, "");
}

int GrowthManagerKit::GetCoins() {
    return UDC::GetCoins();
}

void GrowthManagerKit::AddCoins(int /*coinsAdd*/) {}

bool GrowthManagerKit::SubCoins(int /*coinsSub*/) {
    return false;
}

int GrowthManagerKit::GetLevelUpCoinsReward(int curLevel) {
    return RewardCalcer{}.GetLevelUpCoinsReward(curLevel);
}

int GrowthManagerKit::GetSNSShareCoinsReward() {
    return RewardCalcer{}.GetSNSShareCoinsReward();
}

int GrowthManagerKit::GetAppstoreRatingCoinsReward() {
    return RewardCalcer{}.GetAppstoreRatingCoinsReward();
}

GrowthGameRatingTag GrowthManagerKit::GetOncePlayRating(const GameValueForRatingCalc& gameValue) {
    return RewardCalcer{}.GetOncePlayRating(gameValue);
}

int GrowthManagerKit::GetOncePlayExpReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) {
    return RewardCalcer{}.GetOncePlayExpReward(gameMode, gameRating);
}

int GrowthManagerKit::GetOncePlayCoinsReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) {
    return RewardCalcer{}.GetOncePlayCoinsReward(gameMode, gameRating);
}

void GrowthManagerKit::GenGrowthPromptEvent(GrowthPrometType type, int num, const std::string& description) {
    // The event is static, so prompts can be raised even when no growth component is live.
    GrowthManger::OnGrowthPrompt.Raise(type, num, description);
}

// --- Statistics and achievements ---

void GrowthManagerKit::ReceiveReward(FightingStatisticsTag tag) {
    if (GrowthManger* growth = Live("ReceiveReward")) growth->ReceiveReward(tag);
}

RewardUnitInfo GrowthManagerKit::GetRewardUnitInfo(FightingStatisticsTag tag) {
    return RewardCalcer{}.GetRewardUnitInfo(tag);
}

int GrowthManagerKit::GetFightingStatisticsValue(FightingStatisticsTag tag) {
    return UDC::GetFightingStatisticsValue(tag);
}

void GrowthManagerKit::SetFightingStatisticsValue(FightingStatisticsTag tag, int newValue) {
    UDC::SetFightingStatisticsValue(tag, newValue);
}

// --- The component ---

void GrowthManagerKit::OnEnable() {
    cb::World& world = gameObject->world();
    // The check keeps a second enable, or a second component in the same world, from adding
    // another recorder and recording the quit twice.
    if (!world.GetSystem<QuitRecorder>()) world.AddSystem<QuitRecorder>(world);
}

void GrowthManagerKit::Register() {
    cb::RegisterComponent<GrowthManagerKit>("GrowthManagerKit");
}
