// UIEventListenerDemo: logs the game-wide events it hears (pause, menu, play, restart, resume, mode select).
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

class UIEventListenerDemo : public cb::Behaviour {
  public:
    void Start() override;
    void OnDisable() override;

    void OnGamePaused();
    void OnGameMenu();
    void OnGamePlay();
    void OnGameRestart();
    void OnGameResume();
    void OnModSelect(int mode);

  private:
    bool subscribed_ = false;
    std::uint64_t modSub_ = 0;
};
