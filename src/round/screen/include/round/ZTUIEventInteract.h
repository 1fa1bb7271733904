// Turns the front end's fire, jump, use and item buttons and the sprint event into the flags of
// `ZTInput` that the controls and weapons read and clear. It is the one way into those flags: the
// on-screen buttons raise the front end's events, and the desktop's "Fire1" (F, Left Ctrl) and "Use"
// (E) buttons are read here each frame and go through the same handlers, fire lock included.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class ZTUIEventInteract : public cb::Behaviour {
  public:
    // The shortest time between two fire flags; presses in between are dropped.
    static constexpr float kFireInterval = 0.38f;

    bool fireButtonCanPress = true;

    void OnEnable() override;
    void Update() override;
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
