// NetPlayerController: the networked soldier on the avatar of another team battle player: it turns
// the record the session hands it into position, body and aim rotation, animation, death and
// revival and the muzzle position, drives the avatar's weapon display by message, and reports hits
// on the avatar to its owner.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Message.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "teambattle/PlayerInfo.h"

namespace cb {
class GameObject;
}

class NetPlayerController : public cb::Behaviour {
  public:
    // Height added to the record's body position: the sender's body sits this far below its root.
    static constexpr float kLift = 0.233f;
    // Fraction of the way to the record's position covered per second on the relay.
    static constexpr float kEasePerSecond = 8.0f;
    static constexpr int kTagFrames = 16;

    // The avatar's body; the record's position and rotation describe this part.
    cb::Ref<cb::Transform> bodyTransform;
    // The part that aims up and down.
    cb::Ref<cb::Transform> gunTransform;
    cb::Quaternion baseRotation;
    cb::Ref<cb::Transform> AnimationObject;
    cb::Ref<cb::Transform> handAnimationObject;
    // The player's record; a default record until the manager hands over the slot's record.
    PlayerInfo pInfo;
    WeaponType mOldWeapon = WeaponType::Deagle;
    WeaponType mCurWeapon = WeaponType::Deagle;
    cb::Ref<cb::GameObject> goIsOnfireOnline;
    // Follows the record's muzzle position.
    cb::Ref<cb::Transform> synFirePoint;
    PlayerStatus mOldStatus = PlayerStatus::idle;
    PlayerStatus mCurStatus = PlayerStatus::idle;
    // The weapon display: the child "WeaponManager" unless set in the scene.
    cb::Ref<cb::GameObject> myWeaponManager;
    cb::Quaternion handDefaultRotation;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetMyInfo(const PlayerInfo& pI) { pInfo = pI; }
    void SetWeaponType(WeaponType wType) { mCurWeapon = wType; }
    void SetPlayerStatus(PlayerStatus status) { mCurStatus = status; }
    void SetPosition(const cb::Vector3& pos);
    void SetBodyRotation(const cb::Quaternion& rotate);
    void SetGunRotation(const cb::Quaternion& rotate);
    void UpdateMySelf();
    // A hit on this avatar: the damage goes to the avatar's owner as an addressed message.
    void OnDamaged(int damage);
    void onFire();
    void switchWeapon(WeaponType mWeaponTag);
    void SynLocalFirePointPos();

    // The weapon display's index of a gun (AWP 7, BallisticKnife 6, unknown values 0).
    static int WeaponIndex(WeaponType type);
    // "MP5KA4_STW25_Deagle_M87T" levels of a record, e.g. "1_1_3_2".
    static std::string GunLevelText(const PlayerInfo& info);

    static void Register();

  private:
    void SendToWeaponDisplay(const char* method, const cb::MessageArg& arg);
    void SendTagAndLevels();
    void PlayOn(const cb::Ref<cb::Transform>& holder, const char* clip);
    void StopOn(const cb::Ref<cb::Transform>& holder);
    void Die();
    void Revive();
    bool Online() const;
};
