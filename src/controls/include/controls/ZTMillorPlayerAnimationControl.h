// The animation component of a remote player's avatar.
#pragma once

#include "controls/playerActionState.h"
#include "platform/engine/Behaviour.h"

// Only the input the role components write lives here so far; the body and hand animations come
// with the avatar display.
class ZTMillorPlayerAnimationControl : public cb::Behaviour {
  public:
    // Written every frame by `ZTRobber`/`ZTCop` from the record's action.
    playerActionState actionState = playerActionState::idle;
};
