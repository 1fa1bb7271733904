// `cellbreak --room NAME` run as a program on a loopback relay: straight into a worldwide room where
// practice robbers wait, or into a new one it creates; the room's map and round time hold.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ProgramRun.h"
#include "RobberProcesses.h"
#include "platform/engine/Value.h"
#include "platform/net/RelayClient.h"
#include "relay/EmbeddedRelay.h"
#include "session/WorldwideRoom.h"

namespace cb::client {
namespace {

namespace fs = std::filesystem;

// Wall-clock bounds: the client's run is a few seconds of frames; past these it is stopped.
constexpr int kClientSeconds = 60;

class ClientRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cb-room-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        port = relay.Start();
        ASSERT_NE(port, 0) << "the relay could not start on loopback";
        RelayClientSettings settings;
        settings.regionAddresses.fill(Address());
        settings.roomListIntervalMs = 100;
        watcher = std::make_unique<RelayClient>(settings);
        ASSERT_TRUE(watcher->Connect(worldwide_room::kRelayGameVersion));
        ASSERT_TRUE(Until([&] { return watcher->State() == RelayState::ConnectedToLobby; }));
    }
    void TearDown() override {
        watcher->Disconnect();
        relay.Stop();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

    // Polls the test's own lobby client until `done`, for at most `seconds` of wall clock.
    bool Until(const std::function<bool()>& done, float seconds = 30.0f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            watcher->Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    const RoomListing* Listed(const std::string& name) const {
        for (const RoomListing& room : watcher->RoomList())
            if (room.name == name) return &room;
        return nullptr;
    }

    // The client, headless on the wall clock, in `room` (with `--scene scene` unless empty): some
    // frames, a dump of the scene, quit.
    e2e::RunResult Client(const std::string& room, const std::string& scene) {
        std::ofstream(dir / "play.txt") << "step 240\ndump " << (dir / "scene.json").string() << "\nquit\n";
        std::vector<std::string> args = {CELLBREAK_BIN,
                                         "--headless",
                                         "--realtime",
                                         "--relay",
                                         Address(),
                                         "--room",
                                         room,
                                         "--script",
                                         (dir / "play.txt").string(),
                                         "--data-dir",
                                         (dir / "data").string()};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        return e2e::RunProgram(args, dir / "client.log", kClientSeconds);
    }

    // The labels of the dumped scene by object path.
    std::map<std::string, std::string> Labels() {
        std::ifstream in(dir / "scene.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto scene = Value::Parse(text.str(), &error);
        EXPECT_TRUE(scene) << error;
        std::map<std::string, std::string> labels;
        if (!scene) return labels;
        labels["(scene)"] = scene->Find("scene")->asString();
        std::function<void(const Value&)> walk = [&](const Value& o) {
            for (const Value& c : o.Find("components")->asArray())
                if (c.Find("type")->asString() == "UILabel")
                    labels[o.Find("path")->asString()] = c.Find("fields")->Find("text")->asString();
            for (const Value& child : o.Find("children")->asArray()) walk(child);
        };
        for (const Value& o : scene->Find("objects")->asArray()) walk(o);
        return labels;
    }

    fs::path dir;
    relay::EmbeddedRelay relay;
    std::uint16_t port = 0;
    std::unique_ptr<RelayClient> watcher;
};

// The robbers' room plays West Prison for three minutes: the client asked for another map, and the
// room's own map and round time win, as for a room joined from the list.
TEST_F(ClientRoom, JoinsTheRoomWherePracticeRobbersWaitAndPlaysItsMapAndRoundTime) {
    RobberProcesses robbers(port, "Cell Block", 2, "ZTScene1_1", {"--round-minutes", "3"});
    ASSERT_TRUE(robbers.started());
    ASSERT_TRUE(Until([&] { return Listed("Cell Block") && Listed("Cell Block")->memberCount == 2; }))
        << "the robbers never waited in their room";

    const e2e::RunResult run = Client("Cell Block", "ZTScene2_1");
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("room: in \"Cell Block\" as member 3 of 3, map ZTScene1_1"), std::string::npos)
        << run.output;
    auto labels = Labels();
    EXPECT_EQ(labels["(scene)"], "ZTScene1_1");
    EXPECT_EQ(labels["UI Root/Panel(Lobby)/RoomName"], "Cell Block (3/16)");
    // The room's three minutes, not the 15 of a new room: the clock may already run, as the room has
    // its three players once the client is in.
    const std::string clock = labels["UI Root/Panel(Lobby)/TimeLeft"];
    int minutes = -1, seconds = -1;
    ASSERT_EQ(std::sscanf(clock.c_str(), "Time - %d : %d", &minutes, &seconds), 2) << clock;
    EXPECT_GT(minutes * 60 + seconds, 120) << clock;
    EXPECT_LE(minutes * 60 + seconds, 180) << clock;
    // The robbers' records reached the client: both stand in its lobby's player list.
    for (const char* robber : {"1", "2"}) {
        const std::string status =
            labels[std::string("UI Root/Panel(Lobby)/PlayerList/PlayerStatusLabel_") + robber];
        EXPECT_EQ(status.find(": NA"), std::string::npos) << status;
    }
}

// A team room of practice soldiers: no --scene needed, the room's team map is played.
TEST_F(ClientRoom, JoinsATeamRoomOfPracticeSoldiersWithoutBeingToldItsMap) {
    RobberProcesses soldiers(port, "Soldier Yard", 2, "FreeRun3_1", {"--mode", "team"});
    ASSERT_TRUE(soldiers.started());
    ASSERT_TRUE(Until([&] { return Listed("Soldier Yard") && Listed("Soldier Yard")->memberCount == 2; }))
        << "the soldiers never waited in their room";
    const e2e::RunResult run = Client("Soldier Yard", "");
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("room: in \"Soldier Yard\" as member 3 of 3, map FreeRun3_1"),
              std::string::npos)
        << run.output;
    auto labels = Labels();
    EXPECT_EQ(labels["(scene)"], "FreeRun3_1");
    EXPECT_EQ(labels["UI Root/Panel(Lobby)/RoomName"], "Soldier Yard (3/16)");
}

TEST_F(ClientRoom, CreatesTheRoomWhenItIsMissingWithTheMapOfTheScene) {
    // The lobby of the test's own client sees the room while the client is in it.
    bool seen = false;
    std::string map, version;
    std::thread watch([&] {
        seen = Until([&] { return Listed("Fresh Cells") != nullptr; }, 40.0f);
        if (seen) {
            map = Listed("Fresh Cells")->properties.at(worldwide_room::kMapKey);
            version = Listed("Fresh Cells")->properties.at(worldwide_room::kVersionKey);
        }
    });
    const e2e::RunResult run = Client("Fresh Cells", "ZTScene2_1");
    watch.join();
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("room: in \"Fresh Cells\" as member 1 of 1, map ZTScene2_1"), std::string::npos)
        << run.output;
    EXPECT_EQ(Labels()["(scene)"], "ZTScene2_1");
    ASSERT_TRUE(seen) << "the created room was never listed";
    EXPECT_EQ(map, "ZTScene2_1");
    EXPECT_FALSE(version.empty());
}

TEST_F(ClientRoom, ARoomNeedsAWorldwideMap) {
    for (const char* scene : {"MainMenu", "ZTScene1", "FreeRun"}) {
        const e2e::RunResult run = Client("Nowhere", scene);
        EXPECT_EQ(run.exitCode, 2) << scene << ": " << run.output;
        EXPECT_NE(run.output.find("--room plays a worldwide map"), std::string::npos) << run.output;
    }
    Until([] { return false; }, 0.3f);
    EXPECT_EQ(Listed("Nowhere"), nullptr) << "no room was made for a map that cannot be played in one";
}

}  // namespace
}  // namespace cb::client
