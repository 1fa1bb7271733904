// RoundControls: in a window, the local player's touch controls completed whenever a round scene
// loads, however it was reached (the menus or a practice round), so a person can play it.
#pragma once

#include <string>

#include "platform/engine/EngineSystem.h"

namespace cb::client {

class WindowRoundControls final : public EngineSystem {
  public:
    void OnSceneLoaded(const std::string& sceneName) override;
};

}  // namespace cb::client
