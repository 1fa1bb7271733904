// The local round's room link on loopback against a bare peer: a broken link is made again while
// the other device is in sight, and a call counts only under the number of the peer it came from.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/net/PeerLink.h"
#include "platform/net/RelayWire.h"
#include "session/LocalPeers.h"
#include "session/PeerRoomLink.h"

namespace {

class PeerRoomLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cb::PeerLinkSettings s;
        s.discoveryBindAddress = s.linkBindAddress = "127.0.0.1";
        s.discoveryPort = 0;
        s.announceTargets.clear();
        s.beaconIntervalMs = 50;
        // Peer numbers are random: both ends are drawn again until the room is the side that asks,
        // so only the room's own asking can mend a link the bare peer breaks.
        for (int tries = 0; tries < 64 && (!other || !local_peers::AsksFirst(room->LocalPeerId(), Id()));
             ++tries) {
            if (other) other->Stop();
            room = std::make_unique<PeerRoomLink>(s);
            ASSERT_TRUE(room->Start());
            other = std::make_unique<cb::PeerLink>(s, [](const std::string&, const std::string&) {});
            ASSERT_TRUE(other->Start());
        }
        ASSERT_TRUE(local_peers::AsksFirst(room->LocalPeerId(), Id()));
        other->AddAnnounceTarget("127.0.0.1:" + std::to_string(room->peers().DiscoveryPort()));
        room->peers().AddAnnounceTarget("127.0.0.1:" + std::to_string(other->DiscoveryPort()));
        room->CallReceived.Subscribe([this](const cb::RemoteCall& call) { calls.push_back(call); });
    }
    void TearDown() override { other->Stop(); }

    // Polls both ends until `done` holds or the time is up; the bare peer follows the game's rule.
    bool Run(const std::function<bool()>& done, int timeoutMs = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            other->Poll();
            local_peers::LinkPeersInSight(*other);
            room->Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::string Id() const { return other->LocalPeerId(); }
    bool Linked() const { return room->RoomMemberCount() == 2 && other->ConnectedPeers().size() == 1; }
    void SendCallClaiming(std::uint32_t sender) {
        const cb::wire::Bytes bytes = cb::wire::Encode(cb::wire::ServerMessage{
            cb::wire::CallDelivery{sender, "OtherPlayersInfoToLocation", {std::string("line")}}});
        other->SendRawBytes(std::string(bytes.begin(), bytes.end()));
    }

    std::unique_ptr<PeerRoomLink> room;
    std::unique_ptr<cb::PeerLink> other;
    std::vector<cb::RemoteCall> calls;
};

TEST_F(PeerRoomLinkTest, ABrokenLinkIsMadeAgainWhileTheOtherDeviceIsInSight) {
    ASSERT_TRUE(Run([&] { return Linked(); })) << "linked";
    // The side that does not ask breaks the link and stays in sight.
    other->DisconnectPeer(room->LocalPeerId());
    bool broke = false;
    // A first ask may meet the old link still closing on the other end and wait out its own
    // connect time-out before the next ask: allow for that.
    EXPECT_TRUE(Run(
        [&] {
            broke = broke || room->RoomMemberCount() == 1;
            return broke && Linked();
        },
        15000))
        << (broke ? "not linked again" : "the link never broke");
}

TEST_F(PeerRoomLinkTest, ACallCountsOnlyUnderTheNumberOfThePeerItCameFrom) {
    ASSERT_TRUE(Run([&] { return Linked(); })) << "linked";
    const auto own = static_cast<std::uint32_t>(local_peers::PeerNumber(Id()));
    SendCallClaiming(own + 1);  // another device's number
    SendCallClaiming(own);
    ASSERT_TRUE(Run([&] { return !calls.empty(); }));
    Run([] { return false; }, 100);  // anything still on its way
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sender, static_cast<int>(own));
    EXPECT_EQ(calls[0].method, "OtherPlayersInfoToLocation");
}

}  // namespace
