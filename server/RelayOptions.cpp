// Parsing of the relay program's command line on CLI11: strict numbers, known regions, clear errors.
#include "relay/RelayOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/cli/OptionText.h"

namespace cb::relay {
namespace {

// Decimal only: CLI11's own number conversion reads "010" as octal and "0x10" as hex.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    if (!cli::ParseDecimal(text, v) || v < lo || v > hi) return false;
    // `out` is written only on success, so a caller's earlier value survives a refused text.
    out = v;
    return true;
}

// Names match exactly, in capitals. `out` is emptied first and filled item by item, so after a
// false return it may hold the regions read before the bad one. The caller must then treat it as
// unusable, as the `--regions` callback does by throwing.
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
        // A region named twice, as in "US,EU,US", refuses the whole list rather than being merged.
        for (RelayRegion have : out)
            if (have == r) return false;
        out.push_back(r);
    }
    // `getline` yields no last empty item for "US,", so a trailing comma has to be looked for
    // here, while "US,,EU" already failed in the loop on its empty item. The emptiness test comes
    // first because `back()` on an empty string is undefined.
    return !out.empty() && text.back() != ',';
}

// The options as CLI11 sees them, filling `out`; a bad value is refused with its reason.
class Describer {
  public:
    // Keeps references only, and the callbacks registered by `All` capture this object. The app,
    // the options and the describer must therefore all live until the parse has finished.
    Describer(CLI::App& app, RelayOptions& out) : app_(app), out_(out) {}

