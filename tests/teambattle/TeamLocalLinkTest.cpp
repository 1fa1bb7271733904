// The local team battle's peer link on loopback against a bare peer: records and addressed hits
// are taken only from the peer the link heard them from.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "TeamBattleFixture.h"
#include "platform/net/PeerLink.h"
#include "session/LocalPeers.h"
#include "teambattle/TeamPeerLink.h"

namespace {

// Runs the manager's TeamPeerLink against a second, bare PeerLink in the same process, over real
// loopback sockets. SetUp points the two at each other and waits until the other peer's record has
// claimed a slot. Run then drives both sides in small frames until a condition holds or time runs
// out, and the test sends forged and honest messages to compare their effect.
class TeamLocalLinkLoopbackTest : public TeamBattleFixture {
  protected:
    void SetUp() override {
        cb::PeerLinkSettings s = TeamPeerLink::DefaultSettings();
        // With port 0 the actual port is known only once a link is up, so each side is given the
        // other's address afterwards through DiscoveryPort. The settings must be in place before
        // the component is added.
        s.discoveryPort = 0;
        s.announceTargets = {};
        s.beaconIntervalMs = 50;
        TeamPeerLink::UseSettings(s);
        CreateManager(MultiMode::LocalWiFi);
        teamLink = managerObject->AddComponent<TeamPeerLink>();
        Step();
        ASSERT_NE(teamLink->link(), nullptr);
        s.displayName = "Other";
        other = std::make_unique<cb::PeerLink>(s, [](const std::string&, const std::string&) {});
        ASSERT_TRUE(other->Start());
        other->AddAnnounceTarget("127.0.0.1:" + std::to_string(teamLink->link()->DiscoveryPort()));
        teamLink->link()->AddAnnounceTarget("127.0.0.1:" + std::to_string(other->DiscoveryPort()));
        // Must be filled before the first Run, which sends it every 25th frame, starting with
        // frame 0. That first record is what claims the slot awaited below.
        ownLine = PlayerInfo::PlayerInfoToString(Other(other->LocalPeerId(), TeamType::Robber));
        manager->myPlayerInfo.mTeam = TeamType::Cop;
        manager->myPlayerInfo.mConnnectStatus = ConnectStatus::InGame;
        ASSERT_TRUE(Run([&] { return Slot(other->LocalPeerId()) != nullptr; })) << "linked";
    }
    void TearDown() override {
        other->Stop();
        // The settings are static and would otherwise carry over into later tests.
        TeamPeerLink::UseSettings(TeamPeerLink::DefaultSettings());
    }
    bool Run(const std::function<bool()>& done, int timeoutMs = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (int frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
            other->Poll();
            // Its own record now and then keeps the other device from falling silent.
            if (!ownLine.empty() && frame % 25 == 0) other->SendRecord(ownLine);
            local_peers::LinkPeersInSight(*other);
            Step();
            if (done()) return true;
            // Frames at a few hundred a second: the battle clock must not run out meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void Settle() {
        // A condition that never holds makes Run use its full 200 ms, which gives an unwanted
        // message time to show its effect.
        Run([] { return false; }, 200);
    }
    std::string Id() const { return other->LocalPeerId(); }
    std::string Me() const { return manager->myPlayerInfo.mId; }

    TeamPeerLink* teamLink = nullptr;
    std::unique_ptr<cb::PeerLink> other;
    std::string ownLine;
};

TEST_F(TeamLocalLinkLoopbackTest, RecordsAndHitsCountOnlyFromThePeerTheyCameFrom) {
    PlayerInfo forged = Other("424242", TeamType::Robber);
    other->SendRecord(PlayerInfo::PlayerInfoToString(forged));
    // Waiting for the nickname means that a record later than the claiming one was taken, so the
    // link was working while the forged record was refused.
    ASSERT_TRUE(Run([&] {
        const PlayerInfo* slot = Slot(Id());
        return slot && slot->mNickName == "Nick" + Id();
    }));
    EXPECT_EQ(Slot("424242"), nullptr);

    other->SendRawBytes(
        TeamPeerLink::EncodeAddressed({Me()}, "ExampleCharacter", "PlayerDamageStrOnline", "424242@50"));
    Settle();
    EXPECT_EQ(soldier->blood, 100) << "a hit naming another attacker is refused";
    other->SendRawBytes(
        TeamPeerLink::EncodeAddressed({Me()}, "ExampleCharacter", "PlayerDamageStrOnline", Id() + "@30"));
    // From 100, the honest hit of 30 leaves exactly 70.
    ASSERT_TRUE(Run([&] { return soldier->blood == 70; }));
}

}  // namespace
