// The local peer link on loopback: discovery, requests, links, records, voice and departure notices.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/PeerLink.h"

namespace cb {
namespace {

// Notices pile up in arrival order and are never cleared, so Has asks whether a notice has ever
// come during the test. A test that waits for a repeat of the same notice has to compare Count
// instead.
struct Receiver {
    std::vector<std::pair<std::string, std::string>> notices;
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& [m, a] : notices) n += m == method;
        return n;
    }
    bool Has(const std::string& method, const std::string& arg) const {
        for (const auto& [m, a] : notices)
            if (m == method && a == arg) return true;
        return false;
    }
};

class PeerLinkTest : public ::testing::Test {
  protected:
    // The receiver stands before the link on purpose: members are destroyed in reverse order, so
    // the link goes first and its callback still has a live receiver if it fires on the way out.
    struct Device {
        Receiver receiver;
        std::unique_ptr<PeerLink> link;
        bool polling = true;  // false: the device went silent, without a goodbye
    };

    // The device is put in devices_ before its link is made, and it lives on the heap. The
    // callback holds d by reference, and that reference, like the one returned, must survive later
    // growth of the vector.
    Device& NewDevice(const std::string& name, bool autoAccept = true) {
        devices_.push_back(std::make_unique<Device>());
        Device& d = *devices_.back();
        PeerLinkSettings s;
        s.displayName = name;
        s.discoveryBindAddress = "127.0.0.1";
        // With port 0 the system picks a free port, so devices and parallel runs do not collide.
        // The real number can only be read through DiscoveryPort() once Start has bound it.
        s.discoveryPort = 0;
        // No targets yet, because the ports of the other devices are not known in advance; the
        // loop below adds them one by one.
        s.announceTargets = {};
        s.linkBindAddress = "127.0.0.1";
        s.beaconIntervalMs = 50;
        // At one beacon every 50 ms, about 20 in a row have to be missed before a peer counts as
        // lost.
        s.peerLostMs = 1000;  // long beside the beacons: a busy machine may pause a device a while
        s.linkTimeoutMs = 2000;
        s.autoAccept = autoAccept;
        d.link = std::make_unique<PeerLink>(
            s, [&d](const std::string& m, const std::string& a) { d.receiver.notices.emplace_back(m, a); });
        std::string error;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function must
        // return a Device. A failed start therefore shows up here first and again in the waits
        // that follow.
        EXPECT_TRUE(d.link->Start(&error)) << error;
        // Every device announces to every other, as a broadcast would.
        for (auto& other : devices_) {
            // The new device is already in the list, so it has to be skipped or it would announce
            // to itself. For the others both directions are added: the older device learns the new
            // port, and the new device learns the older one's.
            if (other.get() == &d) continue;
            other->link->AddAnnounceTarget("127.0.0.1:" + std::to_string(d.link->DiscoveryPort()));
            d.link->AddAnnounceTarget("127.0.0.1:" + std::to_string(other->link->DiscoveryPort()));
        }
        return d;
    }

    // Runs all devices on the test's own thread: each round polls every device still marked as
    // polling and then checks the condition. Nothing moves between calls to this function, so a
    // check made right after a link call sees only what that call did at once. The timeout is
    // spent in full only when the condition never comes true.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& d : devices_)
                if (d->link && d->polling) d->link->Poll();
            if (done()) return true;
        }
        // One last look, for a condition that came true just as the deadline passed.
        return done();
    }

    // Two devices that see each other and are linked.
    std::pair<Device*, Device*> LinkedPair() {
        Device& a = NewDevice("Ann");
        Device& b = NewDevice("Bob");
        // Only Ann's sighting of Bob is awaited, because she is the one who asks and ConnectToPeer
        // needs a peer she knows.
        EXPECT_TRUE(PumpUntil([&] { return a.receiver.Has("peerBecameAvailable", b.link->LocalPeerId()); }));
        EXPECT_TRUE(a.link->ConnectToPeer(b.link->LocalPeerId()));
        // Bob accepts by himself, as autoAccept defaults to true. Both ends are awaited because
        // the two notices need not come in the same round, and callers rely on either side being
        // ready.
        EXPECT_TRUE(PumpUntil([&] {
            return a.receiver.Has("onPeerConnected", b.link->LocalPeerId()) &&
                   b.receiver.Has("onPeerConnected", a.link->LocalPeerId());
        }));
        return {&a, &b};
    }

    // Owning pointers keep each Device at a fixed address, which the callbacks, the references
    // from NewDevice and the pointers from LinkedPair depend on.
    std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(PeerLinkTest, DevicesDiscoverEachOtherAndLoseSightOfSilentOnes) {
    Device& a = NewDevice("Ann");
    Device& b = NewDevice("Bob");
    // The id is kept as a string because it is still needed to match the notice after the link has
    // been stopped.
    const std::string bId = b.link->LocalPeerId();
    ASSERT_TRUE(PumpUntil([&] {
        return a.receiver.Has("peerBecameAvailable", bId) &&
               b.receiver.Has("peerBecameAvailable", a.link->LocalPeerId());
    }));
    EXPECT_EQ(a.link->AvailablePeers(), std::vector<std::string>{bId});
    EXPECT_EQ(a.link->PeerName(bId), "Bob");
    EXPECT_EQ(a.receiver.Count("peerBecameAvailable"), 1);  // repeated beacons announce once

    b.link->Stop();  // says it is leaving
    ASSERT_TRUE(PumpUntil([&] { return a.receiver.Has("peerBecameUnavailable", bId); }));
    EXPECT_TRUE(a.link->AvailablePeers().empty());

    Device& c = NewDevice("Cid");
    const std::string cId = c.link->LocalPeerId();
    ASSERT_TRUE(PumpUntil([&] { return a.receiver.Has("peerBecameAvailable", cId); }));
    // The link object stays alive but PumpUntil skips it, so no goodbye is sent. Ann can notice
    // only by the 1000 ms without beacons, which fits well inside the 5000 ms wait.
    c.polling = false;  // beacons simply stop
    ASSERT_TRUE(PumpUntil([&] { return a.receiver.Has("peerBecameUnavailable", cId); }));
}

