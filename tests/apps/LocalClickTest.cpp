// The local Wi-Fi path clicked from the main menu: the local screen, the round scene, and another
// device on loopback found over the peer link, each side knowing the other by its peer number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "LocalLink.h"
#include "MenuFixture.h"
#include "platform/net/PeerLink.h"
#include "platform/net/RelayWire.h"
#include "round/ZTPlayerRecord.h"
#include "session/LocalPeers.h"
#include "session/PeerRoomLink.h"
#include "session/ZTMultiplayerManager.h"

namespace cb::client {
namespace {

class LocalClick : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Both ends bind free ports; each is told the other's once it is known.
        PeerLinkSettings theirs;
        theirs.displayName = "Other Device";
        theirs.discoveryBindAddress = theirs.linkBindAddress = "127.0.0.1";
        theirs.discoveryPort = 0;
        theirs.announceTargets.clear();
        theirs.beaconIntervalMs = 50;
        other = std::make_unique<PeerLink>(theirs, [this](const std::string& method, const std::string& arg) {
            if (method != "receivedRawBytes") return;
            auto message =
                wire::DecodeServer({reinterpret_cast<const std::uint8_t*>(arg.data()), arg.size()});
            auto* call = message ? std::get_if<wire::CallDelivery>(&*message) : nullptr;
            if (call && call->method == "OtherPlayersInfoToLocation" && !call->args.empty())
                if (auto* line = std::get_if<std::string>(&call->args[0])) recordFromMenu = *line;
        });
        ASSERT_TRUE(other->Start());
        PeerLinkSettings mine = theirs;
        mine.displayName = "Menu Device";
        mine.announceTargets = {"127.0.0.1:" + std::to_string(other->DiscoveryPort())};
        local = &world.AddSystem<ClientPeerLink>(mine);
    }
    void TearDown() override {
        other->Stop();
        MenuFixture::TearDown();
    }

    template <class Done>
    bool Wait(Done done, float seconds = 10.0f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            other->Poll();
            local_peers::LinkPeersInSight(*other);  // the game's own rule
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    ClientPeerLink* local = nullptr;
    std::unique_ptr<PeerLink> other;
    std::string recordFromMenu;
};

TEST_F(LocalClick, FromTheMenuToTheLocalRoundWhereTheOtherDeviceIsFoundAndBack) {
    Load("MainMenu");
    ASSERT_TRUE(Tap("UI Root/Root(Menu)/Panel(MainMenu)/Button(Local)"));
    ASSERT_EQ(Scene(), "LocalMultiplayerSelect");
    EXPECT_TRUE(Active("UI Root/Root(Local)"));
    EXPECT_FALSE(local->link().IsConnected()) << "the link opens with the round, not with the screen";

    ASSERT_TRUE(Tap("UI Root/Root(Local)/Button(Start)"));
    EXPECT_TRUE(Active("UI Root/Root(Loading)"));
    ASSERT_TRUE(Wait([&] { return Scene() == "ZTScene1"; }));
    ASSERT_TRUE(local->link().IsConnected());
    other->AddAnnounceTarget("127.0.0.1:" + std::to_string(local->link().peers().DiscoveryPort()));

    // Both sides link up; the round knows the other device by its number and sends it records
    // under this device's own number.
    const std::string me = local->link().LocalPeerId(), them = other->LocalPeerId();
    ZTMultiplayerManager* manager = ZTMultiplayerManager::mInstance;
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(Wait([&] {
        const auto& ids = manager->GetTmpPlayerList();
        return std::find(ids.begin(), ids.end(), them) != ids.end() && !recordFromMenu.empty();
    })) << "linked: "
        << other->ConnectedPeers().size();
    EXPECT_EQ(manager->myPlayerInfo->mId, me);
    EXPECT_EQ(ZTPlayerRecord::ParsePlayerIdFromString(recordFromMenu).value_or(""), me);

    ASSERT_TRUE(Tap("UI Root/Panel(Lobby)/Button(Mainmenu)"));
    StepSeconds(2.1f);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(local->link().LocalPeerId(), me) << "the device keeps its number for the run";
}

}  // namespace
}  // namespace cb::client
