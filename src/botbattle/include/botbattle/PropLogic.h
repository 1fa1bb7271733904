// PropLogic: drops an ammunition pick-up at one of the four "PropBullet" places every 15 s.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

class PropLogic : public cb::Behaviour {
  public:
    static constexpr float kDropEverySeconds = 15.0f;
    static constexpr float kPickupLifeSeconds = 30.0f;

    cb::Prefab goPropBullet;
    float mOldTime = 0.0f;  // game time of the last drop
    float mCurTime = 0.0f;  // game time now

    void Update() override;
    // Drops one pick-up now at a random place; false when the place or the template is missing.
    bool Drop();

    static void Register();
};

// The ammunition pick-up: the soldier who walks into it gets a full magazine and reserve once; then
// it is gone.
class BulletProp : public cb::Behaviour {
  public:
    bool taken = false;

    void OnTriggerEnter(cb::Collider* other) override;
    // Refills the soldier's gun; false when it was taken already or there is no gun.
    bool GiveTo(cb::GameObject* soldier);

    static void Register();
};
