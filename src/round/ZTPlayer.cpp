// The local player's frame: overlays, water, falls, areas, inventory, health and hunger, death,
// the record, the arena clock's one-shot steps, the spectator camera and the end by time.
#include "round/ZTPlayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/ZTJoyStickController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "progress/UserDataController.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTBloodBar.h"
#include "round/ZTGame.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTSpwan.h"
#include "round/ZTSpwanProp.h"
#include "round/ZTWeaponManager.h"
#include "round/ZTWireText.h"

// Runs the local player's frame on shared counters: m_Blood, m_Hunger, m_ArmorValue and the item
// lists. Hits, areas and food change these at any time; Update then turns them into life or death
// and copies the outcome into mPlayerInfo, the record that stands for this player. m_Lifestate
// goes from Live to Died to Null, so a death is handled once. After that the same Update keeps the
// spectator camera current. The arena clock works on the session's remaining time and guards each
// step with its own flag.
ZTPlayer* ZTPlayer::mInstance = nullptr;

namespace {

constexpr float kHealthStep = 10.0f;  // seconds between health steps
constexpr float kHungerStep = 25.0f;  // seconds between hunger steps
constexpr float kAreaStep = 1.0f;     // seconds between water, pool and fire ticks
constexpr float kWaterTop = -0.85f;   // the water band, inclusive
constexpr float kWaterBottom = -100.0f;
constexpr float kFastFallSpeed = -9.0f;  // vertical velocity of a fast fall
constexpr float kHarmlessFall = 0.5f;    // a shorter fall costs nothing
constexpr int kAreaDamage = 5;
constexpr int kPoolHeal = 5;
constexpr int kArmourPerHit = 10;
// The strongest hit a hand-held weapon can send: the bow's 40 at +20 %, halved between robbers.
constexpr std::int64_t kMaxHitDamage = 24;
constexpr int kRoomCheckFrames = 20;
constexpr int kSpectatorFrames = 50;
constexpr float kRoofOpensAfter = 30.0f;
constexpr float kRoomClosesAfter = 120.0f;
constexpr float kLoneSurvivorDeathMatchAfter = 600.0f;
constexpr float kDeathMatchAtRest = 320.0f;
constexpr int kDeathMatchCountdown = 20;
constexpr float kEndByTimeRest = 6.0f;

// Hit amounts are computed in 64 bits; narrowing through a clamp keeps an extreme result at the
// int limit instead of wrapping round.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ZTRoundSession* Session() {
    return ZTRoundSession::mInstance;
}

bool RoundIsOn() {
    // With no ZTGame in the scene the round counts as on, so the player still works alone.
    return !ZTGame::mInstance || ZTGame::mInstance->m_Gamestate == ZTGameState::InGame;
}

cb::GameObject* ChildObject(cb::GameObject* root, std::string_view path) {
    // Accepting a null root lets lookups be chained: a missing main camera simply yields no weapon
    // camera.
    if (!root) return nullptr;
    cb::Transform* t = root->transform->Find(path);
    return t ? t->gameObject : nullptr;
}