TEST_F(PeerLinkTest, LinkedPeersExchangeRecordsAndRawBytesByMethodName) {
    auto [a, b] = LinkedPair();
    const std::string aId = a->link->LocalPeerId();
    // The request is reported to the receiving side even when it is accepted automatically.
    EXPECT_TRUE(b->receiver.Has("receivedConnectionRequestFromPeer", aId));
    EXPECT_EQ(b->link->ConnectedPeers(), std::vector<std::string>{aId});
    EXPECT_EQ(b->link->PeerName(aId), "Ann");

    a->link->SendRecord("Ann_1_(0.00, 1.00, 2.00)");
    a->link->SendRawBytes("hello bytes", false);
    // Both sends are awaited together, so the test does not depend on which of the two arrives
    // first.
    ASSERT_TRUE(PumpUntil([&] {
        return b->receiver.Has("OtherPlayersInfoToLocation", "Ann_1_(0.00, 1.00, 2.00)") &&
               b->receiver.Has("receivedRawBytes", "hello bytes");
    }));
    EXPECT_EQ(a->receiver.Count("OtherPlayersInfoToLocation"), 0);  // never to the sender
}

TEST_F(PeerLinkTest, VoiceChatAndDisconnectNoticeBothEnds) {
    auto [a, b] = LinkedPair();
    const std::string aId = a->link->LocalPeerId();
    const std::string bId = b->link->LocalPeerId();
    ASSERT_TRUE(a->link->StartVoiceChat(bId));
    ASSERT_TRUE(PumpUntil([&] { return b->receiver.Has("onPeerConnectedForVoiceChat", aId); }));
    EXPECT_TRUE(a->receiver.Has("onPeerConnectedForVoiceChat", bId));

    a->link->DisconnectPeer(bId);
    // There is no pumping between DisconnectPeer and these two checks, so the side that hangs up
    // must get its notices from within the call. The other side hears of it only through polling.
    EXPECT_TRUE(a->receiver.Has("onPeerDisconnect", bId));
    EXPECT_TRUE(a->receiver.Has("onPeerDisconnectedFromVoiceChat", bId));
    ASSERT_TRUE(PumpUntil([&] { return b->receiver.Has("onPeerDisconnect", aId); }));
    // Checked without a further wait: the voice notice has to be there by the end of the round
    // that brought onPeerDisconnect.
    EXPECT_TRUE(b->receiver.Has("onPeerDisconnectedFromVoiceChat", aId));
    EXPECT_TRUE(b->link->ConnectedPeers().empty());
    // Bob's device is still running, but voice needs a link, and that has just been closed.
    EXPECT_FALSE(a->link->StartVoiceChat(bId));
}

TEST_F(PeerLinkTest, RequestsWaitForAnAnswerWhenNotAutoAccepted) {
    Device& a = NewDevice("Ann");
    Device& b = NewDevice("Bob", /*autoAccept=*/false);
    const std::string aId = a.link->LocalPeerId();
    const std::string bId = b.link->LocalPeerId();
    ASSERT_TRUE(PumpUntil([&] { return a.receiver.Has("peerBecameAvailable", bId); }));
    ASSERT_TRUE(a.link->ConnectToPeer(bId));
    ASSERT_TRUE(PumpUntil([&] { return b.receiver.Has("receivedConnectionRequestFromPeer", aId); }));
    // A request that is waiting for its answer must not look like a connection to the one who
    // asked.
    EXPECT_FALSE(a.receiver.Has("onPeerConnected", bId));
    // The wait that follows calls ConnectToPeer as its condition, so it is tried again each round
    // and returns false while the old link is closing. The first true ends the wait, so just one
    // new request goes out.
    b.link->DeclinePeer(aId);
    // The refused link closes; asking again is possible once it has.
    ASSERT_TRUE(PumpUntil([&] { return a.link->ConnectToPeer(bId); }));

    // Has would already be true from the declined request, so the second one is recognised by the
    // count reaching 2.
    ASSERT_TRUE(PumpUntil([&] { return b.receiver.Count("receivedConnectionRequestFromPeer") == 2; }));
    ASSERT_TRUE(b.link->AcceptPeer(aId));
    ASSERT_TRUE(PumpUntil([&] { return a.receiver.Has("onPeerConnected", bId); }));
    // A total of one shows that the declined attempt never produced a connected notice.
    EXPECT_EQ(a.receiver.Count("onPeerConnected"), 1);
}

