// GrowthManger: creation and survival across scene loads, coins with their sounds, experience with
// its events, achievements and the item operations.
#include "progress/GrowthManger.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "progress/UserDataController.h"

using UDC = UserDataController;

namespace {

// Appended to the object's name in Awake, which both searches for this name and assigns it, so the
// search and the rename must keep using the same suffix.
constexpr std::string_view kSurvivorSuffix = "_old";
// Matched as a substring of the active scene's name, so a scene called "FreeRun_2" would count as
// well.
constexpr std::string_view kFreeRunSceneMark = "FreeRun";

}  // namespace

// The catalogue is built in full here, before Awake runs, so IdOf can dereference the pointer
// without a null check. This object is its sole owner through the unique_ptr.
GrowthManger::GrowthManger() : mItemBaseValue(std::make_unique<ItemBaseValue>()) {}

// Hands the role of live instance from the previous scene's object to this one. For an object
// named "Growth" it looks for "Growth_old", destroys that if found, then takes the name itself so
// that the next scene's copy can find it. The search has to come before the rename, or this object
// would be a match for its own search.
void GrowthManger::Awake() {
    mInstance = this;
    UDC::FirstLoadSetting();
    // The previous scene's component survives under the "_old" name; this one replaces it. With no
    // survivor this is the first creation in this run of the game.
    const std::string survivorName = gameObject->name + std::string(kSurvivorSuffix);
    if (cb::GameObject* survivor = cb::GameObject::Find(survivorName); survivor && survivor != gameObject) {
        cb::Object::Destroy(survivor);
    } else {
        // Reached when no survivor was found, so a scene change that replaces an older copy does
        // not add to the login count.
        UDC::StatisticsChkPerLogin();
    }
    gameObject->name = survivorName;
    // Keeps the renamed object alive through the next scene load, which is what gives the next
    // Awake a survivor to find.
    cb::Object::DontDestroyOnLoad(gameObject);
    UDC::InitGameQuality();
}

// A replaced survivor can be destroyed after the new component has set mInstance. The comparison
// keeps the old one from clearing the pointer that now belongs to its successor.
void GrowthManger::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

// --- Experience, coins and rewards ---

int GrowthManger::GetCharacterLevel() const {
    return UDC::GetCharacterLevel();
}

int GrowthManger::GetCharacterCurLevelUpExpNeed(int curLevel) const {
    return mExpCalcer.GetCharacterCurLevelUpExpNeed(curLevel);
}

int GrowthManger::GetCharacterCurLevelExpExist(int curLevel) const {
    return mExpCalcer.GetCharacterCurLevelExpExist(curLevel);
}

// The level is read after the calculator has applied the experience, so it already includes the
// levels gained. If 2 levels were gained and the level is now 7, listeners receive 5 and then 6.
// With no level gained the loop body does not run and no event is raised.
void GrowthManger::AddCharacterExp(int expAdd) {
    const int gained = mExpCalcer.AddCharacterExpAndChkLevelUp(expAdd);
    const int levelNow = UDC::GetCharacterLevel();
    // Each event carries the level that was completed.
    for (int completed = levelNow - gained; completed < levelNow; ++completed)
        GenCharacterLevelUpEvent(completed);
}

int GrowthManger::GetCoins() const {
    return mRewardCalcer.GetCoins();
}

// The ceiling on the balance is applied by RewardCalcer, so code that adds coins through
// UserDataController directly bypasses it.
void GrowthManger::AddCoins(int coinsAdd) {
    PlayCoinsClip(coinsIn);
    mRewardCalcer.AddCoins(coinsAdd);
}

// Answers false, with the balance unchanged, when the coins do not cover the amount.
// UpgradeWeaponByName and EnableSkin compare the price themselves first, because they must know
// the answer before they change an item.
bool GrowthManger::SubCoins(int coinsSub) {
    PlayCoinsClip(coinsOut);
    return mRewardCalcer.SubCoins(coinsSub);
}

int GrowthManger::GetLevelUpCoinsReward(int curLevel) const {
    return mRewardCalcer.GetLevelUpCoinsReward(curLevel);
}

int GrowthManger::GetSNSShareAfterLevelUpCoinsReward(int curLevel) const {
    return mRewardCalcer.GetSNSShareAfterLevelUpCoinsReward(curLevel);
}

int GrowthManger::GetSNSShareCoinsReward() const {
    return mRewardCalcer.GetSNSShareCoinsReward();
}

int GrowthManger::GetAppstoreRatingCoinsReward() const {
    return mRewardCalcer.GetAppstoreRatingCoinsReward();
}

GrowthGameRatingTag GrowthManger::GetOncePlayRating(const GameValueForRatingCalc& gameValue) const {
    return mRewardCalcer.GetOncePlayRating(gameValue);
}

int GrowthManger::GetOncePlayExpReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const {
    return mRewardCalcer.GetOncePlayExpReward(gameMode, gameRating);
}

int GrowthManger::GetOncePlayCoinsReward(GrowthGameModeTag gameMode, GrowthGameRatingTag gameRating) const {
    return mRewardCalcer.GetOncePlayCoinsReward(gameMode, gameRating);
}

void GrowthManger::GenCharacterLevelUpEvent(int curLevel) {
    OnCharacterLevelUp.Raise(curLevel);
}

