// Parsing of the relay program's command line: strict numbers, known regions, clear errors.
#include "relay/RelayOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace cb::relay {
namespace {

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseRegions(const std::string& text, std::vector<RelayRegion>& out) {
    out.clear();
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        RelayRegion r;
        if (item == "US")
            r = RelayRegion::US;
        else if (item == "EU")
            r = RelayRegion::EU;
        else if (item == "ASIA")
            r = RelayRegion::ASIA;
        else if (item == "JP")
            r = RelayRegion::JP;
        else
            return false;
        for (RelayRegion have : out)
            if (have == r) return false;
        out.push_back(r);
    }
    return !out.empty() && text.back() != ',';
}

}  // namespace

std::string RelayUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --port N                UDP port to listen on (1-65535, default 5055)\n"
           "  --bind ADDRESS          local IPv4 address to bind (default 0.0.0.0)\n"
           "  --regions LIST          regions served, comma-separated from US,EU,ASIA,JP (default all)\n"
           "  --max-connections N     connections at once (1-4095, default 1024)\n"
           "  --peers-per-address N   connections from one IP address (1-4095, default 16)\n"
           "  --max-rooms N           rooms at once (1-100000, default 1000)\n"
           "  --max-members N         hard cap of members per room (1-255, default 32)\n"
           "  --max-message-bytes N   largest message (256-65536, default 16384)\n"
           "  --calls-per-second N    sustained calls per member (1-10000, default 60)\n"
           "  --status-interval S     seconds between status lines, 0 for none (default 10)\n"
           "  --workers N             event loops, each with its own port and rooms, behind a lobby\n"
           "                          front on --port (0-256, default the cores available; 0: one loop\n"
           "                          and no front)\n"
           "  --worker-port-base N    first worker port (0 picks free ports; default the port + 1)\n"
           "  --drain-seconds S       on SIGTERM, how long rooms may go on with no new ones (default 60)\n"
           "  --limits FILE           limits as \"option value\" lines, read at start and on SIGHUP\n"
           "  --admin ADDRESS:PORT    status page and Prometheus metrics (HTTP; default none,\n"
           "                          e.g. 127.0.0.1:9055)\n"
           "  --log-format FORMAT     text or json (default text)\n"
           "  --redis HOST:PORT       join the cluster of nodes on this Redis (default none: alone);\n"
           "                          a password is read from CELLBREAK_REDIS_PASSWORD\n"
           "  --cluster-region NAME   nodes meet only within one cluster region (default \"default\")\n"
           "  --public-host HOST      where clients of other nodes reach this node (default --bind)\n"
           "  --cluster-ttl S         a silent node's rooms vanish after S seconds (2-300, default 5)\n"
           "  --cluster-build TEXT    nodes meet only within one build (default this program's version)\n"
           "  --help                  show this text\n";
}

