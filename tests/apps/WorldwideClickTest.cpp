// The worldwide path clicked through from the main menu on a loopback relay: region, a room of
// practice robbers, join, the prison lobby and back; creating a room that another client then
// lists; and the errors a player can cause, each leaving the menu usable.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MenuFixture.h"
#include "RelayChoice.h"
#include "RobberProcesses.h"
#include "frontend/MultiplayerSelectDirector.h"
#include "frontend/WVTConnectMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/net/RelayClient.h"
#include "platform/ui/UICamera.h"
#include "progress/UserDataController.h"
#include "progress/WordFilter.h"
#include "relay/EmbeddedRelay.h"
#include "session/RoomLink.h"
#include "session/WorldwideRoom.h"
#include "session/ZTMultiplayerManager.h"

namespace cb::client {
namespace {

constexpr const char* kChoice = "UI Root/Root(WorldWide)/Panel(RoomChoice)";
constexpr const char* kConnect = "UI Root/Root(WorldWide)/Panel(RoomChoice)/ConnectMenu";
constexpr const char* kCreate = "UI Root/Root(WorldWide)/Panel(RoomCreate)";
constexpr const char* kEntry = "UI Root/RoomScrollView/RoomList/WVTRoomEntry(Clone)";
constexpr const char* kLoading = "UI Root/Root(Loading)/LoadingLabel";

std::string At(const char* base, const std::string& rest) {
    return std::string(base) + "/" + rest;
}

// The relay runs on its own thread and the robbers in their own processes: frames of the menu
// are interleaved with short real waits so that their answers arrive.
class WorldwideClick : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        port = relay.Start();
        ASSERT_NE(port, 0);
    }
    // The client's relay connection for every region, as the program installs it.
    void UseRelay(const std::string& address, int timeoutMs = 10000) {
        RelayClientSettings settings;
        settings.regionAddresses.fill(address);
        settings.roomListIntervalMs = 100;
        settings.timeoutMs = timeoutMs;
        world.AddSystem<ClientRelay>(settings);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        relay.Stop();
    }

