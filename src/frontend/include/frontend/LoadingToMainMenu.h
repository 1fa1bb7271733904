// LoadingToMainMenu: the short transit scene on the way back to the main menu.
#pragma once

#include "platform/engine/Behaviour.h"

class LoadingToMainMenu : public cb::Behaviour {
  public:
    static constexpr float kSecondsShown = 2.0f;

    float timeCount = 0.0f;  // seconds since the scene started
    int count = 0;           // frames since the scene started

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool loading_ = false;
};
