// cellbreak-relay --workers: rooms spread over worker processes behind one lobby front, redirects
// followed by the client library, a worker's crash confined to its own rooms.
#include "ProgramClients.h"

namespace cb::relay::testkit {
namespace {

class ShardTest : public ProgramClients {
  protected:
    void StartRelay() {
        port_ = FreeUdpPort();
        relay_ = ProgramClients::StartRelay(port_, {"--workers", "2"});
        ASSERT_NE(relay_, nullptr);
    }
    RecordingClient& InLobby(const std::string& name) { return ProgramClients::InLobby(name, port_); }
    RecordingClient& InRoom(const std::string& name, const std::string& room, bool create) {
        return ProgramClients::InRoom(name, port_, room, create);
    }
    int WorkerOf(const std::string& room) { return ProgramClients::WorkerOf(*relay_, room); }
    int PidOf(int worker) { return ProgramClients::PidOf(*relay_, worker); }

    std::uint16_t port_ = 0;
    Child* relay_ = nullptr;
};

TEST_F(ShardTest, RoomsOnDifferentWorkersNeverSeeEachOthersCalls) {
    StartRelay();
    RecordingClient& a = InRoom("Ann", "North", true);
    RecordingClient& c = InRoom("Cid", "South", true);
    // Creates go to the least loaded worker: two rooms, two workers.
    const int north = WorkerOf("North"), south = WorkerOf("South");
    EXPECT_GT(north, 0);
    EXPECT_GT(south, 0);
    EXPECT_NE(north, south) << relay_->text;

    RecordingClient& b = InRoom("Bob", "North", false);
    RecordingClient& d = InRoom("Dan", "South", false);
    EXPECT_EQ(b.client.LocalMemberNumber(), 2);
    EXPECT_EQ(d.client.LocalMemberNumber(), 2);
    ASSERT_TRUE(PumpUntil([&] { return a.joined.size() == 1 && c.joined.size() == 1; }));

    ASSERT_TRUE(a.client.Call("FromNorth", {std::string("n")}, true));
    ASSERT_TRUE(c.client.Call("FromSouth", {std::string("s")}, true));
    ASSERT_TRUE(PumpUntil([&] { return b.calls.size() == 1 && d.calls.size() == 1; }));
    EXPECT_EQ(b.calls[0].method, "FromNorth");
    EXPECT_EQ(d.calls[0].method, "FromSouth");
    EXPECT_TRUE(a.calls.empty());
    EXPECT_TRUE(c.calls.empty());

    // The front lists both workers' rooms, with their members.
    RecordingClient& e = InLobby("Eve");
    ASSERT_TRUE(PumpUntil([&] {
        return e.Listed("North") && e.Listed("North")->memberCount == 2 && e.Listed("South") &&
               e.Listed("South")->memberCount == 2;
    })) << relay_->text;
    // A name is unique across workers.
    e.client.CreateRoom("South", {});
    ASSERT_TRUE(PumpUntil([&] { return !e.createFailures.empty(); }));
    EXPECT_EQ(e.createFailures[0], RoomFailure::NameTaken);
}

TEST_F(ShardTest, ARedirectIsFollowedWithoutTheGameNoticingAndLeavingGoesBackToTheLobby) {
    StartRelay();
    RecordingClient& a = InRoom("Ann", "North", true);
    RecordingClient& b = InRoom("Bob", "North", false);
    // One lobby, one join: no disconnect or second lobby notice came from switching servers.
    EXPECT_EQ(b.lobbies, 1);
    EXPECT_TRUE(b.disconnects.empty());
    EXPECT_EQ(b.joins, 1);
    EXPECT_EQ(b.client.RoomMemberCount(), 2);
    EXPECT_NE(relay_->text.find("join \"North\" member 2 \"Bob\""), std::string::npos) << relay_->text;

    ASSERT_TRUE(b.client.LeaveRoom());
    ASSERT_TRUE(PumpUntil([&] { return b.leftRooms == 1 && a.left.size() == 1; }));
    EXPECT_EQ(a.left[0], (std::pair<int, LeaveCause>{2, LeaveCause::Left}));
    // Back in the front's lobby: it lists rooms of every worker and can be joined again.
    InRoom("Cid", "South", true);
    ASSERT_TRUE(PumpUntil([&] { return b.Listed("South") != nullptr && b.Listed("North") != nullptr; }));
    ASSERT_TRUE(b.client.JoinRoom("South"));
    ASSERT_TRUE(PumpUntil([&] { return b.client.InRoom(); }));
    EXPECT_EQ(b.client.RoomName(), "South");
    EXPECT_TRUE(b.disconnects.empty());
    EXPECT_EQ(b.lobbies, 1);

    // Refusals from the worker reach the game as refusals.
    RecordingClient& late = InLobby("Late");
    late.client.JoinRoom("Nowhere");
    ASSERT_TRUE(PumpUntil([&] { return !late.joinFailures.empty(); }));
    EXPECT_EQ(late.joinFailures[0], RoomFailure::Missing);
}

TEST_F(ShardTest, AWorkersCrashLosesOnlyItsRooms) {
    StartRelay();
    RecordingClient& a = InRoom("Ann", "North", true);
    RecordingClient& c = InRoom("Cid", "South", true);
    RecordingClient& b = InRoom("Bob", "North", false);
    RecordingClient& d = InRoom("Dan", "South", false);
    const int north = WorkerOf("North");
    const int pid = PidOf(north);
    ASSERT_GT(pid, 0) << relay_->text;
    ASSERT_EQ(::kill(pid, SIGKILL), 0);

    ASSERT_TRUE(relay_->WaitFor("worker " + std::to_string(north) + " pid " + std::to_string(pid) +
                                " ended (killed by signal 9)"))
        << relay_->text;
    // The other worker's room plays on.
    ASSERT_TRUE(c.client.Call("StillHere", {}, true));
    ASSERT_TRUE(PumpUntil([&] { return d.calls.size() == 1; }));
    EXPECT_TRUE(c.client.InRoom());
    // The crashed worker's members lose their link; the front forgets the room.
    ASSERT_TRUE(PumpUntil([&] { return !a.disconnects.empty() && !b.disconnects.empty(); }, 8000));
    RecordingClient& e = InLobby("Eve");
    ASSERT_TRUE(PumpUntil([&] { return e.Listed("South") != nullptr; }));
    EXPECT_EQ(e.Listed("North"), nullptr);
    // The worker is started again and takes rooms.
    ASSERT_TRUE(relay_->WaitFor("worker " + std::to_string(north) + " pid ", 3000));
    ASSERT_TRUE(PumpUntil([&] { return PidOf(north) != pid; }));
    InRoom("Fay", "North", true);
    InRoom("Gus", "West", true);
}

}  // namespace
}  // namespace cb::relay::testkit
