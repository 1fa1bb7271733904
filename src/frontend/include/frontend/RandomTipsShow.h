// RandomTipsShow: a random loading tip on the label of its own object.
#pragma once

#include "platform/engine/Behaviour.h"

class RandomTipsShow : public cb::Behaviour {
  public:
    void Start() override;
};
