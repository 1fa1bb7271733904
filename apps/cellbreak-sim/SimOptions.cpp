// Parsing of the practice robbers' command line: the options on CLI11, each value read strictly.
#include "SimOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>

#include "platform/cli/OptionText.h"
#include "platform/net/RelayClient.h"

namespace {

// Records go out five times a game second; faster than this the relay's default call rate (60 per
// second and member) would take a robber for a flooder.
constexpr float kMaxTimeScale = 8.0f;

// Without a precision, std::to_chars writes the shortest text that reads back as the same float,
// in any locale: 0.1f becomes "0.1" and 600.0f becomes "600". So a robber process gets exactly the
// value its parent parsed. No closing zero is written, hence the string built from the two
// pointers.
std::string FormatFloat(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : "1";
}

}  // namespace

namespace {

// The exception leaves through app.parse and is a CLI::Error, so ParseSimOptions reports a refused
// value the same way as CLI11's own errors.
[[noreturn]] void Refuse(const std::string& option, const std::string& value) {
    throw CLI::ValidationError("bad value for " + option + ": " + value, CLI::ExitCodes::ValidationError);
}

// An option with one value, handed to `read` as text; false from `read` refuses it.
void Valued(CLI::App& app, const std::string& name, const std::string& value, const std::string& help,
            std::function<bool(const std::string&)> read) {
    // The callback runs later, inside app.parse, so it holds copies of the name and the reader;
    // references to the parameters would be dead by then.
    app.add_option_function<std::string>(
           name,
           [name, read](const std::string& v) {
               if (!read(v)) Refuse(name, v);
           },
           help)
        ->type_name(value);
}

// Ties each option to a field of `o` by reference, so `o` has to outlive the app. Parsing and the
// usage text share this one description and cannot drift apart. A range is checked after the
// number is already in the field, so a refused value may remain in `o`; ParseSimOptions then drops
// the whole struct.
void Describe(CLI::App& app, SimOptions& o) {
    // Called without arguments, this removes CLI11's own help flag, which would end the parse with
    // an exception. The plain flag added at the end only sets o.help.
    app.set_help_flag();
    // A repeated option takes its last value: "--robbers 2 --robbers 5" gives 5. Options copy
    // these defaults when they are added, so this has to come before the first one.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->label("Usage", "usage");
    app.get_formatter()->label("OPTIONS", "options");
    app.get_formatter()->column_width(24);
    auto text = [](std::string& out) {
        return [&out](const std::string& v) {
            out = v;
            return true;
        };
    };
    Valued(app, "--relay", "HOST:PORT", "the relay (required unless --local-port)", text(o.relay));
    Valued(app, "--room", "NAME", "the relay room, created when missing (required unless --local-port)",
           text(o.room));
    // The upper bound equals kMaxRobbers in main.cpp, the size of the array of process ids there;
    // the two have to change together.
    Valued(app, "--robbers", "N", "how many robbers (1 to 31)", [&o](const std::string& v) {
        return cb::cli::ParseDecimal(v, o.robbers) && o.robbers >= 1 && o.robbers <= 31;
    });
    Valued(app, "--fighters", "K", "the first K robbers chase and hit the others (default 0)",
           [&o](const std::string& v) { return cb::cli::ParseDecimal(v, o.fighters) && o.fighters >= 0; });
    app.add_flag_callback(
        "--no-escapes", [&o] { o.escapes = false; }, "robbers never head for an escape point");
    app.add_flag_callback(
        "--no-errands", [&o] { o.errands = false; },
        "robbers leave the world alone: no valves, chest boxes, pick-ups or hits");
    Valued(app, "--time-scale", "S",
           "game seconds per second, the same for every robber (default 1, at most 8)",
           [&o](const std::string& v) {
               return cb::cli::ParseDecimal(v, o.timeScale) && o.timeScale > 0.0f &&
                      o.timeScale <= kMaxTimeScale;
           });
    // Zero is refused because in the field it means "keep the stored length", which is asked for
    // by leaving the option out.
    Valued(app, "--round-minutes", "M", "round length stored before the round (default: the stored one)",
           [&o](const std::string& v) {
               return cb::cli::ParseDecimal(v, o.roundMinutes) && o.roundMinutes >= 1;
           });
    Valued(app, "--scene", "NAME", "round scene (default ZTScene1_1)", text(o.scene));
    Valued(app, "--data-dir", "DIR", "settings of robber i in DIR/robber-i (default: in memory)",
           text(o.dataDir));
    Valued(app, "--assets", "DIR", "asset folder", text(o.assetsDir));
    Valued(app, "--max-seconds", "T", "give up after T seconds (default 600)", [&o](const std::string& v) {
        return cb::cli::ParseDecimal(v, o.maxSeconds) && o.maxSeconds > 0.0f;
    });
    // The bound leaves room for the ports counted up from P: with 64999 and 31 soldiers the
    // highest one used is 65030, which still fits in 16 bits. Zero is kept as the mark for a relay
    // round.
    Valued(app, "--local-port", "P", "a local Wi-Fi round over the peer link on loopback (ports P, P+1, ...)",
           [&o](const std::string& v) {
               return cb::cli::ParseDecimal(v, o.localPort) && o.localPort > 0 && o.localPort < 65000;
           });
    Valued(app, "--seed", "N", "random seed of robber 0 (robber i uses N + i; default 0: random)",
           [&o](const std::string& v) { return cb::cli::ParseDecimal(v, o.seed); });
    Valued(app, "--mode", "team|round",
           "team: practice soldiers of a team battle (scene FreeRun3_1, or FreeRun3\n"
           "with --local-port, the team battle over the peer link on loopback)",
           [&o](const std::string& v) {
               o.team = v == "team";
               return v == "team" || v == "round";
           });
    Valued(app, "--head-start", "S", "seconds of the ten-minute battle clock already run (default 0)",
           [&o](const std::string& v) {
               return cb::cli::ParseDecimal(v, o.headStart) && o.headStart >= 0.0f && o.headStart < 600.0f;
           });
    Valued(
        app, "--leave-after", "S", "the last soldier leaves the battle S game seconds in",
        [&o](const std::string& v) { return cb::cli::ParseDecimal(v, o.leaveAfter) && o.leaveAfter > 0.0f; });
    // Given by the program to each robber process it starts: not for people.
    Valued(app, "--client-index", "I", "", [&o](const std::string& v) {
        return cb::cli::ParseDecimal(v, o.clientIndex) && o.clientIndex >= 0;
    });
    // An empty group name hides the option from the help text, while it is still parsed.
    app.get_option("--client-index")->group("");
    app.add_flag("-h,--help", o.help, "this text");
}

// What the options say together, once each was read; empty when they agree.
std::string CheckTogether(SimOptions& o) {
    // Swaps the default scene for the one that fits the mode. A team battle gets FreeRun3 with a
    // local port and FreeRun3_1 without; the next line then no longer matches, so it only turns a
    // local round's scene into ZTScene1. The test is on the value, so naming ZTScene1_1 outright
    // counts as leaving the scene out.
    if (o.team && o.scene == "ZTScene1_1") o.scene = o.localPort > 0 ? "FreeRun3" : "FreeRun3_1";
    if (o.localPort > 0 && o.scene == "ZTScene1_1") o.scene = "ZTScene1";
    if (o.relay.empty() && o.localPort == 0) return "--relay is required";
    // A relay address that is given is checked even in a local round, which does not require one.
    if (!o.relay.empty() &&
        (o.relay.find_first_of("=,") != std::string::npos || !cb::ParseRelayEndpoint(o.relay)))
        return "bad relay address \"" + o.relay + "\" (expected host:port)";
    if (o.room.empty() && o.localPort == 0) return "--room is required";
    // The option's own reader already refused values out of range, so zero here means that it was
    // not given.
    if (o.robbers < 1) return "--robbers is required (1 to 31)";
    return {};
}

}  // namespace

