// Game: the free-run battle controller; so far its live instance and the battle mode.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Behaviour.h"

// One sits in every free-run scene. The soldier reads the mode to tell a networked team battle
// (LocalOnline) from the bot battles. Bot spawning, pause, restart, chat and the kill records come
// with the bot battle itself.
class Game : public cb::Behaviour {
  public:
    enum class Mode : std::int32_t { Kill = 0, Team = 1, LocalOnline = 2, SinglePlayer = 3, WVT = 4 };

    static Game* mInstance;

    Mode gameMode = Mode::Kill;

    ~Game() override;

    // Registers the instance and takes the mode from the loaded scene's name.
    void Awake() override;

    // "FreeRun" Kill, "FreeRun2" Team, "FreeRun3".."FreeRun10" and "FreeRun3_1".."FreeRun10_1"
    // LocalOnline; any other name keeps `current`.
    static Mode ModeForScene(std::string_view sceneName, Mode current);

    static void Register();
};
