// IphoneXUIAdaptCenterNode: rescales a centred node on a screen exactly 2436 pixels wide.
#pragma once

#include "platform/engine/Behaviour.h"

class IphoneXUIAdaptCenterNode : public cb::Behaviour {
  public:
    float scaleSizeX = 1.0f;
    float scaleSizeY = 1.0f;
    void Start() override;
};
