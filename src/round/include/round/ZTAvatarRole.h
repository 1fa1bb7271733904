// What the two avatar role components share: reading the avatar's record every frame and passing
// position, rotation, weapon and action on to the avatar's body and display components.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTVocabulary.h"

class ZTMillorPlayerAnimationControl;
class ZTMillorPlayerWeaponSelect;

class ZTAvatarRole : public cb::Behaviour {
  public:
    // The object of the avatar's child "Audio/EnemyDieAudio", whose sound source plays on death.
    cb::Ref<cb::GameObject> audioEnemyDie;
    // 100 when created; the record's health afterwards.
    int m_Blood = 100;
    // Live when created; Died once the record reports Dead, for good.
    ZTLifeState m_Lifestate = ZTLifeState::Live;
    // The avatar's own record, filled by the session manager every frame.
    cb::Ref<ZTPlayerInfo> PlayerInfo;
    cb::Ref<ZTMillorPlayerAnimationControl> m_MillorPlayerAnimationCtrl;
    cb::Ref<ZTMillorPlayerWeaponSelect> m_MillorPlayerWeaponSelect;

    void Awake() override;
    void Update() override;

    // The per-frame steps while Live: health, weapon, survival, position, rotation, action.
    void readFromPlayerInfo();
    void setWeaponType();
    void setActionStatus();

  protected:
    // What a dead avatar does every frame once its record is no longer read.
    virtual void WhileDead() {}
};
