// The local player's weapon manager: which hand-held weapon is the one in hand.
#pragma once

#include "controls/ZTWeaponScript.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

// Only the selection the round rules read lives here so far; switching, drawing and the inventory
// link come with the hand-held weapons.
class ZTWeaponManager : public cb::Behaviour {
  public:
    // The weapon in hand, refreshed every frame from the weapon list; null before the first one.
    cb::Ref<ZTWeaponScript> SelectedWeapon;
};
