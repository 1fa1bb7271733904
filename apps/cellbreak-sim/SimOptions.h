// The command line of the practice robbers program.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    std::string relay;       // "host:port" of the relay
    std::string room;        // the relay room to join (created when missing)
    int robbers = 0;         // how many robber processes to start
    int fighters = 0;        // the first robbers that chase and hit the others
    bool escapes = true;     // wanderers now and then head for an escape point
    bool errands = true;     // robbers knock valves, loot chest boxes and weapons, mount valves, hit back
    float timeScale = 1.0f;  // game seconds per wall-clock second, the same for every robber
    int roundMinutes = 0;    // 0: the stored round length; else stored before the round starts
    std::string scene = "ZTScene1_1";
    std::string dataDir;        // settings of robber i go to DIR/robber-i; empty: in memory only
    std::string assetsDir;      // empty: the built-in asset root
    float maxSeconds = 600.0f;  // wall-clock limit of one robber's run
    int seed = 0;               // 0: random
    // "team": practice soldiers of a team battle instead of robbers (see PracticeSoldier.h).
    bool team = false;
    float headStart = 0.0f;   // seconds of the ten-minute battle clock taken as already run
    float leaveAfter = 0.0f;  // > 0: the last soldier leaves the battle this many game seconds in
    bool help = false;
    int clientIndex = -1;  // set for a robber process started by the program itself
    // > 0: a local Wi-Fi round over the peer link on loopback instead of the relay: robber i finds
    // the others on discovery port localPort + i.
    int localPort = 0;
};

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error);
// The arguments that start robber `index` with the same settings.
std::vector<std::string> RobberArguments(const SimOptions& options, int index);
std::string SimUsage();