void SetActiveIfAny(cb::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void ZTPlayer::Awake() {
    mInstance = this;
    mPlayerInfo = GetComponent<ZTPlayerInfo>();
    controller = GetComponent<cb::CharacterController>();
    goweaponmanager = ChildObject(gameObject, "LookObject/Main Camera/Weapon Camera/WeaponManager");
    m_mainCamera = transform->Find("LookObject/Main Camera");
    // Starts the fall clock at the present, so the time before this object woke is not charged as
    // a fall.
    lastFallTime = cb::Time::time();
    lastHeightPosition = Height();
    m_ThemeType = UserDataController::GetCurTheme();
    if (!m_BloodScreenObj) {
        m_BloodScreenObj = cb::GameObject::Find("ZTBloodScreen");
        SetActiveIfAny(m_BloodScreenObj, false);
    }
    PreInitProp();
}

void ZTPlayer::OnDestroy() {
    // Clears the slot only if it is still ours, so the end of an old player cannot remove a newer
    // one.
    if (mInstance == this) mInstance = nullptr;
}

float ZTPlayer::Height() const {
    return transform->position().y;
}

// The order matters: damage from water, falls and areas comes first, then the life check, then
// either the death or the record. Each later step sees the values of the same frame.
void ZTPlayer::Update() {
    const float dt = cb::Time::deltaTime();
    UpdateOverlays();
    m_WaterBloodTimeCount += dt;
    m_TimeCount += dt;
    m_HungerTimeCount += dt;
    UpdateWaterAndFalls();
    UpdateSpecialAreas(dt);
    // Outside a running round the clocks above still advance and areas still act, but nobody dies
    // and no record is written. A health or hunger step that fell due meanwhile is paid once on
    // return, however long the break.
    if (!RoundIsOn()) return;
    if (m_Lifestate == ZTLifeState::Live) UpdatePropsList();
    if (m_Lifestate == ZTLifeState::Live) UpdateHealthAndHunger();
    // Comes after the life check, which has already seen the negative value, and keeps it out of
    // the record.
    if (m_Blood < 0) m_Blood = 0;
    if (m_Lifestate == ZTLifeState::Died)
        HandleDeath();
    else
        WirteToPlayerInfo();
    UpdateArenaClock();
    // The state is Null by now if the player died in this frame, so spectating can begin at once.
    // The frame test limits the search through the avatars to every 50th frame.
    if (m_Lifestate != ZTLifeState::Live && cb::Time::frameCount() % kSpectatorFrames == 0)
        RefreshObserverCamera();
    EndByTime();
}

// --- overlays ---------------------------------------------------------------------------------

void ZTPlayer::UpdateOverlays() {
    const float dt = cb::Time::deltaTime();
    // The Show methods set the count back to zero, so a second hit while the screen is visible
    // gives it the full time again.
    if (m_ShowTimeCount > m_ShowTimeDelta)
        SetActiveIfAny(m_BloodScreenObj, false);
    else
        m_ShowTimeCount += dt;
    if (m_ShowBloodAddTimeCount > m_ShowTimeDelta)
        SetActiveIfAny(m_BloodAddScreenObj, false);
    else
        m_ShowBloodAddTimeCount += dt;
}

void ZTPlayer::ShowBloodScreen() {
    SetActiveIfAny(m_BloodScreenObj, true);
    m_ShowTimeCount = 0.0f;
}

void ZTPlayer::ShowBloodAddScreen() {
    SetActiveIfAny(m_BloodAddScreenObj, true);
    m_ShowBloodAddTimeCount = 0.0f;
}

void ZTPlayer::PlayClip(const std::string& clip) {
    ZTPlayClipOnce(gameObject, clip);
}

// --- water, falls, areas ----------------------------------------------------------------------

void ZTPlayer::UpdateWaterAndFalls() {
    const float height = Height();
    // The clock also runs on dry land, so entering the water after a second or more outside costs
    // 5 health at once and then 5 per second.
    if (height >= kWaterBottom && height <= kWaterTop && m_WaterBloodTimeCount >= kAreaStep) {
        // Stops at zero: 3 health becomes 0, not -2, and the red screen is left out for this last
        // step.
        if (m_Blood < kAreaDamage) {
            m_Blood = 0;
        } else {
            m_Blood -= kAreaDamage;
            ShowBloodScreen();
        }
        m_WaterBloodTimeCount = 0.0f;
    }

    const float verticalSpeed = controller ? controller->velocity().y : 0.0f;
    // While the fall lasts this returns early and leaves lastFallTime alone, so the time since the
    // last slow frame builds up. Requiring a changed height ends the fall once the body rests,
    // even if the controller still reports speed.
    if (verticalSpeed < kFastFallSpeed && height != lastHeightPosition) {
        lastHeightPosition = height;
        return;
    }
    const float now = cb::Time::time();
    const float elapsed = now - lastFallTime;
    if (lastFallTime >= 0.0f && elapsed > kHarmlessFall) {
        // Damage grows with the time spent in fast fall, about 15.7 per second and cut to a whole
        // number: 1 s costs 15 and 2 s cost 31. The slower start of the fall is not counted.
        m_Blood -= static_cast<int>(elapsed / 7.0f * 110.0f);
        PlayClip(BeAttackedAudio);
        ShowBloodScreen();
    }
    // Set on each frame without a fast fall, which makes it the starting point of the next one.
    lastFallTime = now;
    lastHeightPosition = height;
}

// Only flags are set for the pool and the fire; UpdateSpecialAreas does the healing and damage on
// its own clock, so the rate does not depend on when triggers fire.
void ZTPlayer::EnterArea(cb::GameObject* area) {
    if (!area) return;
    if (area->CompareTag("AnimaPoolHealthArea")) {
        isInAnimaPool = true;
    } else if (area->CompareTag("BonfireDamageArea")) {
        isInBonfire = true;
    } else if (area->CompareTag("EnvironmentSoundEffect")) {
        ZTSetLoopingSound(area, true);
    }
}

void ZTPlayer::ExitArea(cb::GameObject* area) {
    if (!area) return;
    if (area->CompareTag("AnimaPoolHealthArea")) {
        isInAnimaPool = false;
    } else if (area->CompareTag("BonfireDamageArea")) {
        isInBonfire = false;
    } else if (area->CompareTag("EnvironmentSoundEffect")) {
        ZTSetLoopingSound(area, false);
    }
}

void ZTPlayer::OnTriggerEnter(cb::Collider* other) {
    if (other) EnterArea(other->gameObject);
}

void ZTPlayer::OnTriggerExit(cb::Collider* other) {
    if (other) ExitArea(other->gameObject);
}

void ZTPlayer::UpdateSpecialAreas(float dt) {
    m_AnimaPoolHealthTimeCount += dt;
    m_BonfireDamageTimeCount += dt;
    if (m_AnimaPoolHealthTimeCount >= kAreaStep && isInAnimaPool) {
        // The healing screen is left out at full health, although the tick is still used up.
        if (m_Blood < 100) ShowBloodAddScreen();
        // Capped at 100, so 97 becomes 100 and not 102.
        m_Blood = std::min(100, m_Blood + kPoolHeal);
        m_AnimaPoolHealthTimeCount = 0.0f;
    }
    if (m_BonfireDamageTimeCount >= kAreaStep && isInBonfire) {
        if (m_Blood < kAreaDamage) {
            m_Blood = 0;
        } else {
            m_Blood -= kAreaDamage;
            PlayClip(BeAttackedbyFireAudio);
            ShowBloodScreen();
        }
        m_BonfireDamageTimeCount = 0.0f;
    }
}

// --- hits and pick-ups --------------------------------------------------------------------------

void ZTPlayer::DamageToPlayerStrOnline(std::string damageInfo) {
    ZTRoundSession* session = Session();
    // Hits count only inside the arena of a running round; before the entrance is passed they are
    // ignored.
    if (!RoundIsOn() || !session || session->mEDoorOpenOrClose != 1) return;
    ZTWireText::Damage hit;
    // A negative amount would heal past the cap and is no hit at all; more than any weapon can
    // deal is a forged one.
    if (!ZTWireText::ParseDamageText(damageInfo, hit) || hit.amount < 0 || hit.amount > kMaxHitDamage) {
        cb::Log::Info("DamageToPlayerStrOnline: dropped " + damageInfo);
        return;
    }
    const std::int64_t amount = hit.amount;
    if (m_ArmorValue > 0) {
        // Armour loses 10 per hit whatever the damage, so a full 100 lasts ten hits. A remainder
        // below 10 still gives the whole reduction once.
        m_ArmorValue = std::max(m_ArmorValue - kArmourPerHit, 0);
        // Armour lets 70 % through, rounded down: a hit of 24 costs 16. Multiplying before
        // dividing matters, as 70 / 100 alone would be 0 in whole numbers.
        m_Blood = ClampToInt(m_Blood - amount * 70 / 100);
    } else {
        m_Blood = ClampToInt(m_Blood - amount);
    }
    ShowBloodScreen();
    PlayClip(BeAttackedAudio);
}

void ZTPlayer::PickUpOneProp(std::string propType) {
    std::int32_t type = 0;
    if (!ZTWireText::ParseInt(propType, type)) return;
    // The type number is used directly as the index, so the order of the list in PreInitProp has
    // to match the numbers of ZTPropType.
    if (type >= 0 && type < kHandheldSlots) {
        if (static_cast<std::size_t>(type) < m_STProps.size())
            m_STProps[static_cast<std::size_t>(type)].PropNum += 1;
        cb::Log::Info("PickUpOneProp: add one m_STProps ");
    } else if (type >= ZT_FOOD_TYPE_FIRST && type < ZT_FOOD_TYPE_END) {
        const auto slot = static_cast<std::size_t>(type - ZT_FOOD_TYPE_FIRST);
        if (slot < m_STPropFoods.size()) m_STPropFoods[slot].PropNum += 1;
        cb::Log::Info("PickUpOneProp: add one m_STPropFoods ");
    } else if (type == static_cast<int>(ZTPropType::PropArmorLv1)) {
        // Sets the armour to full instead of adding, so a second piece only repairs what was lost.
        m_ArmorValue = 100;
    }
}

void ZTPlayer::EatFood(ZTPropType proptype) {
    const int slot = static_cast<int>(proptype) - ZT_FOOD_TYPE_FIRST;
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_STPropFoods.size()) return;
    ZTSTProp& food = m_STPropFoods[static_cast<std::size_t>(slot)];
    // Checked before anything changes, so a press with nothing left neither feeds the player nor
    // makes the count negative.
    if (food.PropNum < 1) return;
    food.PropNum -= 1;
    if (proptype == ZTPropType::PropFood1) m_Hunger += 35;
    if (proptype == ZTPropType::PropFood2) m_Hunger += 25;
    // The surplus is lost: hunger 80 plus 35 ends at 100, and eating at 100 still uses up the
    // item.
    m_Hunger = std::min(m_Hunger, 100);
}

