// cellbreak-relay: the room-based relay server as its own program: one loop, or a lobby front with a
// worker process per core; an optional admin endpoint; draining on SIGTERM and reloading on SIGHUP.
#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "relay/AdminEndpoint.h"
#include "relay/RelayOptions.h"
#include "relay/ShardedRelay.h"

namespace {

// At namespace scope because a signal handler receives only the signal number; the handler just
// sets atomic flags here, and the running loop does the actual work.
cb::relay::RelaySignals gSignals;
bool gWorker = false;

// In a worker SIGTERM stops at once, since only a process without a worker link drains first.
// SIGINT skips draining everywhere.
void OnSignal(int signal) {
    if (signal == SIGHUP) {
        gSignals.reload = true;
    } else if (signal == SIGTERM && !gWorker && !gSignals.drain.load()) {
        gSignals.drain = true;  // a second SIGTERM stops at once
    } else {
        gSignals.stop = true;
    }
}

// UTC to the second; the 20 characters and the terminator fit the 32-byte buffer.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One line per event; in JSON the first word of the line is its event.
std::function<void(const std::string&)> MakeLog(bool json, int worker) {
    return [json, worker](const std::string& line) {
        // Without a space, find gives npos and the whole line is the event.
        const std::string event = line.substr(0, line.find(' '));
        std::string out;
        if (json) {
            out = "{\"time\":\"" + TimeStamp() + "\",\"pid\":" + std::to_string(::getpid()) +
                  ",\"worker\":" + std::to_string(worker) + ",\"event\":" + JsonText(event) +
                  ",\"line\":" + JsonText(line) + "}";
        } else {
            out = TimeStamp() + (worker ? " worker " + std::to_string(worker) + " " : " ") + line;
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
        // Flushed per line, as stdout into a pipe or file is otherwise held back until its buffer
        // fills.
        std::fflush(stdout);
    };
}

// Counts the cores in this process's affinity mask, so a process pinned to 2 of 16 cores gets 2.
// Falls back to 1 when the mask cannot be read.
int CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "cellbreak-relay";
    cb::relay::RelayOptions options;
    std::string error;
    // The limits file is read into the already parsed config, so its values replace those from the
    // command line.
    if (!cb::relay::ParseRelayOptions(argc, argv, options, error) ||
        (!options.limitsFile.empty() &&
         !cb::relay::ReadLimitsFile(options.limitsFile, options.config, error))) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                     cb::relay::RelayUsage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", cb::relay::RelayUsage(program).c_str());
        return 0;
    }
    // Must be set before the handlers are installed, because OnSignal chooses between draining and
    // stopping by it.
    gWorker = options.workerFd >= 0;
    // Zeroed flags leave SA_RESTART off, so a blocking call that a signal interrupts can return
    // with EINTR and let its loop look at the flags.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);

    options.config.log = MakeLog(options.logFormat == "json", options.workerIndex);
    if (gWorker) return cb::relay::RunWorker(options.config, options.workerFd, options.workerIndex, gSignals);

    cb::relay::ShardOptions shard;
    shard.workers = options.workers < 0 ? CoresAvailable() : options.workers;
    // With port 5055 and no base given, worker 1 gets 5056 and worker 3 gets 5058. Port 0 gives
    // base 0, so the workers pick free ports too.
    shard.workerPortBase = options.workerPortBase >= 0 ? options.workerPortBase
                           : options.config.port       ? options.config.port + 1
                                                       : 0;
    // Names the running executable whatever argv[0] or the working directory is.
    shard.program = "/proc/self/exe";
    shard.workerArgs = options.workerArgs;
    shard.drainSeconds = options.drainSeconds;
    shard.redisAddress = options.redis;
    shard.clusterRegion = options.clusterRegion;
    shard.build = options.clusterBuild.empty() ? CELLBREAK_RELAY_BUILD : options.clusterBuild;
    shard.publicHost = options.publicHost.empty() ? options.config.bindAddress : options.publicHost;
    shard.clusterTtlSeconds = options.clusterTtlSeconds;
    if (!shard.redisAddress.empty() && shard.workers == 0) {
        std::fprintf(stderr, "%s: --redis needs a front (--workers 1 or more)\n", program.c_str());
        return 2;
    }
    // Tested after the fallback to the bind address above: the wildcard address is nothing another
    // node could send a client to.
    if (!shard.redisAddress.empty() && shard.publicHost == "0.0.0.0") {
        std::fprintf(stderr, "%s: --redis with --bind 0.0.0.0 needs --public-host\n", program.c_str());
        return 2;
    }
    const std::string limitsFile = options.limitsFile;
    const auto log = options.config.log;
    // A false return keeps the limits in force, and a file that fails to parse leaves `config`
    // untouched.
    shard.reloadLimits = [limitsFile, log](cb::relay::RelayServerConfig& config) {
        std::string why;
        if (limitsFile.empty()) {
            log("reload: no limits file");
            return false;
        }
        if (!cb::relay::ReadLimitsFile(limitsFile, config, why)) {
            log("reload refused: " + why);
            return false;
        }
        return true;
    };
    std::unique_ptr<cb::relay::AdminEndpoint> admin;
    if (!options.admin.empty()) {
        admin = std::make_unique<cb::relay::AdminEndpoint>();
        // Started ahead of the relay, so an admin address that cannot be bound ends the program
        // before any client is served.
        if (!admin->Start(options.admin, &error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        // Splits at the last colon, so a host that contains colons stays whole. The port comes
        // from Port(), as the option may have asked for 0.
        const std::string host = options.admin.substr(0, options.admin.rfind(':'));
        log("admin on http://" + host + ":" + std::to_string(admin->Port()) + "/ (metrics at /metrics)");
        // The callback borrows the endpoint, which must therefore outlive the run below.
        cb::relay::AdminEndpoint* a = admin.get();
        shard.report = [a](const std::vector<cb::relay::WorkerInfo>& workers,
                           const cb::relay::RelayServerStats& front) { a->Update(workers, front); };
    }
    // Blocks until the relay has stopped or drained; the admin endpoint is stopped only
    // afterwards, so it still answers during a drain.
    const int code = shard.workers == 0 ? cb::relay::RunSingle(options.config, shard, gSignals)
                                        : cb::relay::RunFront(options.config, shard, gSignals);
    if (admin) admin->Stop();
    return code;
}
