// Parsing of the relay program's command line: strict numbers, known regions, clear errors.
#include "relay/RelayOptions.h"

#include <algorithm>
#include <charconv>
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
                                              "--status-interval"};
        if (std::find(std::begin(kValued), std::end(kValued), opt) == std::end(kValued)) {
            error = "unknown option " + opt;
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + opt;
            return false;
        }
        const std::string value = argv[++i];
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
        }
    }
    return true;
}

}  // namespace cb::relay
