// TeamClient: one headless game client that plays a team battle as a practice soldier, over the
// relay or the local peer link on loopback.
#pragma once

#include "SimOptions.h"

// Registers every component type a team battle scene names. Safe to call more than once.
void RegisterTeamSceneTypes();

// The local peer link on loopback for the soldier or client `index` of a practice battle: it
// listens for beacons on basePort + index and announces to every other port of basePort ..
// basePort + soldiers (the last one is a person's client).
void UseLoopbackTeamLink(int basePort, int index, int soldiers);

// Runs soldier `options.clientIndex` to the end of its battle: 0 when it saw the result (or left
// as told), 1 on a failure (no relay, no room, no scene, connection lost), 3 when the time limit
// ran out first.
int RunPracticeSoldier(const SimOptions& options);
