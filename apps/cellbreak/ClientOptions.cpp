// The command line of the game client: parsing and usage.
#include "ClientOptions.h"

#include "platform/web/WebRequests.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/net/RelayClient.h"

namespace cb::client {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

std::string ClientUsage() {
    return "usage: cellbreak [options]\n"
           "  --headless          run the frame loop with no window\n"
           "  --scene NAME        the first scene (default: MainMenu, or Demo while it does not exist)\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      where the stored settings live (default: the user's data directory)\n"
           "  --seed N            seed of the random numbers (0..4294967295)\n"
           "  --script FILE       run a line script (step, tap, click, type, key, set, dump, quit)\n"
           "  --assets DIR        the asset folder (scenes/, templates/)\n"
           "  --relay ADDR        the relay: host:port for every region, or US=host:port,EU=...;\n"
           "                      regions left out play on a relay inside this program\n"
           "  --step SECONDS      the fixed frame step (default 0.016667)\n"
           "  --realtime          step by the wall clock instead of a fixed step\n"
           "  --screenshot FILE   save the last frame as PNG (windowed, with --frames)\n"
           "  --practice-robbers N  play a round against N practice robbers on this machine (2..15), on\n"
           "                      the relay of --relay host:port or else one inside this program\n"
           "  --ads-site URL      the house-ads site (http or https; also the privacy-version file)\n"
           "  --lobby-robbers N     start at the menu with N practice robbers waiting in the worldwide room\n"
           "                        \"Practice Yard\" of the US region (1..15)\n"
           "  --lobby-soldiers N    start at the menu with N practice soldiers waiting in the worldwide\n"
           "                        team room \"Soldier Yard\" (map FreeRun3_1) of the US region (1..15)\n"
           "  --practice-soldiers N  play a team battle with N practice soldiers on this machine (1..15);\n"
           "                      the scene is FreeRun3_1 unless --scene names another team scene\n"
           "  --head-start S      practice soldiers: seconds of the ten-minute clock already run\n"
           "  --autoplay          in a window too, the practice rules play the local player\n"
           "  --help              this text\n";
}

std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string* error) {
    ClientOptions o;
    auto fail = [&](std::string why) -> std::optional<ClientOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
                return fail("--frames needs a count >= 0");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (a == "--seed") {
            std::uint32_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a number 0..4294967295");
            o.seed = s;
        } else if (a == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a directory");
        } else if (a == "--relay") {
            std::array<std::string, kRelayRegionCount> addresses;
            std::string why;
            if (!value(o.relay)) return fail("--relay needs host:port or REGION=host:port,...");
            if (!ParseRelayAddresses(o.relay, addresses, why)) return fail("--relay: " + why);
        } else if (a == "--step") {
            if (!value(v) || !ParseNumber(v, o.step) || !std::isfinite(o.step) || o.step <= 0.0f ||
                o.step > 1.0f)
                return fail("--step needs seconds above 0 and at most 1");
        } else if (a == "--lobby-robbers") {
            if (!value(v) || !ParseNumber(v, o.lobbyRobbers) || o.lobbyRobbers < 1 || o.lobbyRobbers > 15)
                return fail("--lobby-robbers needs a count 1..15");
        } else if (a == "--lobby-soldiers") {
            if (!value(v) || !ParseNumber(v, o.lobbySoldiers) || o.lobbySoldiers < 1 || o.lobbySoldiers > 15)
                return fail("--lobby-soldiers needs a count 1..15");
        } else if (a == "--practice-robbers") {
            // The portal opens only for three players: this one and at least two robbers.
            if (!value(v) || !ParseNumber(v, o.practiceRobbers) || o.practiceRobbers < 2 ||
                o.practiceRobbers > 15)
                return fail(
                    "--practice-robbers needs a count 2..15 (a round needs three players: you and two "
                    "robbers at least)");
        } else if (a == "--practice-soldiers") {
            if (!value(v) || !ParseNumber(v, o.practiceSoldiers) || o.practiceSoldiers < 1 ||
                o.practiceSoldiers > 15)
                return fail("--practice-soldiers needs a count 1..15");
        } else if (a == "--head-start") {
            if (!value(v) || !ParseNumber(v, o.headStart) || !(o.headStart >= 0.0f) || o.headStart >= 600.0f)
                return fail("--head-start needs seconds 0..599");
        } else if (a == "--ads-site") {
            if (!value(o.adsSite) || !IsWebAddress(o.adsSite))
                return fail("--ads-site needs an http or https address");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (o.practiceRobbers > 0 && o.practiceSoldiers > 0)
        return fail("--practice-robbers and --practice-soldiers exclude each other");
    // A practice round plays on one relay: the embedded one, or the one --relay names.
    if (o.practiceRobbers > 0 && !o.relay.empty() &&
        (o.relay.find_first_of("=,") != std::string::npos || !ParseRelayEndpoint(o.relay)))
        return fail("--practice-robbers plays on one relay: give --relay as host:port");
    if (!o.screenshot.empty() && (o.headless || o.frames <= 0))
        return fail("--screenshot needs the window and --frames N");
    return o;
}

}  // namespace cb::client
