// The health bar, name and badge floating over a remote player's avatar (its child "BloodBar").
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

// Only the facing target the spectator camera sets lives here so far; the fill, the name text and
// the badge come with the avatar display.
class ZTBloodBar : public cb::Behaviour {
  public:
    // The transform the bar turns to face; when none is known the bar faces the object tagged
    // "LookObject".
    cb::Ref<cb::Transform> looktTarget;
};
