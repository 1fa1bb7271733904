// One machine's relay past one core: a lobby front and worker processes, each an event loop with its
// own ENet host, port and rooms. The front lists every worker's rooms and redirects creates and joins to
// the worker that holds (or will hold) the room; a room never spans workers, and a worker that dies
// takes only its own rooms with it (it is started again).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "relay/RelayServer.h"

namespace cb::relay {

// What the front knows of one worker, for the status page and the metrics.
struct WorkerInfo {
    int index = 0;  // 1..N
    int pid = 0;    // 0 while not running
    std::uint16_t port = 0;
    bool ready = false;
    int restarts = 0;
    RelayServerStats stats;  // as the worker last reported (about once a second)
};

// Signals of the program, read by the loops.
struct RelaySignals {
    std::atomic<bool> stop{false};    // end now: everyone is told the server shut down
    std::atomic<bool> drain{false};   // no new rooms; end when the rooms have or the deadline passes
    std::atomic<bool> reload{false};  // apply `reloadLimits` (then cleared)
};

struct ShardOptions {
    int workers = 1;
    // Worker i listens on workerPortBase + i - 1; 0 lets each worker pick a free port.
    int workerPortBase = 0;
    std::string program;                  // the executable started as a worker (normally this one)
    std::vector<std::string> workerArgs;  // options given to every worker (the limits)
    int drainSeconds = 60;
    // A cluster through Redis ("host:port"); empty: this node runs alone.
    std::string redisAddress;
    std::string clusterRegion = "default";  // nodes meet only within one cluster region
    std::string build;                      // and one build of the relay
    std::string publicHost;                 // where other nodes send clients to this node's workers
    int clusterTtlSeconds = 5;
    // Reads the limits again on a reload; false keeps the old ones.
    std::function<bool(RelayServerConfig&)> reloadLimits;
    // Called about once a second on the front's thread with the workers' figures (the admin endpoint).
    std::function<void(const std::vector<WorkerInfo>&, const RelayServerStats& front)> report;
};

// Runs the front on config's port until stopped or drained; answers the exit code.
int RunFront(RelayServerConfig config, const ShardOptions& options, RelaySignals& signals);

// Runs one worker whose link to the front is `linkFd`; answers the exit code.
int RunWorker(RelayServerConfig config, int linkFd, int index, RelaySignals& signals);

// Runs a single relay loop (no front, no workers), with draining and reloading.
int RunSingle(RelayServerConfig config, const ShardOptions& options, RelaySignals& signals);

}  // namespace cb::relay
