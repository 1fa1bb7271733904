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
    };
    for (const auto& args : cases) {
        RelayOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    EXPECT_NE(RelayUsage("cellbreak-relay").find("--port"), std::string::npos);
}

}  // namespace
}  // namespace cb::relay
