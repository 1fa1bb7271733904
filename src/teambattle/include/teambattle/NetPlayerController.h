// NetPlayerController: the networked soldier on an avatar of another team battle player; so far the
// record the session hands it every frame.
#pragma once

#include "platform/engine/Behaviour.h"
#include "teambattle/PlayerInfo.h"

// The session manager creates the avatar from the team's template and copies the slot's record into
// `pInfo` every frame. Placing, turning, animating the avatar from it and reporting hits on it to
// its owner come with the rest of the networked soldier.
class NetPlayerController : public cb::Behaviour {
  public:
    // The player's record; a default record until the manager hands over the slot's record.
    PlayerInfo pInfo;

    static void Register();
};