// --- inventory ----------------------------------------------------------------------------------

void ZTPlayer::PreInitProp() {
    // The hand starts with one and no pick-up is needed for it; all others start at zero.
    m_STProps = {
        {ZTPropType::PropHand, 1, "hand"},     {ZTPropType::PropClub, 0, "club"},
        {ZTPropType::PropSword, 0, "sword"},   {ZTPropType::PropBow, 0, "bow"},
        {ZTPropType::PropLadder, 0, "ladder"}, {ZTPropType::PropValve, 0, "valve"},
    };
    m_Propslist.clear();
    // Leaves the list empty at this point, because the only slot with a count is the hand and the
    // hand is never listed.
    UpdatePropsList();
    // Food slots follow the type numbers from ZT_FOOD_TYPE_FIRST, which is how PickUpOneProp and
    // EatFood find them.
    m_STPropFoods.assign(kFoodSlots, ZTSTProp{});
    m_STPropFoods[0] = {ZTPropType::PropFood1, 0, "apple"};
    m_STPropFoods[1] = {ZTPropType::PropFood2, 0, "carrot"};
}

void ZTPlayer::InitProp() {
    PreInitProp();
}

void ZTPlayer::UnInit() {
    m_STProps.clear();
    m_STPropFoods.clear();
    m_Propslist.clear();
}

