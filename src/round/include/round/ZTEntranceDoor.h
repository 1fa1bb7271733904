// The portal in the start room: walking into it takes the local player into the arena.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb {
class Collider;
}

// Sits on the portal's trigger ("startroom/Entrance"). The round controller keeps the portal out of
// reach until a host is known, so an enter can only happen once the round has a host.
class ZTEntranceDoor : public cb::Behaviour {
  public:
    // A collider tagged "Player" (only the local player carries that tag) tells the session.
    void OnTriggerEnter(cb::Collider* other) override;
};
