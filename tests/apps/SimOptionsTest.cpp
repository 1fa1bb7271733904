// The practice robbers' command line, and how long they wait for a relay that does not answer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "SimOptions.h"

namespace {

TEST(SimOptions, ARelayAddressThatIsNoHostAndPortIsRefusedWithTheReason) {
    std::string error;
    for (const char* relay :
         {"nonsense", "127.0.0.1", "127.0.0.1:0", "host:99999", ":7000", "US=127.0.0.1:7000"}) {
        EXPECT_FALSE(ParseSimOptions({"--relay", relay, "--room", "R", "--robbers", "1"}, &error)) << relay;
        EXPECT_NE(error.find("host:port"), std::string::npos) << error;
    }
    EXPECT_TRUE(ParseSimOptions({"--relay", "127.0.0.1:7000", "--room", "R", "--robbers", "1"}, &error))
        << error;
}

TEST(SimOptions, ValuesAreReadStrictlyAndTheRequiredOnesAreAskedFor) {
    const std::vector<std::string> base = {"--relay", "127.0.0.1:7000", "--room", "R"};
    struct Case {
        std::vector<std::string> extra;
        const char* said;
    };
    for (const Case& c : std::vector<Case>{{{"--robbers", "0"}, "--robbers"},
                                           {{"--robbers", "32"}, "--robbers"},
                                           {{"--robbers", "010x"}, "--robbers"},
                                           {{"--robbers", "2", "--time-scale", "9"}, "--time-scale"},
                                           {{"--robbers", "2", "--mode", "duel"}, "--mode"},
                                           {{"--robbers", "2", "--seed"}, "--seed needs a value"},
                                           {{"--robbers", "2", "--what"}, "--what"},
                                           {{}, "--robbers is required"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::string error;
        EXPECT_FALSE(ParseSimOptions(args, &error)) << c.said;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    std::string error;
    auto o = ParseSimOptions({"--help"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help) << "help needs none of the required options";
    o = ParseSimOptions({"--relay", "127.0.0.1:7000", "--room", "R", "--robbers", "3", "--mode", "team",
                         "--no-errands", "--client-index", "2"},
                        &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->team);
    EXPECT_EQ(o->scene, "FreeRun3_1");
    EXPECT_FALSE(o->errands);
    EXPECT_EQ(o->clientIndex, 2);
    // What a robber process is started with reads back as the same settings.
    auto again = ParseSimOptions(RobberArguments(*o, 1), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->clientIndex, 1);
    EXPECT_EQ(again->scene, "FreeRun3_1");
    EXPECT_FALSE(again->errands);
    EXPECT_EQ(SimUsage().find("--client-index"), std::string::npos)
        << "the program's own option is not shown";
}

// A port nobody listens on: a loopback UDP port the relay never answers from.
TEST(SimOptions, AnUnreachableRelayIsGivenUpWithinTheRunsMaximumAndSaysSo) {
    // The run may last one second; it is stopped (exit 124) if it is still waiting after six, as
    // the former fixed ten-second wait for the relay would be.
    const std::string command = std::string("timeout 6 ") + CELLBREAK_SIM_BIN +
                                " --relay 127.0.0.1:9 --room Nobody --robbers 1 --max-seconds 1 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), out)) text += buffer.data();
    const int status = pclose(out);
    ASSERT_NE(WEXITSTATUS(status), 124) << "still waiting for the relay long after --max-seconds";
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("cannot reach the relay at 127.0.0.1:9"), std::string::npos) << text;
    EXPECT_NE(text.find("not every robber played to the end"), std::string::npos) << "the failure is said";
}

}  // namespace
