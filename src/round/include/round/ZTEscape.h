// An escape point of the prison: a robber who walks into it wins the round.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb {
class Collider;
}

// Sits on each escape trigger. The win only marks the local record; the round goes on for this
// player until every other player also has a result, which the session decides.
class ZTEscape : public cb::Behaviour {
  public:
    void OnTriggerEnter(cb::Collider* other) override;
};
