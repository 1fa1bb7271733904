// The clock that reveals the chest boxes: 5 s after it is created, then every 6 s.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Task.h"

class ZTTimer : public cb::Behaviour {
  public:
    static constexpr float kFirstReveal = 5.0f;
    static constexpr float kRevealInterval = 6.0f;

    void Start() override { StartCoroutine(RevealLoop()); }
    // Reveals the next chest box.
    void GenChestBoxProp();

  private:
    cb::Task RevealLoop();
};
