// Gun: the visual effects of the rocket launcher and the grenade after a shot.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Task.h"

// Hides the launcher's rocket ("qiang_5_1") or the hand grenade ("qiang_6") after a shot and shows
// it again once reloaded, unless that was the last round.
class Gun : public cb::Behaviour {
  public:
    static constexpr float kRocketReload = 2.0f;
    static constexpr float kGrenadeReload = 0.5f;

    void RPGLanucherEffect(int i);
    void GrenadeEffect(int i);

    static void Register();

  private:
    cb::Task ShowLater(const char* model, float seconds);
};
