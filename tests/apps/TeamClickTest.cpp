// The team battles clicked from the main menu: worldwide, creating a room on a team map and joining
// a room of practice soldiers, each reaching the team lobby in a room of the relay; locally, the
// team map of the local screen, where the battle's peer link finds another device.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MenuFixture.h"
#include "RelayChoice.h"
#include "RobberProcesses.h"
#include "platform/net/PeerLink.h"
#include "platform/net/RelayClient.h"
#include "progress/UserDataController.h"
#include "relay/EmbeddedRelay.h"
#include "session/LocalPeers.h"
#include "session/RoomLink.h"
#include "session/WorldwideRoom.h"
#include "teambattle/PlayerInfo.h"
#include "teambattle/TeamPeerLink.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace cb::client {
namespace {

// Clicks from the main menu into team battles and checks that the lobby shows the right room and
// players. The worldwide tests run a relay inside the test process and point each region at it,
// while the local test plays a second device with its own peer link. Answers arrive over real
// sockets in real time, so tests poll with Wait, which steps the world until a condition holds or
// time runs out. Relay addresses and peer link settings must be in place before the scene that
// uses them loads.
constexpr const char* kMainMenu = "UI Root/Root(Menu)/Panel(MainMenu)";
constexpr const char* kChoice = "UI Root/Root(WorldWide)/Panel(RoomChoice)";
constexpr const char* kConnect = "UI Root/Root(WorldWide)/Panel(RoomChoice)/ConnectMenu";
constexpr const char* kCreate = "UI Root/Root(WorldWide)/Panel(RoomCreate)";
constexpr const char* kEntry = "UI Root/RoomScrollView/RoomList/WVTRoomEntry(Clone)";
constexpr const char* kLobby = "UI Root/Panel(Lobby)";

std::string At(const char* base, const std::string& rest) {
    return std::string(base) + "/" + rest;
}

// Frames interleaved with short real waits, so the relay's and the other device's answers arrive.
class TeamClick : public MenuFixture {
  protected:
    template <class Done>
    bool Wait(Done done, float seconds = 10.0f) {
        // The limit is in real seconds, not game time, because the relay and other processes do
        // not follow the world's frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            // Work for the other side is done before each frame, so what it sends can be picked up
            // by the step that follows.
            if (pump) pump();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last check after the deadline, since the final step may have met the condition.
        return done();
    }
    static int OthersKnown() {
        int n = 0;
        // Entries whose id is the text "null" are empty slots and are not counted. Without a
        // manager the answer is 0, so this can be polled while a scene is still loading.
        if (WVTMultiplayerManager* m = WVTMultiplayerManager::mInstance)
            for (const PlayerInfo& p : m->otherPlayersInfoList) n += p.mId != "null";
        return n;
    }
    // Left empty unless a fixture has another device to keep running.
    std::function<void()> pump;
};

class WorldwideTeamClick : public TeamClick {
  protected:
    void SetUp() override {
        TeamClick::SetUp();
        port = relay.Start();
        // Port 0 means the relay did not start, and there would be no address to give the client.
        ASSERT_NE(port, 0);
        RelayClientSettings settings;
        // All regions lead to the same local relay, so the result does not depend on which region
        // the client picks.
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
        // A short interval between room lists keeps the waits for a new room brief.
        settings.roomListIntervalMs = 100;
        world.AddSystem<ClientRelay>(settings);
    }
    void TearDown() override {
        // The world is taken down first, while the relay it talks to is still running.
        TeamClick::TearDown();
        relay.Stop();
    }
    void OpenRoomList() {
        Load("MainMenu");
        ASSERT_TRUE(Tap(At(kMainMenu, "Button(Worldwide)")));
        ASSERT_EQ(Scene(), "MultiplayerSelect");
        // Only the start of the label is compared, so text after the word does not matter.
        ASSERT_TRUE(Wait([&] { return LabelText(At(kConnect, "StatusLabel")).rfind("Connected", 0) == 0; }))
            << LabelText(At(kConnect, "StatusLabel"));
    }