    void All() {
        // Drops CLI11's built-in help flag, which would end the parse with an exception. The plain
        // flag added at the end of this method only sets `out_.help`, so the parse succeeds and
        // the caller has to look at it.
        app_.set_help_flag();
        // Must come before the options are added, since each takes over these defaults when it is
        // created. With TakeLast a repeated option is no error: "--max-rooms 5 --max-rooms 9"
        // hands 9 to the callback.
        app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app_.get_formatter()->label("Usage", "usage");
        app_.get_formatter()->label("OPTIONS", "options");
        app_.get_formatter()->column_width(26);
        // Kept from the workers' arguments because `--worker-port` sets the same `config.port` for
        // a worker.
        Number("--port", 1, 65535, "UDP port to listen on (1-65535, default 5055)", true,
               [this](long long n) { out_.config.port = static_cast<std::uint16_t>(n); });
        Text("--bind", "ADDRESS", "local IPv4 address to bind (default 0.0.0.0)", false,
             [this](const std::string& v) { out_.config.bindAddress = v; });
        Text("--regions", "LIST", "regions served, comma-separated from US,EU,ASIA,JP (default all)", false,
             [this](const std::string& v) {
                 if (!ParseRegions(v, out_.config.regions))
                     Refuse("bad value for --regions: " + v + " (expected a list from US,EU,ASIA,JP)");
             });
        Number("--max-connections", 1, 4095, "connections at once (1-4095, default 1024)", false,
               [this](long long n) { out_.config.maxConnections = static_cast<std::size_t>(n); });
        Number("--peers-per-address", 1, 4095, "connections from one IP address (1-4095, default 16)", false,
               [this](long long n) { out_.config.peersPerAddress = static_cast<std::size_t>(n); });
        Number("--max-rooms", 1, 100000, "rooms at once (1-100000, default 1000)", false,
               [this](long long n) { out_.config.maxRooms = static_cast<std::size_t>(n); });
        Number("--max-members", 1, 255, "hard cap of members per room (1-255, default 32)", false,
               [this](long long n) { out_.config.hardMaxMembers = static_cast<int>(n); });
        Number("--max-message-bytes", 256, 65536, "largest message (256-65536, default 16384)", false,
               [this](long long n) { out_.config.maxMessageBytes = static_cast<std::size_t>(n); });
        Number("--calls-per-second", 1, 10000, "sustained calls per member (1-10000, default 60)", false,
               [this](long long n) {
                   // One option sets both the rate and the burst, which is always twice the rate:
                   // 60 gives a burst of 120. Changing the rate elsewhere without the burst would
                   // break that ratio.
                   out_.config.callsPerSecond = static_cast<double>(n);
                   out_.config.callBurst = static_cast<double>(n) * 2;
               });
        // The option is in seconds and the field in milliseconds. The upper limit keeps the
        // product within an int: 86400 becomes 86400000.
        Number("--status-interval", 0, 86400, "seconds between status lines, 0 for none (default 10)", false,
               [this](long long n) { out_.config.statusIntervalMs = static_cast<int>(n * 1000); });
        Text("--room-silence-ms", "MS",
             "a room member not heard from for this long is gone: the room is told\n"
             "at once (0 or 200-60000, default 1500; 0: left to ENet's time-out)",
             false, [this](const std::string& v) {
                 // Pings go out at a quarter of it, at least every 50 ms: below 200 a member on a
                 // sound link would look gone between two of them.
                 long long n = 0;
                 // The allowed values have a gap that `Number` can't express, hence `Text` with
                 // its own check: 0 passes, 1 to 199 are refused by the second test, and 200 to
                 // 60000 pass.
                 if (!ParseInt(v, 0, 60000, n) || (n != 0 && n < 200))
                     Refuse("bad value for --room-silence-ms: " + v + " (expected 0 or 200-60000)");
                 out_.config.roomSilenceMs = static_cast<int>(n);
             });
        Number("--workers", 0, 256,
               "event loops, each with its own port and rooms, behind a lobby\n"
               "front on --port (0-256, default the cores available; 0: one loop\n"
               "and no front)",
               true, [this](long long n) { out_.workers = static_cast<int>(n); });
        Number("--worker-port-base", 0, 65535, "first worker port (0 picks free ports; default the port + 1)",
               true, [this](long long n) { out_.workerPortBase = static_cast<int>(n); });
        Number("--drain-seconds", 0, 86400,
               "on SIGTERM, how long rooms may go on with no new ones (default 60)", true,
               [this](long long n) { out_.drainSeconds = static_cast<int>(n); });
        Text("--limits", "FILE", "limits as \"option value\" lines, read at start and on SIGHUP", false,
             [this](const std::string& v) { out_.limitsFile = v; });
        Text("--admin", "ADDRESS:PORT",
             "status page and Prometheus metrics (HTTP; default none,\ne.g. 127.0.0.1:9055)", true,
             [this](const std::string& v) {
                 // Splits at the last colon and needs something before it, so ":9055" is refused.
                 // Only the port is checked; `n` is then dropped and the whole text is stored as
                 // typed.
                 const std::size_t colon = v.rfind(':');
                 long long n = 0;
                 if (colon == std::string::npos || colon == 0 || !ParseInt(v.substr(colon + 1), 0, 65535, n))
                     Refuse("bad value for --admin: " + v + " (expected address:port)");
                 out_.admin = v;
             });
        Text("--log-format", "FORMAT", "text or json (default text)", false, [this](const std::string& v) {
            if (v != "text" && v != "json")
                Refuse("bad value for --log-format: " + v + " (expected text or json)");
            out_.logFormat = v;
        });
        Text("--redis", "HOST:PORT",
             "join the cluster of nodes on this Redis (default none: alone);\n"
             "a password is read from CELLBREAK_REDIS_PASSWORD",
             true, [this](const std::string& v) {
                 const std::size_t colon = v.rfind(':');
                 long long n = 0;
                 // Unlike `--admin`, port 0 is refused: a listener can ask the system for a free
                 // port, but a server to connect to needs a real one.
                 if (colon == std::string::npos || colon == 0 || !ParseInt(v.substr(colon + 1), 1, 65535, n))
                     Refuse("bad value for --redis: " + v + " (expected host:port)");
                 out_.redis = v;
             });
        Text("--cluster-region", "NAME", "nodes meet only within one cluster region (default \"default\")",
             true, [this](const std::string& v) { out_.clusterRegion = Plain("--cluster-region", v); });
        Text("--public-host", "HOST", "where clients of other nodes reach this node (default --bind)", true,
             [this](const std::string& v) { out_.publicHost = v; });
        Number("--cluster-ttl", 2, 300, "a silent node's rooms vanish after S seconds (2-300, default 5)",
               true, [this](long long n) { out_.clusterTtlSeconds = static_cast<int>(n); });
        Text("--cluster-build", "TEXT", "nodes meet only within one build (default this program's version)",
             true, [this](const std::string& v) { out_.clusterBuild = Plain("--cluster-build", v); });
        // Given by the front to the workers it starts: not for people.
        Number("--worker-fd", 0, 1 << 20, "", true,
               [this](long long n) { out_.workerFd = static_cast<int>(n); });
        Number("--worker-index", 1, 256, "", true,
               [this](long long n) { out_.workerIndex = static_cast<int>(n); });
        Number("--worker-port", 0, 65535, "", true,  // 0: a free port, told to the front
               [this](long long n) { out_.config.port = static_cast<std::uint16_t>(n); });
        // An empty group name hides an option from the help text, yet it is still parsed like the
        // others.
        for (const char* hidden : {"--worker-fd", "--worker-index", "--worker-port"})
            app_.get_option(hidden)->group("");
        app_.add_flag("-h,--help", out_.help, "show this text");
    }

  private:
    // Throws out of the running callback and through CLI11's parse, to be caught in
    // `ParseRelayOptions`. Statements after a call to it in a callback therefore run for good
    // values only.
    [[noreturn]] static void Refuse(const std::string& why) {
        throw CLI::ValidationError(why, CLI::ExitCodes::ValidationError);
    }

    // Part of Redis key names: kept to a plain alphabet.
    static std::string Plain(const std::string& option, const std::string& v) {
        // The cast matters: `std::isalnum` is undefined for a negative char, which a byte above
        // 0x7F can be.
        const bool plain = !v.empty() && v.size() <= 32 && std::all_of(v.begin(), v.end(), [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.';
        });
        if (!plain) Refuse("bad value for " + option + ": " + v + " (1-32 of A-Z a-z 0-9 . - _)");
        return v;
    }

