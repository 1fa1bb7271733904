// The local player's movement controller: its current action is what the record carries to others.
#pragma once

#include "controls/playerActionState.h"
#include "platform/engine/Behaviour.h"

// Only the state the round rules read lives here so far; walking, jumping, ladders, sprint and the
// gesture commands that set `actionState` come with the touch controls.
class ZTJoyStickController : public cb::Behaviour {
  public:
    // The current action; read every frame by `ZTPlayer.getActionStatus`.
    playerActionState actionState = playerActionState::idle;
};
