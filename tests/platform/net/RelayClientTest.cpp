// The relay client on its own: addresses, connection states, and the embedded relay it starts itself.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/net/RelayClient.h"
#include "relay/EmbeddedRelay.h"

namespace cb {
namespace {

// Gives every client both calls in each round, all on the test's thread, so no client stalls while
// another is being waited for. The pointers are borrowed: the clients have to outlive the call.
bool PollUntil(std::vector<RelayClient*> clients, const std::function<bool()>& done, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        for (RelayClient* c : clients) {
            c->Poll();
            c->Flush();
        }
        if (done()) return true;
    }
    // Checks once more for a condition met in the very last round.
    return done();
}

TEST(RelayEndpoint, ParsesHostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    // The port is tried on both sides of its limits: 1 and 65535 pass, 0 and 65536 do not.
    // Trailing letters, an empty host and a missing port are refused as well.
    const Case cases[] = {
        {"127.0.0.1:5055", true, "127.0.0.1", 5055},
        {"relay.local:1", true, "relay.local", 1},
        {"h:65535", true, "h", 65535},
        {"h:65536", false, "", 0},
        {"h:0", false, "", 0},
        {"h:", false, "", 0},
        {":5055", false, "", 0},
        {"h:50x", false, "", 0},
        {"no port", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto e = ParseRelayEndpoint(c.text);
        // ASSERT, because the lines below dereference the result whenever the row expects one.
        ASSERT_EQ(e.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(e->host, c.host);
        EXPECT_EQ(e->port, c.port);
    }
}

TEST(RelayAddresses, OneAddressForAllOrOnePerRegion) {
    std::array<std::string, kRelayRegionCount> out;
    std::string error;
    ASSERT_TRUE(ParseRelayAddresses("10.0.0.1:5055", out, error)) << error;
    // A single address fills every region's slot. The comparison with an array of 4 compiles only
    // while kRelayRegionCount is 4.
    EXPECT_EQ(out, (std::array<std::string, 4>{"10.0.0.1:5055", "10.0.0.1:5055", "10.0.0.1:5055",
                                               "10.0.0.1:5055"}));
    // EU lands in slot 1 and JP in slot 3. The other two slots come out empty although the parse
    // before had filled them, so nothing is carried over from the old contents.
    ASSERT_TRUE(ParseRelayAddresses("EU=eu.example:6000,JP=10.0.0.2:7000", out, error)) << error;
    EXPECT_EQ(out, (std::array<std::string, 4>{"", "eu.example:6000", "", "10.0.0.2:7000"}));
    // Among these are a region given twice, an entry without a port and a trailing comma that
    // leaves an empty entry.
    for (const char* bad : {"", "nowhere", "MARS=h:1", "EU=h:1,EU=h:2", "EU=h", "EU=h:1,", "US:h:1=2"}) {
        // Starts from the good result above, so the comparison below shows that a refused text
        // leaves the output as it was, with no region half written.
        std::array<std::string, kRelayRegionCount> kept = out;
        EXPECT_FALSE(ParseRelayAddresses(bad, kept, error)) << bad;
        EXPECT_EQ(kept, out) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(RelayClientState, ConnectNeedsAVersionAndAReachableRegion) {
    RelayClient noRelay;
    EXPECT_FALSE(noRelay.Connect("v1"));  // no address and no embedded relay
    EXPECT_EQ(noRelay.State(), RelayState::Disconnected);
    EXPECT_FALSE(noRelay.IsConnected());
    EXPECT_EQ(noRelay.RoundTripTimeMs(), 0);

    RelayClientSettings s;
    // Only slot 0 holds a usable address. Slot 1, the one for EU, has text that does not parse, so
    // choosing EU must make Connect fail.
    s.regionAddresses = {"127.0.0.1:9", "bad address", "", ""};
    RelayClient client(s);
    // An empty version is refused, and so is one of 65 characters, though the region itself could
    // be reached.
    EXPECT_FALSE(client.Connect(""));
    EXPECT_FALSE(client.Connect(std::string(65, 'v')));
    client.SetPreferredRegion(RelayRegion::EU);
    EXPECT_FALSE(client.Connect("v1"));
    client.SetPreferredRegion(RelayRegion::Default);
    // True means only that the attempt has begun. Nobody polls this client, so it stays in
    // Connecting whether or not anything listens at the address.
    EXPECT_TRUE(client.Connect("v1"));
    EXPECT_EQ(client.State(), RelayState::Connecting);
    EXPECT_FALSE(client.Connect("v1"));        // already connecting
    EXPECT_FALSE(client.CreateRoom("R", {}));  // not in the lobby yet
    // A link nobody has answered yet has no goodbye to wait for: it can set out again at once.
    client.Disconnect();
    EXPECT_EQ(client.State(), RelayState::Disconnected);
    EXPECT_TRUE(client.Connect("v1"));
}

// Calls are copied into the list, so they can be examined long after the callback has returned.
struct Listener : RelayListener {
    int joined = 0;
    std::vector<RemoteCall> calls;
    std::vector<std::string> disconnects;
    void OnJoinedRoom() override { ++joined; }
    void OnCall(const RemoteCall& c) override { calls.push_back(c); }
    void OnDisconnected(const std::string& r) override { disconnects.push_back(r); }
};

TEST(EmbeddedRelay, ClientsWithNoAddressMeetOnTheRelayTheyStart) {
    auto relay = std::make_shared<relay::EmbeddedRelay>();
    RelayClientSettings s;
    s.roomListIntervalMs = 50;
    // Has to come before the clients are built, since they get their settings in the constructor.
    // Both are built from the same settings and so share one relay.
    relay::UseEmbeddedRelay(s, relay);
    RelayClient a(s), b(s);
    Listener la, lb;
    a.SetListener(&la);
    b.SetListener(&lb);
    ASSERT_TRUE(a.Connect("v1"));
    // No polling has happened yet, so the relay must have been started, and its port known, within
    // the first Connect.
    ASSERT_NE(relay->Port(), 0);
    ASSERT_TRUE(b.Connect("v1"));
    ASSERT_TRUE(PollUntil({&a, &b}, [&] { return a.IsConnected() && b.IsConnected(); }));
    ASSERT_TRUE(a.CreateRoom("Local", {}));
    // The second client waits until the room shows up in its own list; the 50 ms interval set
    // above keeps that wait short.
    ASSERT_TRUE(PollUntil({&a, &b}, [&] { return a.InRoom() && !b.RoomList().empty(); }));
    ASSERT_TRUE(b.JoinRoom("Local"));
    ASSERT_TRUE(PollUntil({&a, &b}, [&] { return b.InRoom() && a.RoomMemberCount() == 2; }));
    ASSERT_TRUE(b.Call("OtherPlayersInfoToLocation", {std::string("record")}, false));
    ASSERT_TRUE(PollUntil({&a, &b}, [&] { return !la.calls.empty(); }));
    // The second client joined the room after its creator and is member 2 there.
    EXPECT_EQ(la.calls[0].sender, 2);

    // Switching regions: disconnect and connect again at once, as the region buttons do.
    a.Disconnect();
    a.SetPreferredRegion(RelayRegion::JP);
    // Unlike the unanswered link in the test above, this one was fully up and in a room, and
    // Connect must still succeed without a poll in between.
    ASSERT_TRUE(a.Connect("v1"));
    ASSERT_TRUE(PollUntil({&a, &b}, [&] { return a.State() == RelayState::ConnectedToLobby; }));
    // The room's other member sees the count drop from 2 to 1, so the disconnect reached the relay
    // despite the immediate reconnect.
    EXPECT_TRUE(PollUntil({&a, &b}, [&] { return b.RoomMemberCount() == 1; }));

    relay->Stop();  // the relay going away is noticed as a disconnect
    ASSERT_TRUE(PollUntil({&a, &b}, [&] { return !a.IsConnected() && !b.IsConnected(); }));
    EXPECT_FALSE(lb.disconnects.empty());
}

}  // namespace
}  // namespace cb
