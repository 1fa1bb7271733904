// One hand-held weapon of the local player's first-person view.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

// Only the name the round rules read lives here so far; attack parameters, hit tests and the bow
// come with the hand-held weapons.
class ZTWeaponScript : public cb::Behaviour {
  public:
    // Set on the weapon template: "sword", "bow", "club", "hand", "ladder" or "valve". The link to
    // the inventory icons and the record's weapon field.
    std::string weaponName;
};
