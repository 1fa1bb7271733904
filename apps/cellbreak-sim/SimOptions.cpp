// Parsing of the practice robbers' command line.
#include "SimOptions.h"

#include <charconv>

#include "platform/net/RelayClient.h"

namespace {

// Records go out five times a game second; faster than this the relay's default call rate (60 per
// second and member) would take a robber for a flooder.
constexpr float kMaxTimeScale = 8.0f;

template <class T>
bool ReadNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string FormatFloat(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : "1";
}

}  // namespace

std::string SimUsage() {
    return "usage: cellbreak-sim --relay HOST:PORT --room NAME --robbers N [options]\n"
           "  --fighters K        the first K robbers chase and hit the others (default 0)\n"
           "  --no-escapes        robbers never head for an escape point\n"
           "  --no-errands        robbers leave the world alone: no valves, chest boxes, pick-ups or hits\n"
           "  --time-scale S      game seconds per second, the same for every robber (default 1, at most 8)\n"
           "  --round-minutes M   round length stored before the round (default: the stored one)\n"
           "  --scene NAME        round scene (default ZTScene1_1)\n"
           "  --data-dir DIR      settings of robber i in DIR/robber-i (default: in memory)\n"
           "  --assets DIR        asset folder\n"
           "  --max-seconds T     give up after T seconds (default 600)\n"
           "  --local-port P      a local Wi-Fi round over the peer link on loopback (ports P, P+1, ...)\n"
           "  --seed N            random seed of robber 0 (robber i uses N + i)\n"
           "  --mode team         practice soldiers of a team battle (scene FreeRun3_1, or FreeRun3 with\n"
           "                      --local-port, the team battle over the peer link on loopback)\n"
           "  --head-start S      seconds of the ten-minute battle clock already run (default 0)\n"
           "  --leave-after S     the last soldier leaves the battle S game seconds in\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error) {
    SimOptions o;
    auto fail = [&](const std::string& message) -> std::optional<SimOptions> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            o.help = true;
            continue;
        }
        if (a == "--no-escapes") {
            o.escapes = false;
            continue;
        }
        if (a == "--no-errands") {
            o.errands = false;
            continue;
        }
        if (i + 1 >= args.size()) return fail("missing value after " + a);
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--relay")
            o.relay = v;
        else if (a == "--room")
            o.room = v;
        else if (a == "--robbers")
            ok = ReadNumber(v, o.robbers) && o.robbers >= 1 && o.robbers <= 31;
        else if (a == "--fighters")
            ok = ReadNumber(v, o.fighters) && o.fighters >= 0;
        else if (a == "--time-scale")
            ok = ReadNumber(v, o.timeScale) && o.timeScale > 0.0f && o.timeScale <= kMaxTimeScale;
        else if (a == "--round-minutes")
            ok = ReadNumber(v, o.roundMinutes) && o.roundMinutes >= 1;
        else if (a == "--scene")
            o.scene = v;
        else if (a == "--data-dir")
            o.dataDir = v;
        else if (a == "--assets")
            o.assetsDir = v;
        else if (a == "--max-seconds")
            ok = ReadNumber(v, o.maxSeconds) && o.maxSeconds > 0.0f;
        else if (a == "--seed")
            ok = ReadNumber(v, o.seed);
        else if (a == "--local-port")
            ok = ReadNumber(v, o.localPort) && o.localPort > 0 && o.localPort < 65000;
        else if (a == "--mode")
            ok = (v == "team" || v == "round") && ((o.team = v == "team"), true);
        else if (a == "--head-start")
            ok = ReadNumber(v, o.headStart) && o.headStart >= 0.0f && o.headStart < 600.0f;
        else if (a == "--leave-after")
            ok = ReadNumber(v, o.leaveAfter) && o.leaveAfter > 0.0f;
        else if (a == "--client-index")
            ok = ReadNumber(v, o.clientIndex) && o.clientIndex >= 0;
        else
            return fail("unknown option " + a);
        if (!ok) return fail("bad value for " + a + ": " + v);
    }
    if (o.help) return o;
    if (o.team && o.scene == "ZTScene1_1") o.scene = o.localPort > 0 ? "FreeRun3" : "FreeRun3_1";
    if (o.localPort > 0 && o.scene == "ZTScene1_1") o.scene = "ZTScene1";
    if (o.relay.empty() && o.localPort == 0) return fail("--relay is required");
    if (!o.relay.empty() &&
        (o.relay.find_first_of("=,") != std::string::npos || !cb::ParseRelayEndpoint(o.relay)))
        return fail("bad relay address \"" + o.relay + "\" (expected host:port)");
    if (o.room.empty() && o.localPort == 0) return fail("--room is required");
    if (o.robbers < 1) return fail("--robbers is required (1 to 31)");
    return o;
}

std::vector<std::string> RobberArguments(const SimOptions& o, int index) {
    std::vector<std::string> args = {"--relay",        o.relay,
                                     "--room",         o.room,
                                     "--robbers",      std::to_string(o.robbers),
                                     "--fighters",     std::to_string(o.fighters),
                                     "--time-scale",   FormatFloat(o.timeScale),
                                     "--scene",        o.scene,
                                     "--max-seconds",  FormatFloat(o.maxSeconds),
                                     "--seed",         std::to_string(o.seed),
                                     "--client-index", std::to_string(index)};
    if (!o.escapes) args.push_back("--no-escapes");
    if (!o.errands) args.push_back("--no-errands");
    if (o.localPort > 0) args.insert(args.end(), {"--local-port", std::to_string(o.localPort)});
    if (o.team) args.insert(args.end(), {"--mode", "team", "--head-start", FormatFloat(o.headStart)});
    if (o.leaveAfter > 0.0f) args.insert(args.end(), {"--leave-after", FormatFloat(o.leaveAfter)});
    if (o.roundMinutes > 0) args.insert(args.end(), {"--round-minutes", std::to_string(o.roundMinutes)});
    if (!o.dataDir.empty()) args.insert(args.end(), {"--data-dir", o.dataDir});
    if (!o.assetsDir.empty()) args.insert(args.end(), {"--assets", o.assetsDir});
    return args;
}