void GrowthManger::GenGrowthPromptEvent(GrowthPrometType type, int num, const std::string& description) {
    OnGrowthPrompt.Raise(type, num, description);
}

// --- Statistics and achievements ---

RewardUnitInfo GrowthManger::GetRewardUnitInfo(FightingStatisticsTag tag) const {
    return mRewardCalcer.GetRewardUnitInfo(tag);
}

// Pays one reward per call. Recording info.rewardLv as received makes the next GetRewardUnitInfo
// move on to the following level, so a player with three unclaimed levels needs three calls. The
// record is fetched once, so the coins paid and the level marked belong together.
void GrowthManger::ReceiveReward(FightingStatisticsTag tag) {
    const RewardUnitInfo info = GetRewardUnitInfo(tag);
    if (!info.canGotReward) return;
    AddCoins(info.rewardCoins);
    UDC::VerifyFightingStatisticsRewardGot(tag, info.rewardLv);
}

void GrowthManger::SetFightingStatisticsValue(FightingStatisticsTag tag, int newValue) {
    UDC::SetFightingStatisticsValue(tag, newValue);
}

int GrowthManger::GetFightingStatisticsValue(FightingStatisticsTag tag) const {
    return UDC::GetFightingStatisticsValue(tag);
}

// --- Items ---

GItemId GrowthManger::IdOf(std::string_view name) const {
    // A name the map does not know gets the empty identifier; its record then has no catalogue data.
    return mItemBaseValue->FindId(name).value_or(GItemId{});
}

GItemInfo GrowthManger::GetItemInfoByName(std::string_view name) const {
    return UDC::GetItemInfo(name, IdOf(name), false);
}

GItemInfo GrowthManger::GetUpgradeItemInfoByName(std::string_view name) const {
    return UDC::GetItemInfo(name, IdOf(name), true);
}

// The price is held in a local before the level changes, so the amount compared with the balance
// is also the amount charged. With 499 coins and a price of 500 nothing is written.
bool GrowthManger::UpgradeWeaponByName(std::string_view name) {
    const int price = GetItemInfoByName(name).mPrice;
    if (GetCoins() < price) return false;
    // The upgrade comes before the payment: a name without a level key makes it fail, and the
    // player then keeps the coins.
    if (!UDC::UpgradeWeapon(name, 1)) return false;
    SubCoins(price);
    return true;
}

GSkinItemInfo GrowthManger::GetSkinItemInfo(std::string_view name) const {
    return UDC::GetSkinItemInfo(name, IdOf(name));
}

// Follows the same order as UpgradeWeaponByName: price, balance, change, payment. A name outside
// the skin list is refused by UserDataController and costs nothing.
bool GrowthManger::EnableSkin(std::string_view name) {
    const int price = GetSkinItemInfo(name).mPrice;
    if (GetCoins() < price) return false;
    if (!UDC::EnableSkin(name)) return false;
    SubCoins(price);
    return true;
}

// Goes through GetSkinItemInfo, so the stored name is resolved to an identifier by the same
// catalogue as a name passed in by a caller.
GSkinItemInfo GrowthManger::GetCurSettedSkinInfo() const {
    return GetSkinItemInfo(UDC::GetCurSettedSkinName());
}

void GrowthManger::SetCurSettedSkin(std::string_view name) {
    UDC::SetCurSettedSkin(name);
}

std::vector<std::string> GrowthManger::GetUserAllEnabledSkinName() const {
    return UDC::GetUserAllEnabledSkinName();
}

std::vector<std::string> GrowthManger::GetCurEquippedWeaponNameList() const {
    return UDC::GetCurEquippedWeaponNameList();
}

int GrowthManger::GetCurWeaponEquipLimitedNum() const {
    return UDC::GetCurWeaponEquipLimitedNum();
}

void GrowthManger::SetCurWeaponEquipLimitedNum(int num) {
    UDC::SetCurWeaponEquipLimitedNum(num);
}

void GrowthManger::ProcessOneWeaponEquipTap(std::string_view tapedWeaponName) {
    UDC::ProcessOneWeaponEquipTap(tapedWeaponName);
}

int GrowthManger::GetCurWeaponEquipLimitedUnlockLevel() const {
    return UDC::GetCurWeaponEquipLimitedUnlockLevel();
}

// --- Sound ---

void GrowthManger::PlayCoinsClip(const std::string& clip) {
    // Silences both coin sounds in matching scenes. The coin change itself is made by the caller
    // and still takes place.
    if (cb::SceneManager::activeSceneName().find(kFreeRunSceneMark) != std::string::npos) return;
    if (clip.empty()) return;
    // An object without an audio source just stays silent, so the coin operations do not depend on
    // one being attached.
    if (auto* source = GetComponent<cb::AudioSource>()) source->PlayOneShot(clip);
}

// Has to run before scenes that use this component are loaded. The two strings are the names under
// which the clip fields are known to the engine, so renaming one breaks its link with stored scene
// data.
void GrowthManger::Register() {
    cb::RegisterComponent<GrowthManger>("GrowthManger")
        .Field("coinsIn", &GrowthManger::coinsIn)
        .Field("coinsOut", &GrowthManger::coinsOut);
}
