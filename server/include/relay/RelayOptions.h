// Command-line options of the relay program, parsed into a server configuration.
#pragma once

#include <string>
#include <vector>

#include "relay/RelayServer.h"

namespace cb::relay {

struct RelayOptions {
    RelayServerConfig config;
    bool help = false;        // --help: print the usage and exit 0
    int workers = -1;         // --workers: -1 means the cores available; 0 runs one loop with no front
    int workerPortBase = -1;  // -1: the port + 1; 0: free ports
    int drainSeconds = 60;
    std::string limitsFile;          // read at start and on SIGHUP
    std::string admin;               // "address:port" of the status page and metrics; empty: none
    std::string logFormat = "text";  // or "json"
    std::string redis;               // "host:port" of the cluster's Redis; empty: alone
    std::string clusterRegion = "default";
    std::string clusterBuild;  // empty: this program's version
    std::string publicHost;
    int clusterTtlSeconds = 5;
    // Set only in a worker started by the front.
    int workerFd = -1;
    int workerIndex = 0;
    // The arguments as given, without the options a worker must not inherit.
    std::vector<std::string> workerArgs;
};

// The usage text, `program` being the program's name.
std::string RelayUsage(const std::string& program);

// False with `error` set on an unknown option, a missing or malformed value, or a value out of range.
bool ParseRelayOptions(int argc, const char* const* argv, RelayOptions& out, std::string& error);

// Reads a limits file: one "option value" per line (the limit options without "--", such as
// "calls-per-second 30"), "#" starts a comment. False with `error` set on anything else; `config` is then
// unchanged.
bool ReadLimitsFile(const std::string& path, RelayServerConfig& config, std::string& error);

}  // namespace cb::relay
