// RamdonInterstisials: offers an interstitial whenever its object becomes enabled (a menu opening).
#pragma once

#include "platform/engine/Behaviour.h"

class RamdonInterstisials : public cb::Behaviour {
  public:
    static constexpr unsigned kMainMenuRate = 20;
    static constexpr unsigned kOtherSceneRate = 50;

    void OnEnable() override;
    static void Register();
};
