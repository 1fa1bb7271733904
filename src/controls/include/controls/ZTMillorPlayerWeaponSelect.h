// The weapon display of a remote player's avatar.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

// Only the input the role components write lives here so far; showing the matching model comes
// with the avatar display.
class ZTMillorPlayerWeaponSelect : public cb::Behaviour {
  public:
    // Written every frame by `ZTRobber`/`ZTCop` from the record: "hand" .. "valve"; empty at first.
    std::string weaponSelectName;
};
