// ButtonScaleFix: keeps a button's proportions under a stretched grandparent.
#pragma once

#include "platform/engine/Behaviour.h"

class ButtonScaleFix : public cb::Behaviour {
  public:
    void Update() override;
};
