// UIStoreFingerEvent: turns the store's preview model about its vertical axis as a finger drags.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class UIStoreFingerEvent : public cb::Behaviour {
  public:
    // Degrees of yaw per pixel of horizontal drag; a drag to the right turns the model back.
    static constexpr float kDegreesPerPixel = -0.5f;

    cb::Vector2 prePos;

    void OnEnable() override;
    void OnDisable() override;

    void OnDragBegin(int finger, cb::Vector2 position, cb::Vector2 start);
    void OnDragMove(int finger, cb::Vector2 position, cb::Vector2 delta);

    static void Register();
};
