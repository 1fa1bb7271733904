// The command line of the game client: the options on CLI11, each value read strictly and refused
// with its own reason.
#include "ClientOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/cli/OptionText.h"
#include "platform/net/RelayClient.h"
#include "platform/web/WebRequests.h"

namespace cb::client {

namespace {

// Turns the argument list into one ClientOptions value or a single refusal text. Describe declares
// each option on a CLI11 app with a callback that writes into the caller's ClientOptions, so a bad
// value is refused inside app.parse by an exception from Refuse. ParseClientOptions catches it
// along with CLI11's own errors, and runs CheckTogether only after parsing succeeded, because the
// rules between options need the final values. ClientUsage builds the same app without parsing, so
// the help text and the accepted options come from one list.
[[noreturn]] void Refuse(const std::string& why) {
    throw CLI::ValidationError(why, CLI::ExitCodes::ValidationError);
}

// An option with one value, handed to `read` as text; `read` refuses a bad one with its reason.
CLI::Option* Valued(CLI::App& app, const std::string& name, const std::string& value, const std::string& help,
                    std::function<void(const std::string&)> read) {
    // The callback runs during app.parse, not here. Under the take-last policy set in Describe it
    // gets one text, the last one given: "--frames 10 --frames 20" reads only 20.
    return app.add_option_function<std::string>(name, std::move(read), help)->type_name(value);
}

// The relay's own limit on room names; control bytes it refuses too.
bool GoodRoomName(const std::string& name) {
    // The limit counts bytes, so a name in UTF-8 with multi-byte characters reaches 64 with fewer
    // characters. The cast to unsigned char matters where char is signed: bytes from 0x80 up would
    // otherwise be negative, compare below 0x20 and be refused as control bytes.
    return !name.empty() && name.size() <= 64 && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
    });
}

