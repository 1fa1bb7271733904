// AnimationSystem: advances every enabled animation player of the world once per frame, after Update.
#pragma once

#include <vector>

#include "platform/engine/EngineSystem.h"

namespace cb {

class Animation;

class AnimationSystem final : public EngineSystem {
  public:
    void OnAfterUpdate() override;

    // The enabled players of every world; each frame steps those of the world being stepped.
    static void Add(Animation* animation);
    static void Remove(Animation* animation);

  private:
    static std::vector<Animation*>& live();
};

}  // namespace cb
