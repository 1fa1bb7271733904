// Every menu screen in a real window under a private Xvfb, at the desktop's 1280 x 720 and a
// phone's 2340 x 1080: the screen is reached by clicks, drawn, and its picture checked for the
// headline's gold. CELLBREAK_SCREENS_DIR=DIR keeps the pictures (docs/screens/ is made this way).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "RelayChoice.h"
#include "WindowScreens.h"
#include "platform/engine/Random.h"
#include "platform/net/RelayClient.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/Texture.h"
#include "platform/ui/UICamera.h"
#include "progress/UserDataController.h"
#include "relay/EmbeddedRelay.h"
#include "session/WorldwideRoom.h"

namespace cb::client {
namespace {

// Drives the menu scenes by loads and taps, then draws the state reached and counts gold pixels as
// proof that a headline was drawn. Each test runs once per screen size, and the size is the test
// parameter that names the picture and sets the expected width. The room test also runs a relay
// and four further clients in the same process. Those need real time to answer, so Wait steps the
// world against the wall clock instead of counting frames.
class MenuScreens : public WindowScreens {
  protected:
    MenuScreens() : WindowScreens("cb-menu-screens-") {}

    // Draws the current state in a window of the parameter's size and checks the picture.
    void Shoot(const std::string& name) {
        const ScreenSize size = GetParam();
        const std::string file = name + "-" + size.suffix + ".png";
        auto picture = ShootWindow(file, size);
        // The picture is dereferenced below, so a missing one must end Shoot here; the calling
        // test still carries on with its next screen.
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width(), size.width);
        // The count covers a quarter of the pixels, so 500 stands for roughly 2000 gold pixels in
        // the picture.
        EXPECT_GT(GoldPixels(*picture), 500) << name << ": no headline drawn";
    }

    static int GoldPixels(const Texture& picture) {
        int gold = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                // Pixels lie row by row with four bytes each: at width 1280, x = 10 and y = 2 give
                // (2 * 1280 + 10) * 4 = 10280. The cast comes first so that the product is
                // computed in size_t.
                const std::size_t i = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
                const auto& px = picture.pixels();
                // The comparison adds 0 or 1. A pixel of 240, 200, 60 counts, while white fails
                // because its green is not below 235.
                gold += px[i] > 220 && px[i + 1] > 180 && px[i + 1] < 235 && px[i + 2] < 110;
            }
        return gold;
    }

    // The condition is called again and again, so it may do work of its own, such as polling a
    // client. It must stay correct when called once more after it has held.
    template <class Done>
    bool Wait(Done done, float seconds = 10.0f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until && !done()) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last call catches a condition that came true during the final step, just as the time
        // ran out.
        return done();
    }
};

TEST_P(MenuScreens, TheMainMenuAndItsRatingPopUp) {
    Load("MainMenu");
    Shoot("main-menu");
    UserDataController::SetIsFirstUseApp();
    for (int i = 0; i < 12; ++i) UserDataController::AddLoginCount();
    // A single visit need not bring up the pop-up, so the menu is loaded anew up to 60 times and
    // the loop ends at the first visit that shows it.
    for (int visit = 0; visit < 60 && !Active("UI Root/Root(Menu)/Panel(RatingPop)"); ++visit)
        Load("MainMenu");
    ASSERT_TRUE(Active("UI Root/Root(Menu)/Panel(RatingPop)"));
    Shoot("main-menu-rating");
}

TEST_P(MenuScreens, TheTransitAndMoreGamesScenes) {
    Load("LoadingToMenu");
    Shoot("loading-to-menu");
    Load("MoreGame");
    Shoot("more-games");
}