    // `frontOnly`: the front keeps the option to itself; every other one its workers get too.
    void Text(const std::string& name, const std::string& value, const std::string& help, bool frontOnly,
              std::function<void(const std::string&)> read) {
        // The callback runs later, during the parse, when this method's parameters are gone, so it
        // holds copies of `name` and `read`.
        app_.add_option_function<std::string>(
                name,
                [this, name, frontOnly, read](const std::string& v) {
                    // Reads before recording, so a refused value throws and never reaches
                    // `workerArgs`. The option and its value are appended as two arguments in the
                    // form typed, for instance "--max-rooms" and "500", for a worker to parse
                    // again by the same rules.
                    read(v);
                    if (!frontOnly) out_.workerArgs.insert(out_.workerArgs.end(), {name, v});
                },
                help)
            ->type_name(value);
    }

    void Number(const std::string& name, long long lo, long long hi, const std::string& help, bool frontOnly,
                std::function<void(long long)> set) {
        // Only changes the placeholder shown in the help, S for seconds instead of N. A new option
        // counted in seconds has to be named here too.
        const bool seconds =
            name == "--status-interval" || name == "--drain-seconds" || name == "--cluster-ttl";
        // Wraps `set` in a text callback that checks the range first. The narrowing casts in `All`
        // rely on this: a port is at most 65535 and so fits its 16 bits.
        Text(name, seconds ? "S" : "N", help, frontOnly, [name, lo, hi, set](const std::string& v) {
            long long n = 0;
            if (!ParseInt(v, lo, hi, n))
                Refuse("bad value for " + name + ": " + v + " (expected " + std::to_string(lo) + "-" +
                       std::to_string(hi) + ")");
            set(n);
        });
    }

    CLI::App& app_;
    RelayOptions& out_;
};

}  // namespace

// Registers the same options as a real parse, so the help can't drift from what is accepted.
// Nothing is parsed, so no callback runs and `ignored` stays untouched.
std::string RelayUsage(const std::string& program) {
    RelayOptions ignored;
    CLI::App app("", program);
    Describer describer(app, ignored);
    describer.All();
    return app.help();
}

// On failure `out` may already hold values from options whose callbacks ran before the refused
// one. A caller that must keep its old settings has to parse into a copy, as `ReadLimitsFile`
// does.
bool ParseRelayOptions(int argc, const char* const* argv, RelayOptions& out, std::string& error) {
    CLI::App app("", argc > 0 ? argv[0] : "cellbreak-relay");
    Describer describer(app, out);  // its callbacks run during the parse
    describer.All();
    try {
        // CLI11 takes the arguments last first, without the program's name.
        std::vector<std::string> reversed;
        // "--port 5055" is handed over as "5055", "--port". Index 0 is left out, and with no
        // arguments the list is empty and the defaults stand.
        for (int i = argc - 1; i >= 1; --i) reversed.emplace_back(argv[i]);
        app.parse(reversed);
    } catch (const CLI::Error& e) {
        // `CLI::Error` is the base of CLI11's own errors, such as an unknown option, and of the
        // ones `Refuse` throws, so both end up as text in `error`.
        error = cli::PlainError(e.what());
        return false;
    }
    return true;
}

// Turns the file into a command line and runs it through `ParseRelayOptions`, so a limit has the
// same range in both places. `config` is replaced only after every line has passed; a bad file
// leaves it as it was.
bool ReadLimitsFile(const std::string& path, RelayServerConfig& config, std::string& error) {
    // Only these may stand in the file; a line such as "port 5055" is refused although the option
    // exists.
    static const char* const kLimits[] = {"max-rooms", "max-members", "calls-per-second", "max-message-bytes",
                                          "peers-per-address"};
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // The first entry fills the program name's place, which the parser skips. Without it the first
    // limit's name would be lost.
    std::vector<std::string> args = {"limits"};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cuts a remark off before the words are read, so "max-rooms 500 # busy" is a valid line.
        // Lines left blank are skipped below but still counted, which keeps the reported number
        // right.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::stringstream ss(line);
        std::string key, value, extra;
        if (!(ss >> key)) continue;
        // Exactly two words are wanted: "max-rooms" alone and "max-rooms 5 6" both fail.
        if (!(ss >> value) || (ss >> extra) ||
            std::find(std::begin(kLimits), std::end(kLimits), key) == std::end(kLimits)) {
            error = path + ":" + std::to_string(lineNo) + ": expected a limit and its value";
            return false;
        }
        args.push_back("--" + key);
        args.push_back(value);
    }
    // The pointers are taken only once `args` is complete, since a later `push_back` could move
    // the strings and leave them dangling.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    RelayOptions parsed;
    // Starts from the current settings, so a limit the file doesn't name keeps its value, and an
    // empty file succeeds and changes nothing.
    parsed.config = config;
    if (!ParseRelayOptions(static_cast<int>(argv.size()), argv.data(), parsed, error)) {
        // A value out of range is found only here, after the lines were joined, so this message
        // names the file but not the line.
        error = path + ": " + error;
        return false;
    }
    config = parsed.config;
    return true;
}

}  // namespace cb::relay