    relay::EmbeddedRelay relay;
    std::uint16_t port = 0;
};

TEST_F(WorldwideTeamClick, ARoomCreatedOnATeamMapOpensTheTeamLobbyInThatRoom) {
    // The name is set before the menu opens, and the created room is expected to carry it.
    UserDataController::SetMyRoomName("Cops Night");
    OpenRoomList();
    ASSERT_TRUE(Tap(At(kChoice, "Button(Create)")));
    ASSERT_TRUE(Active(kCreate));
    EXPECT_EQ(LabelText(At(kCreate, "MapName")), "West Prison");
    // Past the two prisons to the first team battle.
    ASSERT_TRUE(Tap(At(kCreate, "Button(MapNext)")));
    ASSERT_TRUE(Tap(At(kCreate, "Button(MapNext)")));
    EXPECT_EQ(LabelText(At(kCreate, "MapName")), "Yard (Team)");
    EXPECT_FALSE(Active(At(kCreate, "RoundTime"))) << "a team battle's clock is fixed";
    ASSERT_TRUE(Tap(At(kCreate, "Button(Start)")));
    ASSERT_TRUE(Wait([&] { return Scene() == "FreeRun3_1"; }))
        << LabelText("UI Root/Root(Loading)/LoadingLabel");
    Step(2);
    EXPECT_TRUE(Active(kLobby));
    EXPECT_EQ(LabelText(At(kLobby, "Title")), "TEAM BATTLE");
    ASSERT_NE(WVTMultiplayerManager::mInstance, nullptr);
    EXPECT_EQ(WVTMultiplayerManager::mInstance->multiplayerMode, MultiMode::CloudOnline);
    ASSERT_TRUE(RoomLink::Current()->InRoom());
    EXPECT_EQ(RoomLink::Current()->RoomName(), "Cops Night");
    // The seat count is read from the user's settings instead of being fixed here. With 8 seats,
    // for example, the label would have to read "Cops Night (1/8)".
    const std::string seats = std::to_string(UserDataController::GetMyRoomWWMaxPlayers());
    ASSERT_TRUE(Wait([&] { return LabelText(At(kLobby, "RoomName")) == "Cops Night (1/" + seats + ")"; }))
        << LabelText(At(kLobby, "RoomName"));
    // The player's id stays "null" until it is assigned, so the comparison with the room's member
    // number has to wait for it.
    ASSERT_TRUE(Wait([&] { return WVTMultiplayerManager::mInstance->myPlayerInfo.mId != "null"; }));
    EXPECT_EQ(WVTMultiplayerManager::mInstance->myPlayerInfo.mId,
              std::to_string(RoomLink::Current()->LocalMemberNumber()));
}

TEST_F(WorldwideTeamClick, PracticeSoldiersRoomIsListedUnderItsTeamMapAndJoiningMeetsThem) {
    // The soldiers run as separate processes and join through the same relay port, so their room
    // reaches the client as any other player's would.
    RobberProcesses soldiers(port, "Soldier Yard", 2, "FreeRun4_1", {"--mode", "team"});
    ASSERT_TRUE(soldiers.started());
    OpenRoomList();
    // The longer limit leaves time for both processes to start and enter. The entry's presence is
    // tested first, so its label is read only once it exists.
    ASSERT_TRUE(Wait([&] { return Active(kEntry) && LabelText(At(kEntry, "Players")) == "2/16"; }, 30.0f))
        << LabelText(At(kConnect, "StatusLabel"));
    EXPECT_EQ(LabelText(At(kEntry, "RoomName")), "Soldier Yard");
    EXPECT_EQ(LabelText(At(kEntry, "MapName")), "Docks (Team)");
    ASSERT_TRUE(Tap(kEntry));
    ASSERT_TRUE(Wait([&] { return Scene() == "FreeRun4_1"; }));
    Step(2);
    EXPECT_TRUE(Active(kLobby));
    ASSERT_TRUE(Wait([&] { return OthersKnown() == 2; }, 15.0f)) << OthersKnown();
    // Two soldiers and this client make three members.
    EXPECT_EQ(RoomLink::Current()->RoomMemberCount(), 3);
}

class LocalTeamClick : public TeamClick {
  protected:
    void SetUp() override {
        TeamClick::SetUp();
        PeerLinkSettings s = TeamPeerLink::DefaultSettings();
        // Port 0 leaves the choice of a free port to the system, and the empty target list keeps
        // the links from announcing themselves. The test reads the real ports later and introduces
        // the two sides by hand.
        s.discoveryPort = 0;
        s.announceTargets = {};
        s.beaconIntervalMs = 50;
        // The game's link gets these settings before the display name changes, so only the second
        // device is called "Other Device".
        TeamPeerLink::UseSettings(s);
        s.displayName = "Other Device";
        other = std::make_unique<PeerLink>(s, [](const std::string&, const std::string&) {});
        ASSERT_TRUE(other->Start());
        pump = [this] {
            other->Poll();
            local_peers::LinkPeersInSight(*other);  // the game's own rule
            // The record goes out on calls 12, 24, 36 and so on. Repeating it means the test does
            // not hinge on one record sent at the right moment.
            if (++frames % 12 == 0) {
                PlayerInfo me(other->LocalPeerId(), "Other Device");
                me.mConnnectStatus = ConnectStatus::ConnectedToServer;
                other->SendRecord(PlayerInfo::PlayerInfoToString(me));
            }
        };
    }
    void TearDown() override {
        other->Stop();
        // The settings are shared between tests, so the defaults are put back for the next one.
        TeamPeerLink::UseSettings(TeamPeerLink::DefaultSettings());
        TeamClick::TearDown();
    }
    std::unique_ptr<PeerLink> other;
    int frames = 0;
};

TEST_F(LocalTeamClick, TheLocalScreensTeamMapOpensTheLocalTeamLobbyWhereTheOtherDeviceShows) {
    Load("MainMenu");
    ASSERT_TRUE(Tap(At(kMainMenu, "Button(Local)")));
    ASSERT_EQ(Scene(), "LocalMultiplayerSelect");
    EXPECT_EQ(LabelText("UI Root/Root(Local)/MapName"), "West Prison");
    // Stepping back from the first map wraps round to the last. Two steps forward then pass West
    // Prison again and stop at Yard.
    ASSERT_TRUE(Tap("UI Root/Root(Local)/Button(MapPre)"));
    EXPECT_EQ(LabelText("UI Root/Root(Local)/MapName"), "Green Court (Team)");
    ASSERT_TRUE(Tap("UI Root/Root(Local)/Button(MapNext)"));
    ASSERT_TRUE(Tap("UI Root/Root(Local)/Button(MapNext)"));
    EXPECT_EQ(LabelText("UI Root/Root(Local)/MapName"), "Yard (Team)");
    ASSERT_TRUE(Tap("UI Root/Root(Local)/Button(Start)"));
    ASSERT_TRUE(Wait([&] { return Scene() == "FreeRun3"; }));
    Step(2);
    EXPECT_TRUE(Active(kLobby));
    EXPECT_EQ(LabelText(At(kLobby, "Title")), "LOCAL TEAM BATTLE");
    auto* link = world.FindObjectOfType<TeamPeerLink>();
    ASSERT_TRUE(link && link->link());
    // Each side is given the other's real discovery port, because neither has an announce target
    // of its own.
    other->AddAnnounceTarget("127.0.0.1:" + std::to_string(link->link()->DiscoveryPort()));
    link->link()->AddAnnounceTarget("127.0.0.1:" + std::to_string(other->DiscoveryPort()));
    ASSERT_TRUE(Wait([&] { return OthersKnown() == 1; }));
    // The lobby's list names the other device's slot.
    ASSERT_TRUE(Wait([&] {
        // Which slot the other device gets is not fixed, so all twenty labels are tried. In slot 3
        // the text would be "Player_3: Connected".
        for (int i = 1; i <= 20; ++i)
            if (LabelText(At(kLobby, "PlayerList/PlayerStatusLabel_" + std::to_string(i))) ==
                "Player_" + std::to_string(i) + ": Connected")
                return true;
        return false;
    }));
}

}  // namespace
}  // namespace cb::client
