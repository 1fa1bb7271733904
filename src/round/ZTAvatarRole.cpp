// The avatar role rules: follow the record while alive, then stop reading it.
#include "round/ZTAvatarRole.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "round/ZTMillorPlayerAnimationControl.h"
#include "round/ZTMillorPlayerWeaponSelect.h"
#include "round/ZTSceneEffects.h"

namespace {
// Share of the remaining distance covered per second of frame time: about 13 % per frame at 60
// frames per second, which smooths the 0.2 s record interval.
constexpr float kFollowRate = 8.0f;
}  // namespace

void ZTAvatarRole::Awake() {
    if (!PlayerInfo) PlayerInfo = GetComponent<ZTPlayerInfo>();
    if (!m_MillorPlayerAnimationCtrl)
        m_MillorPlayerAnimationCtrl = GetComponentInChildren<ZTMillorPlayerAnimationControl>(true);
    if (!m_MillorPlayerWeaponSelect)
        m_MillorPlayerWeaponSelect = GetComponentInChildren<ZTMillorPlayerWeaponSelect>(true);
    if (!audioEnemyDie)
        if (cb::Transform* t = transform->Find("Audio/EnemyDieAudio")) audioEnemyDie = t->gameObject;
}

void ZTAvatarRole::Update() {
    if (m_Lifestate == ZTLifeState::Live)
        readFromPlayerInfo();
    else
        WhileDead();
}

void ZTAvatarRole::readFromPlayerInfo() {
    if (!PlayerInfo) return;
    const ZTPlayerRecord& info = PlayerInfo->record();
    m_Blood = info.mHp;
    setWeaponType();
    if (info.mStatus == ZTSurvivalStatus::Dead) {
        m_Lifestate = ZTLifeState::Died;
        ZTPlaySound(audioEnemyDie);
    } else if (info.mStatus == ZTSurvivalStatus::Alive) {
        m_Lifestate = ZTLifeState::Live;
    }
    const float f = cb::Mathf::Clamp01(kFollowRate * cb::Time::deltaTime());
    const cb::Vector3 current = transform->position();
    transform->SetPosition(current + (info.mPosition - current) * f);
    transform->SetRotation(info.mBodyRotation);
    setActionStatus();
}

void ZTAvatarRole::setWeaponType() {
    if (!PlayerInfo || !m_MillorPlayerWeaponSelect) return;
    const std::string_view name = ZTHandheldName(PlayerInfo->mWeaponType);
    if (!name.empty()) m_MillorPlayerWeaponSelect->weaponSelectName.assign(name);
}

void ZTAvatarRole::setActionStatus() {
    if (!PlayerInfo || !m_MillorPlayerAnimationCtrl) return;
    const int status = static_cast<int>(PlayerInfo->mActionStatus);
    // Idle .. Onladder share their numbers with the action states; the gestures sit one higher
    // because state 6 (beattack) is never set from a record.
    if (status >= 0 && status <= static_cast<int>(ZTActionStatus::Onladder))
        m_MillorPlayerAnimationCtrl->actionState = static_cast<playerActionState>(status);
    else if (status >= static_cast<int>(ZTActionStatus::SitDown) &&
             status <= static_cast<int>(ZTActionStatus::WalkAttackComplete))
        m_MillorPlayerAnimationCtrl->actionState = static_cast<playerActionState>(status + 1);
}