    template <class Done>
    bool Wait(Done done, float seconds = 10.0f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // From the main menu to the worldwide room list, connected.
    void OpenRoomList() {
        UseRelay("127.0.0.1:" + std::to_string(port));
        Load("MainMenu");
        ASSERT_TRUE(Tap("UI Root/Root(Menu)/Panel(MainMenu)/Button(Worldwide)"));
        ASSERT_EQ(Scene(), "MultiplayerSelect");
        ASSERT_TRUE(Wait([&] { return LabelText(At(kConnect, "StatusLabel")).rfind("Connected", 0) == 0; }))
            << LabelText(At(kConnect, "StatusLabel"));
    }

    // A second device on the same relay, in its lobby.
    std::unique_ptr<RelayClient> OtherClient() {
        RelayClientSettings settings;
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
        settings.roomListIntervalMs = 100;
        auto other = std::make_unique<RelayClient>(settings);
        other->Connect(worldwide_room::kRelayGameVersion);
        Wait([&] {
            other->Poll();
            return other->State() == RelayState::ConnectedToLobby;
        });
        KeepPolled(*other);
        return other;
    }

    relay::EmbeddedRelay relay;
    std::uint16_t port = 0;
};

TEST_F(WorldwideClick, RegionThenAPracticeRoomThenJoinReachesThePrisonLobbyAndBack) {
    RobberProcesses robbers(port, "Practice Yard", 2, "ZTScene1_1");
    ASSERT_TRUE(robbers.started());
    OpenRoomList();
    // The robbers' room is in the US lobby: Europe lists other rooms, the US lists theirs.
    ASSERT_TRUE(Tap(At(kConnect, "Region(EU)")));
    EXPECT_EQ(world.FindObjectOfType<WVTConnectMenu>()->tCurServer, WVTConnectMenu::WWServerList::EU);
    ASSERT_TRUE(Tap(At(kConnect, "Region(US)")));
    ASSERT_TRUE(Wait([&] { return Active(kEntry) && LabelText(At(kEntry, "Players")) == "2/16"; }, 30.0f))
        << LabelText(At(kConnect, "StatusLabel"));
    EXPECT_EQ(LabelText(At(kEntry, "RoomName")), "Practice Yard");
    EXPECT_EQ(LabelText(At(kEntry, "MapName")), "West Prison");

    ASSERT_TRUE(Tap(kEntry));
    ASSERT_TRUE(Wait([&] { return Scene() == "ZTScene1_1"; }));
    EXPECT_TRUE(Active("UI Root/Panel(Lobby)"));
    ASSERT_TRUE(Wait([&] { return RoomLink::Current()->RoomMemberCount() == 3; }));
    EXPECT_EQ(RoomLink::Current()->RoomName(), "Practice Yard");
    // The word filter came along from the main menu on the growth object and filters the round's chat.
    ASSERT_NE(WordFilter::mInstance, nullptr);
    EXPECT_EQ(WordFilter::mInstance->FilterString("oh shit").find("shit"), std::string::npos);

    ASSERT_TRUE(Tap("UI Root/Panel(Lobby)/Button(Mainmenu)"));
    EXPECT_EQ(Scene(), "LoadingToMenu");
    StepSeconds(2.1f);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_FALSE(RoomLink::Current()->InRoom());
}

TEST_F(WorldwideClick, ACreatedRoomCarriesItsNameMapAndRoundTimeToASecondClient) {
    OpenRoomList();
    ASSERT_TRUE(Tap(At(kChoice, "Button(Create)")));
    ASSERT_TRUE(Active(kCreate));
    ASSERT_TRUE(Tap(At(kCreate, "Input(RoomName)")));
    for (int i = 0; i < 30; ++i) UICamera::InjectText("\b");
    UICamera::InjectText("Night Shift");
    Step(2);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Tap(At(kCreate, "RoundTime/Button(Add)")));
    EXPECT_EQ(LabelText(At(kCreate, "RoundTime/MaxTimeLabel")), "Round Time : 20");
    ASSERT_TRUE(Tap(At(kCreate, "Button(MapNext)")));
    ASSERT_TRUE(Tap(At(kCreate, "Button(Start)")));
    ASSERT_TRUE(Wait([&] { return Scene() == "ZTScene2_1"; }));
    EXPECT_EQ(UserDataController::GetMyRoomName(), "Night Shift");
    Step();
    ASSERT_NE(ZTMultiplayerManager::mInstance, nullptr);
    EXPECT_FLOAT_EQ(ZTMultiplayerManager::mInstance->ZT_MAX_GAME_ROUND_TIME, 20 * 60.0f)
        << "the round reads the room's time";

    auto other = OtherClient();
    const RoomListing* found = nullptr;
    ASSERT_TRUE(Wait([&] {
        other->Poll();
        for (const RoomListing& room : other->RoomList())
            if (room.name == "Night Shift") found = &room;
        return found != nullptr;
    }));
    EXPECT_EQ(found->properties.at("roundtime"), "20");
    EXPECT_EQ(found->properties.at("map"), "ZTScene2_1");
    EXPECT_EQ(found->properties.at("version"), UserDataController::GetStrVersion());
    EXPECT_EQ(found->memberCount, 1);
}

