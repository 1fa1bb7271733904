// MenuRandomSoundEffect: one of three menu sounds now and then, on the object's own sound source.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

class MenuRandomSoundEffect : public cb::Behaviour {
  public:
    // Clip names set in the scene; a missing entry stays silent.
    std::vector<std::string> mSoundEffects;
    int played = 0;  // sounds started, for dumps

    void Update() override;
};
