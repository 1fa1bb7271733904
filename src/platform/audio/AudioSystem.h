// AudioSystem: gives the audio backend the frame's real time, so that voices end on schedule.
#pragma once

#include "platform/engine/EngineSystem.h"

namespace cb {

class AudioSystem final : public EngineSystem {
  public:
    void OnFrameEnd() override;
};

}  // namespace cb
