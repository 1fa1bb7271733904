// Turns the front end's fire, jump, use and item buttons and the sprint event into the flags of
// `ZTInput` that the controls and weapons read and clear.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class ZTUIEventInteract : public cb::Behaviour {
  public:
    // The shortest time between two fire flags; presses in between are dropped.
    static constexpr float kFireInterval = 0.38f;

    bool fireButtonCanPress = true;

    void OnEnable() override;
    void OnDisable() override;

    void OnFire();
    void OnJump();
    void OnRightTap();
    void OnProp(std::string iconName);
    void OnRun();
    // Lets the fire button through again (invoked kFireInterval after a fire).
    void ResetFireButton() { fireButtonCanPress = true; }
};

// Scene names and messages of the round screen's link components; call once at start, after
// RegisterRoundComponents.
void RegisterRoundScreenComponents();
