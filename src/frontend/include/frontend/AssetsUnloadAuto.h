// AssetsUnloadAuto: releases memory on request: every asset nothing uses, then every loaded sound clip.
#pragma once

#include "platform/engine/Behaviour.h"

class AssetsUnloadAuto : public cb::Behaviour {
  public:
    static void UnloadAssetsMyself();
};
