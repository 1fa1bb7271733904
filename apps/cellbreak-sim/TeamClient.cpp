// A headless soldier client: settings, relay room or local link, team battle scene, paced frames
// and the printed account.
#include "TeamClient.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "PracticeSoldier.h"
#include "RoundClient.h"
#include "botbattle/BotBattleRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/net/RelayClient.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFrameSaver.h"
#include "session/RelayRoomLink.h"
#include "teambattle/TeamBattleRegistration.h"
#include "teambattle/TeamPeerLink.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

using Clock = std::chrono::steady_clock;
// Game seconds per frame. The time scale changes how long a frame waits, not this step.
constexpr float kFrameStep = 1.0f / 30.0f;

// Each soldier is its own process, so each gets its own folder under the shared data directory,
// such as soldier-0 and soldier-1. A store that cannot be opened is replaced by one in memory, and
// the battle goes on.
void OpenSoldierSettings(const SimOptions& o) {
    if (o.dataDir.empty()) {
        cb::Prefs::UseMemory();
    } else {
        const auto dir = std::filesystem::path(o.dataDir) / ("soldier-" + std::to_string(o.clientIndex));
        std::filesystem::create_directories(dir);
        if (cb::Prefs::OpenSqlite(dir.string()) == cb::PrefsOpenStatus::Failed) cb::Prefs::UseMemory();
    }
    // Written after the store is chosen, so that it lands in the one in use; it replaces a
    // nickname kept from an earlier run.
    cb::Prefs::SetString("LocalMultiplayerNickName", "Soldier" + std::to_string(o.clientIndex));
}

}  // namespace

// With base port 47000, index 1 and 3 soldiers, this client listens on 47001 and announces to
// 47000, 47002 and 47003. An index equal to `soldiers` is the person's client, which announces to
// all the soldiers.
void UseLoopbackTeamLink(int basePort, int index, int soldiers) {
    cb::PeerLinkSettings s = TeamPeerLink::DefaultSettings();
    s.discoveryPort = static_cast<std::uint16_t>(basePort + index);
    s.announceTargets.clear();
    // One port past the soldiers' is a person's client in a practice battle.
    for (int i = 0; i <= soldiers; ++i)
        if (i != index) s.announceTargets.push_back("127.0.0.1:" + std::to_string(basePort + i));
    s.beaconIntervalMs = 200;
    TeamPeerLink::UseSettings(s);
}

void RegisterTeamSceneTypes() {
    RegisterRoundSceneTypes();
    cb::RegisterAnimTypes();
    RegisterBotBattleComponents();
    RegisterTeamBattleComponents();
}

int RunPracticeSoldier(const SimOptions& o) {
    const std::string prefix = "[soldier " + std::to_string(o.clientIndex) + "] ";
    const auto say = [prefix](const std::string& line) {
        std::printf("%s%s\n", prefix.c_str(), line.c_str());
        std::fflush(stdout);
    };
    // The account is the program's output; of the log only a local link that cannot open is told.
    cb::Log::SetSink([say](cb::LogLevel, std::string_view line) {
        if (line.rfind("Local link: ", 0) == 0) say(std::string(line));
    });
    if (!o.assetsDir.empty()) cb::Assets::SetRoot(o.assetsDir);
    // With seed 7, soldier 2 starts from 9: runs can be repeated, yet the soldiers do not all draw
    // the same numbers.
    cb::Random::InitState(o.seed ? static_cast<std::uint32_t>(o.seed + o.clientIndex)
                                 : std::random_device{}());
    OpenSoldierSettings(o);

    // The link is built on the client, so it is declared after it and destroyed before it. The
    // world comes later still and goes first.
    std::unique_ptr<cb::RelayClient> client;
    std::unique_ptr<RelayRoomLink> link;
    if (o.localPort > 0) {
        UseLoopbackTeamLink(o.localPort, o.clientIndex, o.robbers);
    } else {
        cb::RelayClientSettings settings;
        // Every region leads to the same relay, so it does not matter which one the client picks.
        settings.regionAddresses.fill(o.relay);
        client = std::make_unique<cb::RelayClient>(settings);
        link = std::make_unique<RelayRoomLink>(*client);
        RoomLink::SetCurrent(link.get());
        if (!JoinRelayRoom(*client, o, say)) return 1;
        say("joined room " + o.room + " as member " + std::to_string(client->LocalMemberNumber()));
    }

    cb::World world;
    world.GetOrAddSystem<cb::PrefsFrameSaver>();
    // Has to precede the load, which needs the component types that the scene names.
    RegisterTeamSceneTypes();
    std::string error;
    if (!world.LoadSceneNow(o.scene, &error)) {
        say("cannot load the scene " + o.scene + ": " + error);
        return 1;
    }
    cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
    if (!player) {
        say("the scene has no ExampleCharacter");
        return 1;
    }
    auto* soldier = player->AddComponent<PracticeSoldier>();
    // Even indexes ask for the cop side: of four soldiers, 0 and 2 do, 1 and 3 do not.
    soldier->wantsCop = o.clientIndex % 2 == 0;
    // The count includes this soldier, so four soldiers mean three others.
    soldier->expectedOthers = o.robbers - 1;
    soldier->headStart = o.headStart;
    if (o.clientIndex == o.robbers - 1) soldier->leaveAfter = o.leaveAfter;
    soldier->report = say;

    // Every soldier runs the same fixed step at the same pace, so their game clocks agree.
    const auto frameWall = std::chrono::duration<double>(kFrameStep / o.timeScale);
    const auto start = Clock::now();
    auto next = start;
    // Stays 3 unless the loop ends early, so after the loop it means that the time ran out.
    int code = 3;
    while (Clock::now() - start < std::chrono::duration<double>(o.maxSeconds)) {
        // Polling before the step lets the frame work on what has arrived; flushing after it sends
        // what the step called without waiting a frame.
        if (client) client->Poll();
        world.Step(kFrameStep);
        if (client) client->Flush();
        // Tested before the connection, so a soldier that finished in the same frame as the relay
        // dropped still counts as a success.
        if (soldier->finished) {
            code = 0;
            break;
        }
        if (client && client->State() == cb::RelayState::Disconnected) {
            say("relay connection lost");
            code = 1;
            break;
        }
        // Counted from the previous deadline, not from now, so a slow frame is made up by shorter
        // waits. At time scale 2 a frame takes 1/60 of a wall-clock second and still advances the
        // game by 1/30.
        next += std::chrono::duration_cast<Clock::duration>(frameWall);
        std::this_thread::sleep_until(next);
    }
    if (code == 3) say("time limit reached before a result");
    // Read before the world is cleared, while the session can still be there; without one the line
    // is left out.
    if (auto* session = WVTMultiplayerManager::mInstance)
        say("kills saved: " + std::to_string(o.localPort > 0 ? session->GetLocalMultiplayerKillData()
                                                             : session->GetWorldwideMultiplayerKillData()));
    // Cleared before the save, so that anything components store on their way out is still
    // written.
    world.Clear();
    cb::Prefs::Save();
    if (client) {
        client->Disconnect();
        // Polling goes on so that the disconnect can complete, but for two seconds at most, so a
        // silent relay cannot hold up the exit.
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (client->State() != cb::RelayState::Disconnected && Clock::now() < until) {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The link is a local object and dies on return, so the shared pointer to it must not stay
    // set.
    RoomLink::SetCurrent(nullptr);
    return code;
}
