// The practice robbers' command line, and how long they wait for a relay that does not answer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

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
