// Relay nodes joined into a cluster through Redis: rooms listed and joined through any node, creates
// sent to the least loaded node, a dead node's rooms gone within the time-to-live, and clusters of other
// regions and builds kept apart. Each test starts its own redis-server on a loopback port.
#include <signal.h>

#include <cstdlib>

#include "ProgramClients.h"

namespace cb::relay::testkit {
namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

class ClusterTest : public ProgramClients {
  protected:
    void SetUp() override {
        if (!OnPath("redis-server"))
            GTEST_SKIP() << "redis-server is not installed: the cluster tests need it";
        redisPort_ = FreeTcpPort();
        redis_ =
            std::make_unique<Child>(std::vector<std::string>{"--port", std::to_string(redisPort_), "--bind",
                                                             "127.0.0.1", "--save", "", "--appendonly", "no"},
                                    "redis-server");
        ASSERT_TRUE(redis_->WaitFor("Ready to accept connections")) << redis_->text;
    }

    // A node of one worker in the cluster; answers its front port.
    std::uint16_t Node(Child*& relay, const std::string& region = "eu", const std::string& build = "b1") {
        const std::uint16_t port = FreeUdpPort();
        relay =
            StartRelay(port, {"--workers", "1", "--redis", "127.0.0.1:" + std::to_string(redisPort_),
                              "--cluster-region", region, "--cluster-build", build, "--cluster-ttl", "2"});
        return port;
    }

    std::uint16_t redisPort_ = 0;
    std::unique_ptr<Child> redis_;
};

TEST_F(ClusterTest, ARoomMadeOnNodeAIsListedAndJoinedThroughNodeB) {
    Child *a = nullptr, *b = nullptr;
    const std::uint16_t portA = Node(a), portB = Node(b);
    RecordingClient& ann = InRoom("Ann", portA, "Prison 7", true);
    RecordingClient& bob = InLobby("Bob", portB);
    ASSERT_TRUE(PumpUntil([&] { return bob.Listed("Prison 7") != nullptr; })) << Output();
    EXPECT_EQ(bob.Listed("Prison 7")->memberCount, 1);

    ASSERT_TRUE(bob.client.JoinRoom("Prison 7"));
    ASSERT_TRUE(PumpUntil([&] { return bob.client.InRoom() && ann.joined.size() == 1; })) << Output();
    EXPECT_EQ(bob.client.LocalMemberNumber(), 2);
    EXPECT_TRUE(bob.disconnects.empty());
    EXPECT_NE(a->text.find("join \"Prison 7\" member 2 \"Bob\""), std::string::npos) << Output();
    ASSERT_TRUE(bob.client.Call("Hello", {std::string("from B")}, true));
    ASSERT_TRUE(PumpUntil([&] { return ann.calls.size() == 1; }));
    EXPECT_EQ(ann.calls[0].sender, 2);

    // A holds two members, B none: a room asked for at A is made on B.
    RecordingClient& cid = InLobby("Cid", portA);
    ASSERT_TRUE(
        PumpUntil([&] { return cid.Listed("Prison 7") && cid.Listed("Prison 7")->memberCount == 2; }));
    PumpUntil([] { return false; }, 800);  // B's next beat shows A's load
    ASSERT_TRUE(cid.client.CreateRoom("Second", {}));
    ASSERT_TRUE(PumpUntil([&] { return cid.client.InRoom(); })) << Output();
    EXPECT_EQ(WorkerOf(*b, "Second"), 1) << Output();
    EXPECT_EQ(WorkerOf(*a, "Second"), 0) << Output();
}

TEST_F(ClusterTest, KillingNodeARemovesItsRoomsWithinTheTimeToLive) {
    Child *a = nullptr, *b = nullptr;
    const std::uint16_t portA = Node(a), portB = Node(b);
    InRoom("Ann", portA, "Prison 7", true);
    RecordingClient& bob = InLobby("Bob", portB);
    ASSERT_TRUE(PumpUntil([&] { return bob.Listed("Prison 7") != nullptr; })) << Output();
    ::kill(a->pid, SIGKILL);  // no goodbye: only the time-to-live removes its rooms
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return bob.Listed("Prison 7") == nullptr; }, 6000)) << Output();
    // Within the time-to-live of 2 s and one beat of the reading node.
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::milliseconds(4500));
    bob.client.JoinRoom("Prison 7");
    ASSERT_TRUE(PumpUntil([&] { return !bob.joinFailures.empty(); }));
    EXPECT_EQ(bob.joinFailures[0], RoomFailure::Missing);
}

TEST_F(ClusterTest, NodesOfOtherRegionsAndBuildsNeverMeet) {
    Child *a = nullptr, *us = nullptr, *newer = nullptr, *same = nullptr;
    const std::uint16_t portA = Node(a, "eu", "b1");
    const std::uint16_t portUs = Node(us, "us", "b1");
    const std::uint16_t portNewer = Node(newer, "eu", "b2");
    const std::uint16_t portSame = Node(same, "eu", "b1");
    InRoom("Ann", portA, "Prison 7", true);
    RecordingClient& inUs = InLobby("Usa", portUs);
    RecordingClient& onNewer = InLobby("New", portNewer);
    RecordingClient& onSame = InLobby("Eve", portSame);
    // The same cluster sees the room; by then the others have had their beats too.
    ASSERT_TRUE(PumpUntil([&] { return onSame.Listed("Prison 7") != nullptr; })) << Output();
    PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(inUs.Listed("Prison 7"), nullptr);
    EXPECT_EQ(onNewer.Listed("Prison 7"), nullptr);
    inUs.client.JoinRoom("Prison 7");
    onNewer.client.JoinRoom("Prison 7");
    ASSERT_TRUE(PumpUntil([&] { return !inUs.joinFailures.empty() && !onNewer.joinFailures.empty(); }));
    EXPECT_EQ(inUs.joinFailures[0], RoomFailure::Missing);
    EXPECT_EQ(onNewer.joinFailures[0], RoomFailure::Missing);
}

}  // namespace
}  // namespace cb::relay::testkit
