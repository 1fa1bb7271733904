// UIWWTeamChangeLabel: empties the tip label of its own object a while (256 frames) after a tip was written
// into it.
#pragma once

#include "platform/engine/Behaviour.h"

class UIWWTeamChangeLabel : public cb::Behaviour {
  public:
    static constexpr int kFramesShown = 256;
    int frame = 0;
    void Start() override;
    void Update() override;
};
