// The command line of the game client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cb::client {

struct ClientOptions {
    bool headless = false;
    bool help = false;
    std::string scene;         // empty: the default first scene
    std::int64_t frames = -1;  // -1: no limit
    std::string dataDir;       // empty: the user's data directory
    std::optional<std::uint32_t> seed;
    std::string scriptFile;
    std::string assetsDir;      // empty: the built-in asset root
    std::string relay;          // relay addresses (RelayChoice.h); empty: the stored setting
    std::string room;           // a worldwide room to join (or create) before the first scene
    float step = 1.0f / 60.0f;  // fixed frame step in seconds
    bool realtime = false;      // step by the wall clock instead
    std::string screenshot;     // windowed: a PNG of the last frame (with --frames)
    bool autoplay = false;      // in a window too, the practice rules play the local robber or soldier
    int practiceRobbers = 0;    // > 0: a practice round with that many robbers on the embedded relay
    std::string adsSite;        // base address of the house-ads site; empty: CELLBREAK_ADS_SITE or none
    int lobbyRobbers = 0;       // > 0: that many robbers wait in a worldwide room for the player
    int lobbySoldiers = 0;      // > 0: that many practice soldiers wait in a worldwide team room
    int practiceSoldiers = 0;   // > 0: a practice team battle with that many soldiers
    float headStart = 0.0f;     // practice soldiers: seconds of the battle clock already run
};

// Parses argv (without the program name). On a bad option answers nothing and sets *error.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string* error);

// The usage text for --help and for bad options.
std::string ClientUsage();

}  // namespace cb::client