TEST_P(MenuScreens, TheWorldwideRoomListAndRoomCreation) {
    relay::EmbeddedRelay relay;
    const std::uint16_t port = relay.Start();
    ASSERT_NE(port, 0);
    RelayClientSettings settings;
    // Every region gets the same local address, so whichever region a client picks leads to this
    // relay. The settings must be complete before the world's relay system and the other clients
    // are built from them.
    settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
    settings.roomListIntervalMs = 100;
    world.AddSystem<ClientRelay>(settings);
    // Four rooms of other players, on other maps (a team battle among them) and with other sizes.
    std::vector<std::unique_ptr<RelayClient>> others;
    // The last room holds one player, so its creator alone fills it; the search further down
    // relies on that.
    const std::tuple<const char*, const char*, int> rooms[] = {{"Practice Yard", "ZTScene1_1", 16},
                                                               {"Night Shift", "ZTScene2_1", 8},
                                                               {"Cops Night", "FreeRun4_1", 10},
                                                               {"Solo Cell", "ZTScene1_1", 1}};
    for (const auto& [name, map, max] : rooms) {
        others.push_back(std::make_unique<RelayClient>(settings));
        RelayClient& c = *others.back();
        c.Connect(worldwide_room::kRelayGameVersion);
        // This client is not in the frame pump yet, so the condition polls it by hand. The steps
        // inside Wait meanwhile keep the clients of the earlier rooms polled through the pump.
        ASSERT_TRUE(Wait([&] {
            c.Poll();
            return c.State() == RelayState::ConnectedToLobby;
        }));
        c.CreateRoom(name, worldwide_room::Options(map, UserDataController::GetStrVersion(), 15, max));
        // The pump keeps a bare pointer. Holding the clients by unique_ptr leaves their addresses
        // unchanged when the vector grows, and no frame may be stepped once the vector is gone.
        KeepPolled(c);
    }
    Load("MainMenu");
    ASSERT_TRUE(Tap("UI Root/Root(Menu)/Panel(MainMenu)/Button(Worldwide)"));
    ASSERT_TRUE(Wait([&] {
        for (auto& c : others) c->Poll();
        return LabelText("UI Root/Root(WorldWide)/Panel(RoomChoice)/ConnectMenu/StatusLabel") ==
               "Connected to US - 4 rooms";
    }));
    // At 60 frames a second, 1.2 seconds make 72 steps, which is enough to pass a multiple of 64
    // wherever the count stood.
    StepSeconds(1.2f);  // the ping is graded every 64 frames
    Shoot("worldwide-rooms");
    // The search narrows the list to the full room, which says so on the loading screen.
    const std::string connect = "UI Root/Root(WorldWide)/Panel(RoomChoice)/ConnectMenu";
    ASSERT_TRUE(Tap(connect + "/Input(Search)"));
    UICamera::InjectText("solo");
    // The lower-case text has to match "Solo Cell". With one room left, the entry's path below can
    // mean only that room, though list entries share a name.
    ASSERT_TRUE(Wait([&] { return LabelText(connect + "/StatusLabel") == "Connected to US - 1 room"; }));
    ASSERT_TRUE(Tap("UI Root/RoomScrollView/RoomList/WVTRoomEntry(Clone)"));
    ASSERT_TRUE(
        Wait([&] { return LabelText("UI Root/Root(Loading)/LoadingLabel") == "Selected Room Is Full!"; }));
    Shoot("worldwide-room-full");
    // Nothing is tapped here: the room list has to come back by itself after the message.
    ASSERT_TRUE(Wait([&] { return Active("UI Root/Root(WorldWide)/Panel(RoomChoice)"); }));
    ASSERT_TRUE(Tap("UI Root/Root(WorldWide)/Panel(RoomChoice)/Button(Create)"));
    Shoot("worldwide-create");
    // Past the two prisons the arrows reach the team battles; back again for the prison room.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("UI Root/Root(WorldWide)/Panel(RoomCreate)/Button(MapNext)"));
    ASSERT_EQ(LabelText("UI Root/Root(WorldWide)/Panel(RoomCreate)/MapName"), "Docks (Team)");
    Shoot("worldwide-create-team-battle");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("UI Root/Root(WorldWide)/Panel(RoomCreate)/Button(MapPre)"));
    ASSERT_TRUE(Tap("UI Root/Root(WorldWide)/Panel(RoomCreate)/Button(Start)"));
    ASSERT_TRUE(Wait([&] { return Scene() == "ZTScene1_1"; }));
    Shoot("prison-lobby-of-a-created-room");
    world.Clear();
    relay.Stop();
}

TEST_P(MenuScreens, TheLocalAndSinglePlayerScreens) {
    Load("LocalMultiplayerSelect");
    Shoot("local-wifi");
    ASSERT_TRUE(Tap("UI Root/Root(Local)/Button(MapNext)"));
    ASSERT_EQ(LabelText("UI Root/Root(Local)/MapName"), "Yard (Team)");
    Shoot("local-wifi-team-battle");
    Load("SingleplayerSelect");
    Shoot("single-player");
    ASSERT_TRUE(Tap("UI Root/Panel(Select)/Button(Guide)"));
    Shoot("single-player-guide");
}

// The suffix becomes part of the test's name, so each size needs a different one made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreens, ::testing::ValuesIn(kScreenSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::string(info.param.suffix);
                         });

}  // namespace
}  // namespace cb::client
