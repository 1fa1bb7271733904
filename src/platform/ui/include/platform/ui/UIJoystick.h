// UIJoystick: the on-screen virtual joystick: two axes in -1..1 from a finger dragged away from
// the stick's centre.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

// On a widget object with a collider (the touch zone); the centre is the object's position. A
// finger that goes down in the zone holds the stick until it lifts; its offset from the centre,
// limited to `radius`, over `radius`, gives the axes. Without a finger, the engine's input axes
// (the keys on a desktop) drive the stick when `useKeyboardAxes` is set.
class UIJoystick : public Behaviour, public UIEventReceiver {
  public:
    float radius = 80.0f;   // virtual units
    float deadZone = 0.1f;  // share of the radius that still reads as 0
    Ref<GameObject> thumb;  // moved with the finger, back to the centre when released
    bool useKeyboardAxes = true;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    // The stick's position: each axis in -1..1, length at most 1. Computed from this frame's
    // touches whenever asked, so readers see the same value whatever their update order.
    Vector2 position() const;
    float xAxis() const { return position().x; }
    float yAxis() const { return position().y; }
    bool held() const { return finger_ >= 0; }

    void Awake() override;
    void OnPress(bool pressed) override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Register();

  private:
    Vector2 FingerOffset() const;  // local units from the centre, limited to the radius
    int finger_ = -1;
};

}  // namespace cb