TEST_F(WorldwideClick, ATakenNameAFullRoomAndAClosedRoomSayWhyAndReturnToTheList) {
    auto other = OtherClient();
    ASSERT_TRUE(other->CreateRoom(
        "Taken", worldwide_room::Options("ZTScene1_1", UserDataController::GetStrVersion(), 15, 1)));
    ASSERT_TRUE(Wait([&] {
        other->Poll();
        return other->InRoom();
    }));
    UserDataController::SetMyRoomName("Taken");
    OpenRoomList();

    // Creating a room under a name the relay already holds.
    ASSERT_TRUE(Tap(At(kChoice, "Button(Create)")));
    ASSERT_TRUE(Tap(At(kCreate, "Button(Start)")));
    ASSERT_TRUE(Wait([&] { return LabelText(kLoading) == "Room Name Already Exist!"; }));
    ASSERT_TRUE(Wait([&] { return Active(kChoice) && !Active(kLoading); }, 8.0f));

    // Joining the same room, which holds its one member.
    ASSERT_TRUE(Wait([&] { return Active(kEntry) && LabelText(At(kEntry, "Players")) == "1/1"; }, 10.0f));
    ASSERT_TRUE(Tap(kEntry));
    ASSERT_TRUE(Wait([&] { return LabelText(kLoading) == "Selected Room Is Full!"; }));
    ASSERT_TRUE(Wait([&] { return Active(kChoice); }, 6.0f));
    EXPECT_EQ(Scene(), "MultiplayerSelect");

    // A room its members closed to newcomers, found by the search field.
    auto closer = OtherClient();
    ASSERT_TRUE(closer->CreateRoom(
        "Shut Cells", worldwide_room::Options("ZTScene1_1", UserDataController::GetStrVersion(), 15, 8)));
    ASSERT_TRUE(Wait([&] {
        closer->Poll();
        return closer->InRoom();
    }));
    closer->SetRoomOpen(false);
    ASSERT_TRUE(Tap(At(kConnect, "Input(Search)")));
    UICamera::InjectText("shut");
    ASSERT_TRUE(Wait([&] {
        closer->Poll();
        return LabelText(At(kConnect, "StatusLabel")) == "Connected to US - 1 room" &&
               LabelText(At(kEntry, "RoomName")) == "Shut Cells";
    }));
    ASSERT_TRUE(Tap(kEntry));
    ASSERT_TRUE(Wait([&] { return LabelText(kLoading) == "Selected Room Is Closed!"; }));
    ASSERT_TRUE(Wait([&] { return Active(kChoice); }, 6.0f));
    // Still usable: back to the main menu.
    ASSERT_TRUE(Tap(At(kChoice, "Button(Back)")));
    StepSeconds(0.3f);
    EXPECT_EQ(Scene(), "MainMenu");
}

// Europe's server never answers: a region picked while Europe's link is still on its way up is
// the one the menu reaches, and the list it shows is that region's.
TEST_F(WorldwideClick, ARegionPickedWhileTheLastOneIsStillConnectingIsTheOneReached) {
    RelayClientSettings settings;
    settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
    settings.regionAddresses[RelayRegionIndex(RelayRegion::EU)] = "127.0.0.1:1";
    settings.roomListIntervalMs = 100;
    world.AddSystem<ClientRelay>(settings);
    auto other = OtherClient();
    ASSERT_TRUE(other->CreateRoom(
        "Us Only", worldwide_room::Options("ZTScene1_1", UserDataController::GetStrVersion(), 15, 8)));
    Load("MainMenu");
    ASSERT_TRUE(Tap("UI Root/Root(Menu)/Panel(MainMenu)/Button(Worldwide)"));
    ASSERT_TRUE(Tap(At(kConnect, "Region(EU)")));
    ASSERT_TRUE(Wait([&] { return LabelText(At(kConnect, "StatusLabel")) == "Connecting to EU..."; }))
        << LabelText(At(kConnect, "StatusLabel"));
    ASSERT_TRUE(Tap(At(kConnect, "Region(US)")));
    ASSERT_TRUE(Wait([&] {
        other->Poll();
        return LabelText(At(kConnect, "StatusLabel")) == "Connected to US - 1 room" &&
               LabelText(At(kEntry, "RoomName")) == "Us Only";
    })) << LabelText(At(kConnect, "StatusLabel"));
}

TEST_F(WorldwideClick, WithNoRelayReachableTheListSaysSoAndTheMenuStaysUsable) {
    relay.Stop();
    UseRelay("127.0.0.1:1", 300);
    Load("MainMenu");
    ASSERT_TRUE(Tap("UI Root/Root(Menu)/Panel(MainMenu)/Button(Worldwide)"));
    ASSERT_TRUE(Wait(
        [&] { return LabelText(At(kConnect, "StatusLabel")) == "Cannot reach the US server, retrying..."; },
        5.0f))
        << LabelText(At(kConnect, "StatusLabel"));
    // Creating a room needs a connection: the creation panel stays shut.
    ASSERT_TRUE(Tap(At(kChoice, "Button(Create)")));
    EXPECT_FALSE(Active(kCreate));
    ASSERT_TRUE(Tap(At(kChoice, "Button(Back)")));
    StepSeconds(0.3f);
    EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace cb::client