void ZTPlayer::UpdatePropsList() {
    for (const ZTSTProp& slot : m_STProps) {
        // Entries are matched by icon name, so these names must differ between slots. A known item
        // is updated in its place and a new one goes to the end, which keeps the order of picking
        // up; an item used up and found again moves to the end.
        auto same = std::find_if(m_Propslist.begin(), m_Propslist.end(),
                                 [&](const ZTSTProp& p) { return p.PropIconName == slot.PropIconName; });
        if (slot.PropNum < 1) {
            if (same != m_Propslist.end()) m_Propslist.erase(same);
        } else if (same != m_Propslist.end()) {
            *same = slot;
        } else if (slot.PropIconName != "hand") {
            m_Propslist.push_back(slot);
        }
    }
}

// --- health, hunger, death --------------------------------------------------------------------

void ZTPlayer::UpdateHealthAndHunger() {
    // Tested before the step below, so health that this step brings to zero kills in the next
    // frame. A healing step in the same frame cannot undo a death found here.
    if (m_Blood <= 0) m_Lifestate = ZTLifeState::Died;
    if (m_TimeCount >= kHealthStep) {
        m_TimeCount = 0.0f;
        // A tenth of the hunger value comes back every 10 s, and at 50 or less 5 is taken away.
        // Hunger 100 gives +10, 51 gives +5, 50 gives 0, 40 gives -1 and 1 gives -5.
        m_Blood += m_Hunger * 10 / 100;
        if (m_Hunger <= 50) m_Blood -= 5;
        m_Blood = std::min(m_Blood, 100);
    }
    if (m_HungerTimeCount >= kHungerStep) {
        m_HungerTimeCount = 0.0f;
        // Never falls below 1: 6 becomes 1, and so does 5. From 100 it takes ten steps, or 250 s,
        // to reach 50, where healing stops.
        m_Hunger = m_Hunger < 6 ? 1 : m_Hunger - 5;
    }
}

