// The local player's weapon manager: which hand-held weapon is in hand, drawing and switching, and
// the inventory's selected mark.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "round/ZTWeaponScript.h"

// On the object tagged "WeaponManager" under "LookObject/Main Camera/Weapon Camera"; its children
// are the weapons, exactly one of them active.
class ZTWeaponManager : public cb::Behaviour {
  public:
    static ZTWeaponManager* mInstance;

    // Set on the template; grows and shrinks by pick-up and throw.
    std::vector<cb::Ref<ZTWeaponScript>> allWeapons;
    // Position of the selected weapon in `allWeapons`.
    int index = 0;
    // The weapon in hand, refreshed every frame from `allWeapons[index]`; null before the first one.
    cb::Ref<ZTWeaponScript> SelectedWeapon;
    // False only inside a switch.
    bool canSwitch = false;
    // Played on every draw.
    std::string takeInAudio;
    // The last requested icon.
    std::string iconName;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void TakeFirstWeapon(ZTWeaponScript* nextWeapon);
    void SwitchWeapons(ZTWeaponScript* currentWeapon, ZTWeaponScript* nextWeapon);
    // Position of `weapon` in `allWeapons`, or -1.
    int IndexOf(const ZTWeaponScript* weapon) const;

  private:
    void PlayTakeIn();
    void MarkInventory();
};
