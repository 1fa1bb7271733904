// MiniMap: a camera that follows the soldier from behind and above, drawn in a corner of the screen.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class Transform;
}

// The camera itself (its rectangle, layers and clearing) is the scene's; this only moves it.
class MiniMap : public cb::Behaviour {
  public:
    static constexpr const char* kNoTargetWarning = "We do not have a target for the camera";

    cb::Ref<cb::Transform> target;
    float walkDistance = 4.0f;
    float height = 1.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float _x = 0.0f;
    float _y = 0.0f;
    // The desktop test orbit (look axes turn the camera round the target); the game never sets it.
    bool manualOrbit = false;

    void Start() override;
    void LateUpdate() override;

    static void Register();

  private:
    void Follow(const cb::Transform& followed);
    void Orbit(const cb::Transform& followed);
    bool started_ = false;
};