TEST_F(PeerLinkTest, PickerCancelAndUnknownPeersAreHandled) {
    Device& a = NewDevice("Ann");
    a.link->CancelPeerPicker();
    // The notice carries an empty argument and is raised inside the call, without any polling.
    EXPECT_TRUE(a.receiver.Has("onPeerPickerCanceled", ""));
    // An id that reads as a number but was never seen and an id that is no number at all both give
    // a plain false, not an exception.
    EXPECT_FALSE(a.link->ConnectToPeer("12345"));
    EXPECT_FALSE(a.link->ConnectToPeer("not a number"));
    EXPECT_FALSE(a.link->AcceptPeer("12345"));
    EXPECT_FALSE(a.link->StartVoiceChat("12345"));
}

TEST_F(PeerLinkTest, ForeignOrBrokenBeaconsAreIgnored) {
    Device& a = NewDevice("Ann");
    // A bare UDP socket stands in for another program, so the bytes reach the link exactly as
    // written here.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(a.link->DiscoveryPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    using Bytes = std::vector<std::uint8_t>;
    const Bytes good = {'C', 'B', 'P', 'L', 1, 7, 0, 0, 0, 0x10, 0x27, 3, 0, 'E', 'v', 'e'};
    // Broken variants speak for peer 8, so any of them slipping through would show up.
    Bytes other = good;
    other[5] = 8;
    // Works on its own copy of the peer 8 beacon, so each variant differs from a valid one in a
    // single byte.
    auto edited = [&](std::size_t at, std::uint8_t v) {
        Bytes b = other;
        b[at] = v;
        return b;
    };
    Bytes padded = other;
    padded.push_back(0);
    Bytes portZero = other;
    // Both port bytes are cleared, since one left over would still make a port other than zero.
    portZero[9] = 0;
    portZero[10] = 0;
    Bytes longName = other;
    longName[11] = 40;
    // The stated length goes from 3 to 40 and 37 bytes are added, so 3 + 37 matches it again.
    // Length and packet agree, and only the size of the name is left as a reason to refuse it.
    longName.insert(longName.end(), 37, 'x');
    const std::vector<Bytes> broken = {
        edited(0, 'X'),                         // not ours
        edited(4, 9),                           // unknown kind
        Bytes(other.begin(), other.end() - 1),  // cut
        padded,
        portZero,
        longName,
    };
    // The broken beacons go out before the sound one, so that they are normally read by the time
    // peer 7 appears and the count below has something to prove.
    for (const Bytes& b : broken)
        ::sendto(fd, b.data(), b.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::sendto(fd, good.data(), good.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
    ASSERT_TRUE(PumpUntil([&] { return a.receiver.Has("peerBecameAvailable", "7"); }));
    // Count looks at the method alone, so a notice for peer 8 would raise it to 2.
    EXPECT_EQ(a.receiver.Count("peerBecameAvailable"), 1);  // only the sound beacon
    EXPECT_EQ(a.link->PeerName("7"), "Eve");
}

// Several programs' links on one machine: every port of the run opens as a device's discovery
// port, and a run whose next port is taken is not answered again while it stays taken.
TEST(FreeLoopbackPortRun, AnswersPortsThatOpenBelowTheKernelsOwnRange) {
    // A run of no ports answers 0, the same value that stands for no run found.
    EXPECT_EQ(FreeLoopbackPortRun(0), 0);
    const std::uint16_t base = FreeLoopbackPortRun(3);
    // Has to stop the test here: with a base of 0 the loop would start links on ports 0, 1 and 2.
    ASSERT_NE(base, 0);
    EXPECT_GE(base, 10000);
    // The links stay in this vector so that their ports are still taken when the second run is
    // asked for.
    std::vector<std::unique_ptr<PeerLink>> links;
    for (int i = 0; i < 3; ++i) {
        PeerLinkSettings s;
        s.discoveryBindAddress = s.linkBindAddress = "127.0.0.1";
        s.discoveryPort = static_cast<std::uint16_t>(base + i);
        s.announceTargets.clear();
        links.push_back(std::make_unique<PeerLink>(s, [](const std::string&, const std::string&) {}));
        std::string error;
        EXPECT_TRUE(links.back()->Start(&error)) << "port " << base + i << ": " << error;
    }
    const std::uint16_t again = FreeLoopbackPortRun(3);
    // Each run covers three ports, from its first to its first plus 2, and they are apart when one
    // ends before the other begins. With base 12000, again must be at most 11997 or at least
    // 12003. An answer of 0 passes too, as no run was found.
    EXPECT_TRUE(again + 2 < base || again > base + 2) << "a run overlapping taken ports: " << again;
}

}  // namespace
}  // namespace cb
