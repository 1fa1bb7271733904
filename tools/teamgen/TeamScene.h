// The team battle scenes: "FreeRun3".."FreeRun10" on the local peer link and "FreeRun3_1"..
// "FreeRun10_1" on the relay, over four arenas, and the soldiers that stand for the other players.
#pragma once

#include <string>

#include "scenekit/Json.h"
#include "scenekit/Node.h"

namespace teamgen {

using namespace scenekit;  // the shared scene-document builders

constexpr int kUiLayer = 5;
constexpr int kMenuLayer = 8;
constexpr int kStickLayer = 30;

struct TeamMap {
    int number = 3;      // 3..10
    bool relay = false;  // "_1": the worldwide relay; otherwise the local peer link
    std::string SceneName() const { return "FreeRun" + std::to_string(number) + (relay ? "_1" : ""); }
};

Json TeamScene(const TeamMap& map);
// "CopSoldier" or "RobberSoldier".
Json AvatarTemplate(bool cop);

// --- shared helpers (TeamUi.cpp) ---
// The battle screen: HUD, lobby, scoreboard and the battle's end.
Node BattleScreen(const TeamMap& map);
// The in-game menu layer with its camera and the fire button.
Node InGameMenu(const TeamMap& map, const Rgba& accent);

}  // namespace teamgen
