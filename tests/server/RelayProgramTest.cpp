// cellbreak-relay as its own process: usage and exit codes, logging, clean shutdown on a signal.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "RelayChild.h"
#include "RelayTestKit.h"

namespace cb::relay::testkit {
namespace {

TEST(RelayProgram, BadOptionsPrintTheUsageAndExitWithTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", "zero"}, {"--nonsense"}, {"--regions", "MOON"}}) {
        Child child(args);
        EXPECT_EQ(child.Wait(), 2) << args[0];
        EXPECT_NE(child.text.find("usage:"), std::string::npos) << child.text;
    }
    Child help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.text.find("--regions"), std::string::npos);
}

TEST(RelayProgram, ServesClientsLogsAndShutsDownCleanlyOnSignals) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::uint16_t port = FreeUdpPort();
        // No time to drain: SIGTERM then ends at once, like SIGINT.
        Child child({"--port", std::to_string(port), "--bind", "127.0.0.1", "--status-interval", "1",
                     "--drain-seconds", "0"});
        ASSERT_TRUE(child.WaitFor("listening on")) << child.text;

        RelayClientSettings settings;
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
        RelayClient client(settings);
        ASSERT_TRUE(client.Connect("v1"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client.State() != RelayState::ConnectedToLobby && std::chrono::steady_clock::now() < deadline)
            client.Poll();
        ASSERT_EQ(client.State(), RelayState::ConnectedToLobby);
        client.CreateRoom("Prison 7", {});
        while (!client.InRoom() && std::chrono::steady_clock::now() < deadline) client.Poll();
        ASSERT_TRUE(client.InRoom());
        EXPECT_TRUE(child.WaitFor("create \"Prison 7\"")) << child.text;
        EXPECT_TRUE(child.WaitFor("status rooms 1 members 1")) << child.text;

        ::kill(child.pid, signal);
        while (client.IsConnected() && std::chrono::steady_clock::now() < deadline) client.Poll();
        EXPECT_FALSE(client.IsConnected());  // told goodbye, not left to time out
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_NE(child.text.find("shut down"), std::string::npos) << child.text;
    }
}

// --room-silence-ms reaches the rooms: a member that goes quiet (here: stops polling, so it answers
// no ping) is dropped after that time, in a worker's room as in a single loop.
TEST(RelayProgram, TheRoomSilenceOptionDecidesWhenAQuietMemberIsGone) {
    for (const char* workers : {"0", "1"}) {
        SCOPED_TRACE(std::string("--workers ") + workers);
        const std::uint16_t port = FreeUdpPort();
        Child child({"--port", std::to_string(port), "--bind", "127.0.0.1", "--workers", workers,
                     "--worker-port-base", "0", "--status-interval", "0", "--drain-seconds", "0",
                     "--room-silence-ms", "400"});
        ASSERT_TRUE(child.WaitFor("listening on")) << child.text;
        RelayClientSettings settings;
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
        RelayClient client(settings);
        ASSERT_TRUE(client.Connect("v1"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client.State() != RelayState::ConnectedToLobby && std::chrono::steady_clock::now() < deadline)
            client.Poll();
        client.CreateRoom("Quiet", {});
        while (!client.InRoom() && std::chrono::steady_clock::now() < deadline) client.Poll();
        ASSERT_TRUE(client.InRoom());
        // Silent from here on: not polled, nothing sent, no ping answered.
        EXPECT_TRUE(child.WaitFor("for 400 ms, timed out", 4000)) << child.text;
        ::kill(child.pid, SIGINT);
        EXPECT_EQ(child.Wait(), 0);
    }
}

}  // namespace
}  // namespace cb::relay::testkit