// The callbacks keep a reference to `o`, so it must outlive the parse. Many of them write into `o`
// before checking the range, so after a refusal its contents must not be used; ParseClientOptions
// then returns nothing.
void Describe(CLI::App& app, ClientOptions& o) {
    // Called without a name, this removes CLI11's built-in help flag, which would end the parse
    // with an exception. The plain flag at the end of this function takes its place and merely
    // sets o.help.
    app.set_help_flag();
    // CLI11 copies these defaults into an option when it is created, so this has to come before
    // the options are added.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->label("Usage", "usage");
    app.get_formatter()->label("OPTIONS", "options");
    app.get_formatter()->column_width(26);
    app.add_flag("--headless", o.headless, "run the frame loop with no window");
    Valued(app, "--scene", "NAME", "the first scene (default: MainMenu, or Demo while it does not exist)",
           [&o](const std::string& v) {
               // An empty text is refused because an empty field already means "not given", here
               // and in the other text options.
               if (v.empty()) Refuse("--scene needs a scene name");
               o.scene = v;
           });
    Valued(app, "--frames", "N", "stop after N frames", [&o](const std::string& v) {
        // Zero is a valid count, while a negative one is refused: the -1 that stands for no limit
        // comes only from leaving the option out.
        if (!cli::ParseDecimal(v, o.frames) || o.frames < 0) Refuse("--frames needs a count >= 0");
    });
    Valued(app, "--data-dir", "DIR", "where the stored settings live (default: the user's data directory)",
           [&o](const std::string& v) {
               if (v.empty()) Refuse("--data-dir needs a directory");
               o.dataDir = v;
           });
    Valued(app, "--seed", "N", "seed of the random numbers (0..4294967295)", [&o](const std::string& v) {
        // Read into a local first, so that o.seed is filled only by a good number. The optional
        // keeps "--seed 0" apart from no seed at all.
        std::uint32_t s = 0;
        if (!cli::ParseDecimal(v, s)) Refuse("--seed needs a number 0..4294967295");
        o.seed = s;
    });
    Valued(app, "--script", "FILE", "run a line script (step, tap, click, type, key, set, dump, quit)",
           [&o](const std::string& v) {
               if (v.empty()) Refuse("--script needs a file");
               o.scriptFile = v;
           });
    Valued(app, "--assets", "DIR", "the asset folder (scenes/, templates/)", [&o](const std::string& v) {
        if (v.empty()) Refuse("--assets needs a directory");
        o.assetsDir = v;
    });
    Valued(app, "--relay", "ADDR",
           "the relay: host:port for every region, or US=host:port,EU=...;\n"
           "regions left out play on a relay inside this program",
           [&o](const std::string& v) {
               // Parsed only to check the text and obtain a reason; the addresses are dropped and
               // o.relay keeps the text as typed.
               std::array<std::string, kRelayRegionCount> addresses;
               std::string why;
               if (!ParseRelayAddresses(v, addresses, why)) Refuse("--relay: " + why);
               o.relay = v;
           });
    Valued(app, "--room", "NAME",
           "join the worldwide room NAME on the relay, or create it when missing\n"
           "(with the map of --scene, default ZTScene1_1), and play its map",
           [&o](const std::string& v) {
               if (!GoodRoomName(v))
                   Refuse("--room needs a room name of 1..64 bytes without control characters");
               o.room = v;
           });
    Valued(app, "--step", "SECONDS", "the fixed frame step (default 0.016667)", [&o](const std::string& v) {
        // The finite check is what stops NaN, for which both range comparisons are false. Infinity
        // would already fail the upper bound.
        if (!cli::ParseDecimal(v, o.step) || !std::isfinite(o.step) || o.step <= 0.0f || o.step > 1.0f)
            Refuse("--step needs seconds above 0 and at most 1");
    });
    app.add_flag("--realtime", o.realtime, "step by the wall clock instead of a fixed step");
    Valued(app, "--screenshot", "FILE", "save the last frame as PNG (windowed, with --frames)",
           [&o](const std::string& v) {
               // Whether a window and a frame count go with it is left to CheckTogether, since
               // those options may come later on the command line.
               if (v.empty()) Refuse("--screenshot needs a file");
               o.screenshot = v;
           });
    Valued(app, "--window", "WxH", "the window's size in pixels (default 1280x720; a phone: 2340x1080)",
           [&o](const std::string& v) {
               // Splits at the first 'x': "1280x720" gives width 1280 and height 720. The test for
               // a missing 'x' stands first, so the substr calls run only with a real position.
               const std::size_t x = v.find('x');
               if (x == std::string::npos || !cli::ParseDecimal(v.substr(0, x), o.windowWidth) ||
                   !cli::ParseDecimal(v.substr(x + 1), o.windowHeight) || o.windowWidth < 320 ||
                   o.windowHeight < 240 || o.windowWidth > 8192 || o.windowHeight > 8192)
                   Refuse("--window needs a size WxH of 320x240 up to 8192x8192");
           });
    Valued(
        app, "--practice-robbers", "N",
        "play a round against N practice robbers on this machine (2..15), on\n"
        "the relay of --relay host:port or else one inside this program",
        [&o](const std::string& v) {
            // The portal opens only for three players: this one and at least two robbers.
            if (!cli::ParseDecimal(v, o.practiceRobbers) || o.practiceRobbers < 2 || o.practiceRobbers > 15)
                Refuse(
                    "--practice-robbers needs a count 2..15 (a round needs three players: you and two "
                    "robbers at least)");
        });
    Valued(app, "--ads-site", "URL", "the house-ads site (http or https; also the privacy-version file)",
           [&o](const std::string& v) {
               if (!IsWebAddress(v)) Refuse("--ads-site needs an http or https address");
               o.adsSite = v;
           });
    Valued(app, "--lobby-robbers", "N",
           "start at the menu with N practice robbers waiting in the worldwide room\n"
           "\"Practice Yard\" of the US region (1..15)",
           [&o](const std::string& v) {
               // Zero is refused because 0 in the field means the option was not given; one robber
               // is enough here, unlike in a practice round.
               if (!cli::ParseDecimal(v, o.lobbyRobbers) || o.lobbyRobbers < 1 || o.lobbyRobbers > 15)
                   Refuse("--lobby-robbers needs a count 1..15");
           });
    Valued(app, "--lobby-soldiers", "N",
           "start at the menu with N practice soldiers waiting in the worldwide\n"
           "team room \"Soldier Yard\" (map FreeRun3_1) of the US region (1..15)",
           [&o](const std::string& v) {
               if (!cli::ParseDecimal(v, o.lobbySoldiers) || o.lobbySoldiers < 1 || o.lobbySoldiers > 15)
                   Refuse("--lobby-soldiers needs a count 1..15");
           });
    Valued(app, "--practice-soldiers", "N",
           "play a team battle with N practice soldiers on this machine (1..15);\n"
           "the scene is FreeRun3_1 unless --scene names another team scene",
           [&o](const std::string& v) {
               if (!cli::ParseDecimal(v, o.practiceSoldiers) || o.practiceSoldiers < 1 ||
                   o.practiceSoldiers > 15)
                   Refuse("--practice-soldiers needs a count 1..15");
           });
    Valued(app, "--head-start", "S", "practice soldiers: seconds of the ten-minute clock already run",
           [&o](const std::string& v) {
               // Written as !(>= 0) so that NaN is refused too. The upper bound is exclusive: 600
               // seconds would be the whole ten-minute clock.
               if (!cli::ParseDecimal(v, o.headStart) || !(o.headStart >= 0.0f) || o.headStart >= 600.0f)
                   Refuse("--head-start needs seconds 0..599");
           });
    app.add_flag("--autoplay", o.autoplay, "in a window too, the practice rules play the local player");
    app.add_flag("-h,--help", o.help, "this text");
}

