// TextureSizeFix: fits a picture's height to the screen's aspect.
#pragma once

#include "platform/engine/Behaviour.h"

class TextureSizeFix : public cb::Behaviour {
  public:
    void Start() override;
};
