// PracticeRound: one person's round on one machine: the embedded relay, a room on it and practice robbers.
#pragma once

#include <string>

namespace cb {
class World;
}

struct PracticeRoundOptions {
    int robbers = 3;
    // A team battle with `robbers` practice soldiers instead of a round.
    bool team = false;
    float headStart = 0.0f;  // team battle: seconds of the battle clock already run
    // In a window the practice rules play the local player too.
    bool autoplay = false;
    bool headless = false;
    // Headless frames are paced to the wall clock, as the robbers' are; off when the caller paces.
    bool paceFrames = true;
    std::string room = "Practice";
    std::string scene = "ZTScene1_1";
    // host:port of the relay to play on; empty: one started inside this program.
    std::string relay;
    // The robbers' program; empty: `cellbreak-sim` beside this program or in the build tree.
    std::string simProgram;
};

// Starts the embedded relay, puts this client into a room on it, starts the robbers' processes and
// installs the system that polls the relay every frame and, whenever the round scene loads, adds
// the session objects the scene lacks and, headless, the local robber's play rules; in a window the
// touch controls drive the local player instead. The headless local robber prints its account as
// lines "[you] ...", and the program quits a moment after its result is shown. The robbers end with the
// program.
bool StartPracticeRound(cb::World& world, const PracticeRoundOptions& options, std::string* error);

// Starts the practice robbers' program with `robbers` robbers waiting in the worldwide room
// `options.room` on the relay at `address` ("host:port"), for a player who comes in through the
// menus (practice soldiers of a team battle in `options.scene` when `options.team`); a system of
// `world` ends them with the program.
bool StartWaitingRobbers(cb::World& world, const std::string& address, int robbers,
                         const PracticeRoundOptions& options, std::string* error);