void ZTPlayer::HandleDeath() {
    if (ZTSpwanProp::mInstance) ZTSpwanProp::mInstance->SpwanOneProp();
    if (mPlayerInfo) {
        // Written here because WirteToPlayerInfo never sets Dead. It writes Alive only in the Live
        // state, so this value stays in the record afterwards.
        mPlayerInfo->mStatus = ZTSurvivalStatus::Dead;
        mPlayerInfo->mWinOrLose = 1;
    }
    if (ZTRoundPanels::mInstance) ZTRoundPanels::mInstance->ZTGameOverEvent(2);
    if (cb::GameObject* dead = cb::GameObject::Find("SpawnPosition/PositionDead"))
        transform->SetPosition(dead->transform->position());
    // Leaving Died is what limits all of this to one frame; otherwise the prop, the panel and the
    // message would repeat in every frame.
    m_Lifestate = ZTLifeState::Null;
    PlayClip(RobberCopDieVoice);
    if (ZTRoundSession* session = Session())
        session->BroadcastMessageOnline((mPlayerInfo ? mPlayerInfo->mNickName : std::string()) +
                                        " was killed!");
}

// --- record -----------------------------------------------------------------------------------

ZTHandheldStatus ZTPlayer::getWeaponType() const {
    // Each missing link, from the manager object to the selected weapon, falls back to the bare
    // hand, so the record always names something.
    if (!goweaponmanager) return ZTHandheldStatus::Hand;
    const auto* manager = goweaponmanager->GetComponent<ZTWeaponManager>();
    if (!manager || !manager->SelectedWeapon) return ZTHandheldStatus::Hand;
    return ZTHandheldFromName(manager->SelectedWeapon->weaponName);
}

ZTActionStatus ZTPlayer::getActionStatus() const {
    const auto* movement = GetComponent<ZTJoyStickController>();
    if (!movement) return ZTActionStatus::Idle;
    const int n = static_cast<int>(movement->actionState);
    // The reverse of the mapping in ZTAvatarRole: 1 to 5 keep their number and 7 to 18 move down
    // by one to close the gap at 6. State 7 is sent as 6 and read back as 7.
    if (n >= 1 && n <= 5) return static_cast<ZTActionStatus>(n);
    if (n >= 7 && n <= 18) return static_cast<ZTActionStatus>(n - 1);
    return ZTActionStatus::Idle;  // beattack, idle and anything unknown
}

void ZTPlayer::WirteToPlayerInfo() {
    if (!mPlayerInfo) return;
    ZTPlayerInfo& info = *mPlayerInfo;
    info.mHp = m_Blood;
    info.mWeaponType = getWeaponType();
    if (m_Lifestate == ZTLifeState::Live) info.mStatus = ZTSurvivalStatus::Alive;
    info.mPosition = transform->position();
    info.mBodyRotation = transform->rotation();
    // Both teams become robbers here, so the escape trigger, which asks for that type, accepts
    // members of either.
    if (info.mTeam == ZTTeamType::Cop || info.mTeam == ZTTeamType::Robber)
        m_Playertype = ZTPlayerType::PlayerRobber;
    info.mActionStatus = getActionStatus();
    info.mThemeType = m_ThemeType;
}

