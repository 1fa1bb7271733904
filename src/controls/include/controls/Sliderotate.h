// Turning the view by swiping on the right part of the screen: yaw on the body, pitch on "LookObject".
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

enum class RotationAxes : std::int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class Sliderotate : public cb::Behaviour {
  public:
    // Touches left of this share of the screen width belong to the joystick and the buttons.
    static constexpr float kSwipeAreaStart = 0.35f;
    // A look axis of the desktop mapping counts 20 pixels of drag as 1 unit.
    static constexpr float kPixelsPerAxisUnit = 20.0f;
    static constexpr float kDefaultSensitivity = 3.2f;

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 6.0f;
    float sensitivityY = 6.0f;
    float minimumY = -35.0f;
    float maximumY = 35.0f;
    // Yaw and pitch in degrees.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    // Previous and current screen position (pixels) of the first and the second swiping touch.
    float preX = 0.0f, curX = 0.0f, preY = 0.0f, curY = 0.0f;
    float preX1 = 0.0f, curX1 = 0.0f, preY1 = 0.0f, curY1 = 0.0f;
    // That touch moved this frame.
    bool isRotating = false;
    bool isRotating1 = false;
    // The object named "LookObject": the pitch pivot carrying the camera.
    cb::Ref<cb::Transform> cameratransform;

    void Start() override;
    void Update() override;

    // From the sensitivity slider, 0..1: both sensitivities become val x 6 + 1 and are stored.
    void OnSliderChange(float val);

  private:
    void ReadTouches();
    void TurnBySwipe();
    void TurnByMouseY();
};
