// RoundClient: one headless game client that joins a relay room and plays a round as a practice robber.
#pragma once

#include "SimOptions.h"

// Registers every component type a round scene names. Safe to call more than once.
void RegisterRoundSceneTypes();

// Runs robber `options.clientIndex` to the end of its round: 0 when its result was shown, 1 on a
// failure (no relay, no room, no scene, connection lost), 3 when the time limit ran out first.
int RunPracticeRobber(const SimOptions& options);