bool ParseRelayOptions(int argc, const char* const* argv, RelayOptions& out, std::string& error) {
    RelayServerConfig& c = out.config;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            out.help = true;
            continue;
        }
        static const char* const kValued[] = {"--port",
                                              "--bind",
                                              "--regions",
                                              "--max-connections",
                                              "--peers-per-address",
                                              "--max-rooms",
                                              "--max-members",
                                              "--max-message-bytes",
                                              "--calls-per-second",
                                              "--status-interval",
                                              "--workers",
                                              "--worker-port-base",
                                              "--drain-seconds",
                                              "--limits",
                                              "--admin",
                                              "--log-format",
                                              "--worker-fd",
                                              "--worker-index",
                                              "--worker-port",
                                              "--redis",
                                              "--cluster-region",
                                              "--public-host",
                                              "--cluster-ttl",
                                              "--cluster-build"};
        if (std::find(std::begin(kValued), std::end(kValued), opt) == std::end(kValued)) {
            error = "unknown option " + opt;
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + opt;
            return false;
        }
        const std::string value = argv[++i];
        static const char* const kFrontOnly[] = {
            "--workers",     "--worker-port-base", "--drain-seconds", "--admin", "--port",
            "--worker-fd",   "--worker-index",     "--worker-port",   "--redis", "--cluster-region",
            "--public-host", "--cluster-ttl",      "--cluster-build"};
        if (std::find(std::begin(kFrontOnly), std::end(kFrontOnly), opt) == std::end(kFrontOnly)) {
            out.workerArgs.push_back(opt);
            out.workerArgs.push_back(value);
        }
        long long n = 0;
        auto number = [&](long long lo, long long hi) {
            if (ParseInt(value, lo, hi, n)) return true;
            error = "bad value for " + opt + ": " + value + " (expected " + std::to_string(lo) + "-" +
                    std::to_string(hi) + ")";
            return false;
        };
        if (opt == "--port") {
            if (!number(1, 65535)) return false;
            c.port = static_cast<std::uint16_t>(n);
        } else if (opt == "--bind") {
            c.bindAddress = value;
        } else if (opt == "--regions") {
            if (!ParseRegions(value, c.regions)) {
                error = "bad value for --regions: " + value + " (expected a list from US,EU,ASIA,JP)";
                return false;
            }
        } else if (opt == "--max-connections") {
            if (!number(1, 4095)) return false;
            c.maxConnections = static_cast<std::size_t>(n);
        } else if (opt == "--peers-per-address") {
            if (!number(1, 4095)) return false;
            c.peersPerAddress = static_cast<std::size_t>(n);
        } else if (opt == "--max-rooms") {
            if (!number(1, 100000)) return false;
            c.maxRooms = static_cast<std::size_t>(n);
        } else if (opt == "--max-members") {
            if (!number(1, 255)) return false;
            c.hardMaxMembers = static_cast<int>(n);
        } else if (opt == "--max-message-bytes") {
            if (!number(256, 65536)) return false;
            c.maxMessageBytes = static_cast<std::size_t>(n);
        } else if (opt == "--calls-per-second") {
            if (!number(1, 10000)) return false;
            c.callsPerSecond = static_cast<double>(n);
            c.callBurst = static_cast<double>(n) * 2;
        } else if (opt == "--status-interval") {
            if (!number(0, 86400)) return false;
            c.statusIntervalMs = static_cast<int>(n * 1000);
        } else if (opt == "--workers") {
            if (!number(0, 256)) return false;
            out.workers = static_cast<int>(n);
        } else if (opt == "--worker-port-base") {
            if (!number(0, 65535)) return false;
            out.workerPortBase = static_cast<int>(n);
        } else if (opt == "--drain-seconds") {
            if (!number(0, 86400)) return false;
            out.drainSeconds = static_cast<int>(n);
        } else if (opt == "--limits") {
            out.limitsFile = value;
        } else if (opt == "--admin") {
            const std::size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 0, 65535, n)) {
                error = "bad value for --admin: " + value + " (expected address:port)";
                return false;
            }
            out.admin = value;
        } else if (opt == "--log-format") {
            if (value != "text" && value != "json") {
                error = "bad value for --log-format: " + value + " (expected text or json)";
                return false;
            }
            out.logFormat = value;
        } else if (opt == "--worker-fd") {
            if (!number(0, 1 << 20)) return false;
            out.workerFd = static_cast<int>(n);
        } else if (opt == "--redis") {
            const std::size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 1, 65535, n)) {
                error = "bad value for --redis: " + value + " (expected host:port)";
                return false;
            }
            out.redis = value;
        } else if (opt == "--cluster-region" || opt == "--cluster-build") {
            // Part of Redis key names: kept to a plain alphabet.
            const bool plain =
                !value.empty() && value.size() <= 32 && std::all_of(value.begin(), value.end(), [](char ch) {
                    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' ||
                           ch == '.';
                });
            if (!plain) {
                error = "bad value for " + opt + ": " + value + " (1-32 of A-Z a-z 0-9 . - _)";
                return false;
            }
            (opt == "--cluster-region" ? out.clusterRegion : out.clusterBuild) = value;
        } else if (opt == "--public-host") {
            out.publicHost = value;
        } else if (opt == "--cluster-ttl") {
            if (!number(2, 300)) return false;
            out.clusterTtlSeconds = static_cast<int>(n);
        } else if (opt == "--worker-port") {
            if (!number(0, 65535)) return false;  // 0: a free port, told to the front
            c.port = static_cast<std::uint16_t>(n);
        } else if (opt == "--worker-index") {
            if (!number(1, 256)) return false;
            out.workerIndex = static_cast<int>(n);
        }
    }
    return true;
}

bool ReadLimitsFile(const std::string& path, RelayServerConfig& config, std::string& error) {
    static const char* const kLimits[] = {"max-rooms", "max-members", "calls-per-second", "max-message-bytes",
                                          "peers-per-address"};
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<std::string> args = {"limits"};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::stringstream ss(line);
        std::string key, value, extra;
        if (!(ss >> key)) continue;
        if (!(ss >> value) || (ss >> extra) ||
            std::find(std::begin(kLimits), std::end(kLimits), key) == std::end(kLimits)) {
            error = path + ":" + std::to_string(lineNo) + ": expected a limit and its value";
            return false;
        }
        args.push_back("--" + key);
        args.push_back(value);
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    RelayOptions parsed;
    parsed.config = config;
    if (!ParseRelayOptions(static_cast<int>(argv.size()), argv.data(), parsed, error)) {
        error = path + ": " + error;
        return false;
    }
    config = parsed.config;
    return true;
}

}  // namespace cb::relay
