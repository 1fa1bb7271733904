// UIMoreGameDirector: the more-games scene's director, its live instance while the scene lives.
#pragma once

#include "platform/engine/Behaviour.h"

class UIMoreGameDirector : public cb::Behaviour {
  public:
    static UIMoreGameDirector* mInstance;
    ~UIMoreGameDirector() override;
    void Awake() override;
};
