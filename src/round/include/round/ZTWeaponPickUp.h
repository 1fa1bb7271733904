// The local player's link between the inventory and the hand-held weapons, and the use button:
// knock a valve, mount a carried valve or ladder, or throw the held weapon out as a prop.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "round/ZTVocabulary.h"

namespace cb {
class GameObject;
class Transform;
struct RaycastHit;
}  // namespace cb
class ZTWeaponManager;
class ZTWeaponScript;

enum class PickUpStyle : int { Replace = 0, Add = 1 };

class ZTWeaponPickUp : public cb::Behaviour {
  public:
    // Collision layers of the use targets.
    static constexpr int kValveInWallLayer = 15;
    static constexpr int kValveBaseLayer = 16;
    static constexpr int kLadderSlotLayer = 17;
    static constexpr float kUseRange = 3.0f;
    // How far a thrown prop leaves the hand in front of a wall nearer than the throw point.
    static constexpr float kThrowClearance = 0.4f;

    PickUpStyle pickUpStyle = PickUpStyle::Add;
    float throwForce = 150.0f;
    cb::Ref<cb::Transform> spawnObject;
    std::vector<cb::Ref<ZTWeaponScript>> playerWeapons;
    cb::Ref<ZTWeaponManager> weapManager;
    bool swordFlag = false, bowFlag = false, clubFlag = false, ladderFlag = false, valveFlag = false;
    bool onceTime = false;
    bool pickWeaponFlag = false;
    std::string pickWeaponName;
    cb::Ref<ZTWeaponScript> newWeapon;
    cb::Ref<ZTWeaponScript> oldWeapon;
    std::string throwWeaponName;
    cb::Prefab sword, swordChristmas, bow, bowChristmas, club, clubChristmas, ladder, valve;
    std::string doorSound;

    void Awake() override;
    void Update() override;

    void EquipFromInventory();
    void Use();
    // Throws the held weapon named `s`; `hitSomething` picks the ladder's rotation.
    void Throw(const std::string& s, bool hitSomething);
    void UseUpWeapon(ZTPropType type);

  private:
    bool& FlagOf(ZTPropType type);
    ZTWeaponScript* PlayerWeapon(const std::string& name) const;
    std::string SelectedName() const;
    cb::Vector3 ScreenCentre() const;
    cb::Vector3 AimDirection() const;
    cb::Vector3 ThrowPoint() const;
    void CreateThrown(const cb::Prefab& prefab, const cb::Quaternion& rotation);

    cb::Ref<cb::Transform> mainCamera_;
    cb::Ref<cb::Transform> direction_;
};
