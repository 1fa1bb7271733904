// The four-bar crosshair of the prison round, its gap widening on presses and easing back.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class GameObject;
}  // namespace cb

class ZTWeaponManager;
class ZTWeaponScript;

class ZTCrossHair : public cb::Behaviour {
  public:
    // Sprite name of the bars in the main atlas ("White" when the scene sets none).
    std::string crosshairTexture = "White";
    float length = 10.0f;  // bar size, pixels
    float width = 2.0f;
    bool dynamicCrosshair = true;
    float crosshairResponce = 50.0f;
    float defaultDistance = 20.0f;
    float smooth = 0.3f;
    bool crosshair = true;
    // Current gap from the screen centre to each bar, pixels.
    float distance = 20.0f;
    float currentDistance = 50.0f;
    cb::Ref<ZTWeaponManager> weaponManager;
    cb::Ref<ZTWeaponScript> weaponScript;
    // A panel over the screen's centre (the round's lobby): while it is up no bars are drawn on it.
    cb::Ref<cb::GameObject> hiddenUnder;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    // One frame of the gap rules; `pressed` is a touch or the primary button going down this frame.
    void UpdateGap(bool pressed, float dt);

  private:
    void EaseTo(float target, float dt);
};
