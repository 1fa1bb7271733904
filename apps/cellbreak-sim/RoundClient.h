// RoundClient: one headless game client that joins a relay room and plays a round as a practice robber.
#pragma once

#include <functional>
#include <string>

#include "SimOptions.h"

namespace cb {
class RelayClient;
}

// Registers every component type a round scene names. Safe to call more than once.
void RegisterRoundSceneTypes();

// Runs robber `options.clientIndex` to the end of its round: 0 when its result was shown, 1 on a
// failure (no relay, no room, no scene, connection lost), 3 when the time limit ran out first.
int RunPracticeRobber(const SimOptions& options);

// Connects to the relay of `options` and joins its room, creating it when it is missing (several
// clients start at once) with the map `options.scene`; the room's round time becomes the stored
// one. False, told through `say`, when the relay or the room cannot be had.
bool JoinRelayRoom(cb::RelayClient& client, const SimOptions& options,
                   const std::function<void(const std::string&)>& say);
