// PropsRotation and CameraRotation: spin their object about its own vertical axis.
#pragma once

#include "platform/engine/Behaviour.h"

// A pick-up turning on the spot so it catches the eye.
class PropsRotation : public cb::Behaviour {
  public:
    float rotateSpeed = 190.0f;  // degrees per second
    void Update() override;
    static void Register();
};

// A slow turn for a camera or a marker.
class CameraRotation : public cb::Behaviour {
  public:
    float rotateSpeed = 2.0f;  // degrees per second
    void Update() override;
    static void Register();
};
