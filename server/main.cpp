// cellbreak-relay: the room-based relay server as its own program, one process for one or more regions.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "relay/RelayOptions.h"
#include "relay/RelayServer.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) {
    gStop = true;
}

void LogLine(const std::string& line) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::printf("%s %s\n", stamp, line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "cellbreak-relay";
    cb::relay::RelayOptions options;
    std::string error;
    if (!cb::relay::ParseRelayOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                     cb::relay::RelayUsage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", cb::relay::RelayUsage(program).c_str());
        return 0;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    options.config.log = LogLine;
    cb::relay::RelayServer server(options.config);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }
    server.Run(gStop, 100);
    return 0;
}
