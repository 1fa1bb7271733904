// The client's relay: addresses from --relay or the stored setting, the embedded relay for regions
// without one, and a real connection over loopback either way.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RelayChoice.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "relay/EmbeddedRelay.h"
#include "session/RoomLink.h"

namespace cb::client {
namespace {

// Checks how the relay addresses are chosen, first as plain settings and then by connecting for
// real. Settings live in memory and log lines are collected in a string, so a test can tell a
// silent choice from a complained-about one. The connection helper polls a client by hand, since
// no world is running to do it.
class RelayChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        // The sink captures this fixture, so it has to be taken out in TearDown before the string
        // it writes to is destroyed.
        Log::SetSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override { Log::SetSink(nullptr); }

    // Polls until the client reaches the lobby or gives up; bounded by the wall clock.
    static bool ReachesLobby(RelayClient& client, RelayRegion region) {
        // The region is set before Connect, so that the connection is made with it.
        client.SetPreferredRegion(region);
        // A refused start fails at once instead of using up the ten seconds.
        if (!client.Connect("test-1")) return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            client.Poll();
            if (client.State() == RelayState::ConnectedToLobby) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string logged;
};

TEST_F(RelayChoiceTest, TheOptionBeatsTheStoredSettingAndRegionsLeftOutUseTheEmbeddedRelay) {
    Prefs::SetString(kRelayAddressKey, "relay.example:7000");
    RelayClientSettings stored = ChooseRelay("");
    EXPECT_EQ(stored.regionAddresses[RelayRegionIndex(RelayRegion::JP)], "relay.example:7000");

    // The stored address is still in place here, yet US comes out empty below: the option replaces
    // the stored setting as a whole and is not merged with it.
    RelayClientSettings chosen = ChooseRelay("EU=127.0.0.1:7100");
    EXPECT_EQ(chosen.regionAddresses[RelayRegionIndex(RelayRegion::EU)], "127.0.0.1:7100");
    EXPECT_EQ(chosen.regionAddresses[RelayRegionIndex(RelayRegion::US)], "")
        << "US plays on the embedded relay";
    EXPECT_TRUE(chosen.startEmbeddedRelay);
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(RelayChoiceTest, AStoredSettingThatDoesNotParseIsLoggedAndIgnored) {
    Prefs::SetString(kRelayAddressKey, "MARS=1.2.3.4:5");
    RelayClientSettings settings = ChooseRelay("");
    // One bad entry must leave no region with an address, so the setting is dropped entirely.
    for (const std::string& address : settings.regionAddresses) EXPECT_EQ(address, "");
    EXPECT_NE(logged.find("RelayAddress is not usable"), std::string::npos) << logged;
}

TEST_F(RelayChoiceTest, TheClientReachesTheAddressGivenAndTheEmbeddedRelayWithout) {
    auto server = std::make_shared<relay::EmbeddedRelay>();  // stands for a relay on another machine
    const std::uint16_t port = server->Start();
    ASSERT_NE(port, 0);
    {
        // The inner block ends this relay's life before the link is expected to be null and before
        // the second one is made.
        ClientRelay given(ChooseRelay("127.0.0.1:" + std::to_string(port)));
        EXPECT_EQ(RoomLink::Current() != nullptr, true) << "the session reaches the link";
        EXPECT_TRUE(ReachesLobby(given.client(), RelayRegion::EU));
        given.OnShutdown();
    }
    EXPECT_EQ(RoomLink::Current(), nullptr);
    ClientRelay embedded(ChooseRelay(""));
    EXPECT_TRUE(ReachesLobby(embedded.client(), RelayRegion::US));
    // No world owns this object, so the test makes the shutdown call itself.
    embedded.OnShutdown();
    server->Stop();
}

}  // namespace
}  // namespace cb::client