// --- the arena clock ----------------------------------------------------------------------------

void ZTPlayer::UpdateArenaClock() {
    ZTRoundSession* session = Session();
    if (!session) return;
    const float R = session->mGameRoundTimeRest;
    // R counts down from M, so "30 s after the start" reads as R < M - 30.
    const float M = ZTRoundSession::ZT_MAX_GAME_ROUND_TIME;

    // The round clock starts only when a host is known, so the roof opens 30 s after that.
    if (!m_bPositionFree && R < M - kRoofOpensAfter) {
        if (cb::GameObject* roof = cb::GameObject::Find("StartRoof/Roof"))
            if (auto* box = roof->GetComponent<cb::BoxCollider>()) box->SetEnabled(false);
        m_bPositionFree = true;
    }
    // The room is closed once, 120 s into the round. The flag holds it to a single call, so
    // ResultSequence can open the room again without this step closing it.
    if (cb::Time::frameCount() % kRoomCheckFrames == 0 && !m_bRoomNotJoinAble && R < M - kRoomClosesAfter) {
        session->SetRoomJoinableStatus(false);
        m_bRoomNotJoinAble = true;
    }
    if (!m_bDeathMatchTimeCountStart) {
        // The early way in: at most one entry left in the live list and 600 s gone. The casts
        // compare whole seconds, so the step can come up to a second sooner than the exact values
        // would allow.
        if (session->GetTmpLivePlayerInfoList().size() <= 1 &&
            static_cast<long long>(R) <= static_cast<long long>(M - kLoneSurvivorDeathMatchAfter))
            m_bDeathMatchTimeCountStart = true;
        // The regular way in depends on the remaining time alone, however many players are left.
        if (R <= kDeathMatchAtRest) m_bDeathMatchTimeCountStart = true;
        if (m_bDeathMatchTimeCountStart) {
            // Only the host shows and announces the countdown, so the chat lines go out from one
            // device. The move itself is timed by each device through its own coroutine below.
            const bool host = mPlayerInfo && mPlayerInfo->mServerOrClient == ZTServerOrClient::Server;
            if (host && UIZTSceneDirector::mInstance)
                UIZTSceneDirector::mInstance->ArenaDeathMatchCounter(kDeathMatchCountdown);
            StartCoroutine(BattlePositionCountdown());
        }
    }
    if (!m_bPositionBattle) {
        // Runs in the first frame after BattlePositionCountdown clears the flag. The flag is set
        // again even with no battle position, so the move is not retried.
        if (ZTSpwan::mInstance)
            if (auto battle = ZTSpwan::mInstance->GetSpawnRobberBattlePosition())
                transform->SetPosition(*battle);
        m_bPositionBattle = true;
    }
}

cb::Task ZTPlayer::BattlePositionCountdown() {
    // Waits for the same 20 s as the announced countdown, so the move comes at about its end.
    co_await cb::Seconds(static_cast<float>(kDeathMatchCountdown));
    m_bPositionBattle = false;
}

void ZTPlayer::EndByTime() {
    ZTRoundSession* session = Session();
    // The loss is written shortly before the clock runs out, from under 6 s of rest on, and
    // repeated in each frame of the running round.
    if (!session || !mPlayerInfo || session->mGameRoundTimeRest >= kEndByTimeRest) return;
    // An escaped robber keeps the win the escape gave.
    if (mPlayerInfo->mConnnectStatus == ZTConnectStatus::EndGame && mPlayerInfo->mWinOrLose == 0) return;
    mPlayerInfo->mConnnectStatus = ZTConnectStatus::EndGame;
    mPlayerInfo->mWinOrLose = 1;
}

// --- spectator camera ---------------------------------------------------------------------------

