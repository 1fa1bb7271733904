// Shows the first-person weapon models of the current map theme and hides the other theme's.
#pragma once

#include "platform/engine/Behaviour.h"

class ZTThemeWeaponSelect : public cb::Behaviour {
  public:
    void Start() override;
};
