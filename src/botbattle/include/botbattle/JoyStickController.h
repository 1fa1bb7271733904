// JoyStickController: the free-run soldier's walking by the on-screen stick and its fire-button
// presses.
#pragma once

#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cb {
class AudioSource;
class Camera;
class CharacterController;
}  // namespace cb

// Sits on "ExampleCharacter" beside `PlayerLogic`. A fire press keeps the fire status for 0.235 s
// so that walking does not overwrite it between shots.
class JoyStickController : public cb::Behaviour {
  public:
    static constexpr float kFireHold = 0.235f;
    static constexpr float kFireButtonReach = 18.0f;

    float moveSpeed = 7.0f;
    cb::Ref<cb::CharacterController> capsule;
    // The camera of the in-game menu layer, through which touches are cast at the fire button.
    cb::Ref<cb::Camera> cam;
    float fireStatusHoldTimeCount = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartFireStatusDelayHolding();
    void CutDownFireStatusDelayTimeCount(float timeTicket);

    // The path of the menu camera for a free-run scene name; empty for other scenes.
    static std::string_view MenuCameraPath(std::string_view sceneName);
    // One frame's displacement for stick axes (x, y) and a world direction of (x, 0, y).
    static cb::Vector3 StickDisplacement(cb::Vector3 worldDirection, float x, float y, float speed, float dt);

    static void Register();

  private:
    bool FireButtonTouched() const;
    cb::Ref<cb::AudioSource> foot_;
};
