// The prison map's ambient sounds: wind, waves, insects and birds on a fixed frame rhythm.
#pragma once

#include <array>

#include "platform/engine/Behaviour.h"

namespace cb {
class AudioSource;
}

class ZTAudioManager : public cb::Behaviour {
  public:
    // The children holding the sound sources, in this order.
    static constexpr std::array<const char*, 8> kSourceNames = {
        "feng1", "feng2", "shuipao", "kunchong", "niaojiao1", "niaojiao2", "hailang1", "hailang2"};

    // Found when it starts; a missing child leaves its entry null (and silent).
    std::array<cb::AudioSource*, 8> sources{};

    void Start() override;
    void Update() override;

  private:
    void Play(int index);
};
