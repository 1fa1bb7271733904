// The relay program's command line: good options fill the config, bad ones are refused with a reason.
#include <gtest/gtest.h>

#include <vector>

#include "relay/RelayOptions.h"

namespace cb::relay {
namespace {

bool Parse(std::vector<const char*> args, RelayOptions& out, std::string& error) {
    args.insert(args.begin(), "cellbreak-relay");
    return ParseRelayOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(RelayOptions, GoodOptionsFillTheConfig) {
    RelayOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--port", "6000", "--regions", "EU,JP", "--max-members", "20", "--max-rooms", "5",
                       "--status-interval", "0", "--calls-per-second", "30", "--bind", "127.0.0.1"},
                      o, error))
        << error;
    EXPECT_EQ(o.config.port, 6000);
    EXPECT_EQ(o.config.regions, (std::vector<RelayRegion>{RelayRegion::EU, RelayRegion::JP}));
    EXPECT_EQ(o.config.hardMaxMembers, 20);
    EXPECT_EQ(o.config.maxRooms, 5u);
    EXPECT_EQ(o.config.statusIntervalMs, 0);
    EXPECT_EQ(o.config.callsPerSecond, 30);
    EXPECT_EQ(o.config.bindAddress, "127.0.0.1");
    EXPECT_FALSE(o.help);
    RelayOptions h;
    ASSERT_TRUE(Parse({"--help"}, h, error));
    EXPECT_TRUE(h.help);
}

TEST(RelayOptions, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> cases = {
        {"--port"},
        {"--port", "0"},
        {"--port", "65536"},
        {"--port", "12x"},
        {"--port", "-1"},
        {"--regions", "MARS"},
        {"--regions", "US,US"},
        {"--regions", "US,"},
        {"--max-members", "0"},
        {"--max-members", "256"},
        {"--frobnicate", "1"},
        {"extra"},
        // Decimal only: CLI11 alone would read these as hex and octal.
        {"--port", "0x1000"},
        {"--max-rooms", "1e3"},
        // Below 200 ms a member on a sound link looks gone between two pings.
        {"--room-silence-ms", "199"},
        {"--room-silence-ms", "60001"},
        {"--room-silence-ms", "1.5"},
        {"--room-silence-ms"},
    };
    for (const auto& args : cases) {
        RelayOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    EXPECT_NE(RelayUsage("cellbreak-relay").find("--port"), std::string::npos);
}

// The room silence reaches the config and the workers, where the rooms live; the front's own options
// do not.
TEST(RelayOptions, TheRoomSilenceIsAnOptionTheWorkersInherit) {
    for (const auto& [given, expected] :
         std::vector<std::pair<const char*, int>>{{"0", 0}, {"200", 200}, {"4000", 4000}}) {
        RelayOptions o;
        std::string error;
        ASSERT_TRUE(Parse({"--room-silence-ms", given, "--port", "6000", "--max-rooms", "5"}, o, error))
            << error;
        EXPECT_EQ(o.config.roomSilenceMs, expected);
        EXPECT_EQ(o.workerArgs, (std::vector<std::string>{"--max-rooms", "5", "--room-silence-ms", given}));
    }
    RelayOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_EQ(o.config.roomSilenceMs, 1500) << "left out, the default stays";
    EXPECT_FALSE(Parse({"--room-silence-ms", "100"}, o, error));
    EXPECT_NE(error.find("--room-silence-ms"), std::string::npos) << error;
    EXPECT_NE(RelayUsage("cellbreak-relay").find("--room-silence-ms"), std::string::npos);
}

}  // namespace
}  // namespace cb::relay