// Nothing is parsed here; the struct only gives Describe fields to bind to.
std::string SimUsage() {
    SimOptions ignored;
    CLI::App app("", "cellbreak-sim --relay HOST:PORT --room NAME --robbers N");
    Describe(app, ignored);
    return app.help();
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error) {
    SimOptions o;
    CLI::App app("", "cellbreak-sim");
    Describe(app, o);
    std::string why;
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        // Asking for help skips the joint checks, so "--help" alone succeeds without a relay, room
        // or robber count.
        if (!o.help) why = CheckTogether(o);
    } catch (const CLI::Error& e) {
        why = cb::cli::PlainError(e.what());
    }
    if (why.empty()) return o;
    if (error) *error = why;
    return std::nullopt;
}

// The result is read back by ParseSimOptions in the new process, so each value has to pass the
// checks above. The scene goes out as CheckTogether settled it and is not changed again there. The
// seed goes out as given, since the robber adds its own index, and "--client-index" makes the
// process play one robber instead of starting more.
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
    // From here on an option is passed only when set: the parser refuses 0 for the local port, the
    // leave time and the round length, so passing those defaults on would stop the robber at its
    // command line.
    if (o.localPort > 0) args.insert(args.end(), {"--local-port", std::to_string(o.localPort)});
    if (o.team) args.insert(args.end(), {"--mode", "team", "--head-start", FormatFloat(o.headStart)});
    if (o.leaveAfter > 0.0f) args.insert(args.end(), {"--leave-after", FormatFloat(o.leaveAfter)});
    if (o.roundMinutes > 0) args.insert(args.end(), {"--round-minutes", std::to_string(o.roundMinutes)});
    if (!o.dataDir.empty()) args.insert(args.end(), {"--data-dir", o.dataDir});
    if (!o.assetsDir.empty()) args.insert(args.end(), {"--assets", o.assetsDir});
    return args;
}