namespace {

// m_CameraIndex modulo the number of live avatars, never negative.
std::size_t ObservedIndex(int cameraIndex, std::size_t count) {
    // Made signed first, because a negative index taken modulo an unsigned size would turn into a
    // huge number. With three avatars, 7 gives 1 and -1 gives 2. The count must not be zero, which
    // both callers make sure of.
    const auto n = static_cast<long long>(count);
    return static_cast<std::size_t>(((cameraIndex % n) + n) % n);
}

void FaceFollowCamera(const std::vector<cb::Ref<cb::GameObject>>& avatars, std::size_t k) {
    cb::GameObject* follow = ChildObject(avatars[k], "FollowCamera");
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        // The watched avatar is left out, since its own bar is hidden while the view sits on it.
        // The other bars turn towards its camera, or towards nothing if it has none.
        if (i == k) continue;
        if (cb::GameObject* bar = ChildObject(avatars[i], "BloodBar"))
            if (auto* blood = bar->GetComponent<ZTBloodBar>())
                blood->looktTarget = follow ? follow->transform : nullptr;
    }
}

}  // namespace

void ZTPlayer::ChangeObserverCamera() {
    ZTRoundSession* session = Session();
    if (!session) return;
    // Rebuilt on each call because avatars come and go; the same camera index can therefore land
    // on another avatar when the number changes.
    m_LivePlayerAvatarList.clear();
    for (cb::GameObject* avatar : session->GetTmpPlayerAvatarList())
        m_LivePlayerAvatarList.emplace_back(avatar);
    // With nobody to watch, the player's own cameras stay on, so there is still a picture.
    if (m_LivePlayerAvatarList.empty()) return;

    cb::GameObject* mainCamera = m_mainCamera ? m_mainCamera->gameObject : nullptr;
    ZTSetViewEnabled(mainCamera, false);
    // The weapon camera is a view of its own below the main one and has to be switched off
    // separately.
    ZTSetViewEnabled(ChildObject(mainCamera, "Weapon Camera"), false);
    const std::size_t k = ObservedIndex(m_CameraIndex, m_LivePlayerAvatarList.size());
    cb::GameObject* observed = m_LivePlayerAvatarList[k];
    // Only the chosen avatar is switched here. The others are brought in line by
    // RefreshObserverCamera while the local player is not alive.
    ZTSetViewEnabled(ChildObject(observed, "FollowCamera"), true);
    SetActiveIfAny(ChildObject(observed, "BloodBar/blood"), false);
    SetActiveIfAny(ChildObject(observed, "BloodBar/Name"), false);
    SetActiveIfAny(ChildObject(observed, "BloodBar/TeamLogo"), false);
    FaceFollowCamera(m_LivePlayerAvatarList, k);
    // A spectator has nothing to steer, so the controls make way for the change-view button.
    if (UIZTSceneDirector::mInstance) UIZTSceneDirector::mInstance->SetControlPanelActive(false);
}

void ZTPlayer::RefreshObserverCamera() {
    ZTRoundSession* session = Session();
    if (!session) return;
    m_LivePlayerAvatarList.clear();
    for (cb::GameObject* avatar : session->GetTmpPlayerAvatarList())
        m_LivePlayerAvatarList.emplace_back(avatar);
    if (m_LivePlayerAvatarList.empty()) return;

    cb::GameObject* mainCamera = m_mainCamera ? m_mainCamera->gameObject : nullptr;
    ZTSetViewEnabled(mainCamera, false);
    ZTSetViewEnabled(ChildObject(mainCamera, "Weapon Camera"), false);
    const std::size_t k = ObservedIndex(m_CameraIndex, m_LivePlayerAvatarList.size());
    // Unlike ChangeObserverCamera, this sets every avatar both ways: one that is no longer watched
    // loses the view and gets its health bar and name back. It also covers a shift of k after
    // somebody has left.
    for (std::size_t i = 0; i < m_LivePlayerAvatarList.size(); ++i) {
        cb::GameObject* avatar = m_LivePlayerAvatarList[i];
        const bool observed = i == k;
        ZTSetViewEnabled(ChildObject(avatar, "FollowCamera"), observed);
        SetActiveIfAny(ChildObject(avatar, "BloodBar/blood"), !observed);
        SetActiveIfAny(ChildObject(avatar, "BloodBar/Name"), !observed);
        if (observed) SetActiveIfAny(ChildObject(avatar, "BloodBar/TeamLogo"), false);
    }
    FaceFollowCamera(m_LivePlayerAvatarList, k);
}
