// Command-line options of the relay program, parsed into a server configuration.
#pragma once

#include <string>

#include "relay/RelayServer.h"

namespace cb::relay {

struct RelayOptions {
    RelayServerConfig config;
    bool help = false;  // --help: print the usage and exit 0
};

// The usage text, `program` being the program's name.
std::string RelayUsage(const std::string& program);

// False with `error` set on an unknown option, a missing or malformed value, or a value out of range.
bool ParseRelayOptions(int argc, const char* const* argv, RelayOptions& out, std::string& error);

}  // namespace cb::relay