// What the options say together, once each was read.
std::string CheckTogether(const ClientOptions& o) {
    // Fields still at their defaults count as not given. The checks run in order and the first
    // conflict found is the one reported.
    if (o.practiceRobbers > 0 && o.practiceSoldiers > 0)
        return "--practice-robbers and --practice-soldiers exclude each other";
    // A practice round plays on one relay: the embedded one, or the one --relay names.
    if (o.practiceRobbers > 0 && !o.relay.empty() &&
        (o.relay.find_first_of("=,") != std::string::npos || !ParseRelayEndpoint(o.relay)))
        return "--practice-robbers plays on one relay: give --relay as host:port";
    // A practice round opens a room of its own.
    if (!o.room.empty() && (o.practiceRobbers > 0 || o.practiceSoldiers > 0))
        return "--room and a practice round exclude each other (the practice round has its own room)";
    // "--frames 0" passes on its own but not with a screenshot, which needs at least one frame;
    // the default -1 fails here as well.
    if (!o.screenshot.empty() && (o.headless || o.frames <= 0))
        return "--screenshot needs the window and --frames N";
    // An empty text means the options agree, and ParseClientOptions reads it as success.
    return {};
}

}  // namespace

std::string ClientUsage() {
    // Describe needs an object to bind its callbacks to; nothing is parsed, so it is never
    // written.
    ClientOptions ignored;
    CLI::App app("", "cellbreak");
    Describe(app, ignored);
    return app.help();
}

std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string* error) {
    // Declared before the app, whose callbacks refer to it.
    ClientOptions o;
    CLI::App app("", "cellbreak");
    Describe(app, o);
    std::string why;
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        // CLI11 works on the vector it is given, which is why it gets a copy of its own:
        // {"--frames", "5"} is passed as {"5", "--frames"}.
        app.parse(reversed);
        why = CheckTogether(o);
    } catch (const CLI::Error& e) {
        // CLI::Error is the base of both Refuse's exception and CLI11's own, such as the one for
        // an unknown option, so all of them end as text in `why`.
        why = cli::PlainError(e.what());
    }
    if (why.empty()) return o;
    // The caller may pass null when it doesn't want the reason. On success *error is left
    // untouched.
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace cb::client
