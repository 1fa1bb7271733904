// A headless robber client: settings, relay room, round scene, paced frames and the printed account.
#include "RoundClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "PracticeRobber.h"
#include "SessionOverlay.h"
#include "WorldWatch.h"
#include "controls/ControlsRegistration.h"
#include "controls/ZTControlsRoundLink.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/net/RelayClient.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFrameSaver.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "progress/UserDataController.h"
#include "round/RoundRegistration.h"
#include "round/ZTUIEventInteract.h"
#include "session/PeerRoomLink.h"
#include "session/RelayRoomLink.h"
#include "session/SessionRegistration.h"
#include "session/WorldwideRoom.h"

namespace {

using Clock = std::chrono::steady_clock;
// Game seconds per step. RunPracticeRobber divides it by the time scale to get the wall time of a
// frame, while the step itself stays the same.
constexpr float kFrameStep = 1.0f / 30.0f;

// Holds nothing but its prefix, so the callbacks can each keep their own copy.
class Account {
  public:
    explicit Account(int index) : prefix_("[robber " + std::to_string(index) + "] ") {}
    void operator()(const std::string& line) const {
        std::printf("%s%s\n", prefix_.c_str(), line.c_str());
        // Output to a pipe is normally buffered in blocks; flushing lets a reading program see
        // each line as it happens.
        std::fflush(stdout);
    }

  private:
    std::string prefix_;
};

// Polls the relay at a steady pace until `done` holds or the wall-clock limit passes.
template <class Done>
bool PollUntil(cb::RelayClient& client, Done done, float seconds) {
    // `done` is asked only after a poll, since polling is what moves the client's state on.
    const auto until = Clock::now() + std::chrono::duration<float>(seconds);
    while (Clock::now() < until) {
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Links up to the relay's lobby. A link lost on its way up (a lossy network can time out the
// handshake) is opened again while the patience lasts, as a player would press Retry.
bool ReachLobby(cb::RelayClient& client, const SimOptions& o,
                const std::function<void(const std::string&)>& say, float patience) {
    const auto until = Clock::now() + std::chrono::duration<float>(patience);
    for (int links = 0; Clock::now() < until;) {
        if (client.State() == cb::RelayState::Disconnected) {
            if (links++ > 0) say("relay link lost on the way in; linking again");
            // A Connect that cannot even start ends the attempt at once; only a link that drops
            // later is opened again.
            if (!client.Connect(worldwide_room::kRelayGameVersion)) {
                say("cannot connect to the relay at " + o.relay);
                return false;
            }
        }
        client.Poll();
        if (client.State() == cb::RelayState::ConnectedToLobby) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    say("cannot reach the relay at " + o.relay);
    return false;
}

bool JoinRoom(cb::RelayClient& client, const SimOptions& o,
              const std::function<void(const std::string&)>& say) {
    // Never longer than the run may last: --max-seconds bounds the wait for the relay too.
    if (!ReachLobby(client, o, say, std::min(20.0f, o.maxSeconds))) return false;
    // Several robbers start at once: whoever finds the room missing creates it, the rest join.
    for (int attempt = 0; attempt < 20 && !client.InRoom(); ++attempt) {
        // The link can drop between attempts as well. Getting back to the lobby has its own,
        // shorter patience, and failing that gives up the room.
        if (client.State() == cb::RelayState::Disconnected &&
            !ReachLobby(client, o, say, std::min(10.0f, o.maxSeconds)))
            return false;
        if (client.State() == cb::RelayState::ConnectedToLobby) {
            // Even attempts join and odd ones create. If the room is missing, attempt 0 fails and
            // attempt 1 creates it; if another robber created it first, attempt 2 joins that one.
            if (attempt % 2 == 0)
                client.JoinRoom(o.room);
            else
                client.CreateRoom(o.room,
                                  worldwide_room::Options(o.scene, UserDataController::GetStrVersion(),
                                                          UserDataController::GetRoundTimeSetting(), 16));
        }
        // Being back in the lobby ends the wait too, so a refused attempt need not use up the
        // whole two seconds.
        PollUntil(
            client, [&] { return client.InRoom() || client.State() == cb::RelayState::ConnectedToLobby; },
            2.0f);
        // The pause grows with the index, 20 ms for robber 0 and 80 ms for robber 3, which keeps
        // robbers started together from repeating their attempts in step.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * (o.clientIndex + 1)));
        client.Poll();
    }
    if (!client.InRoom()) {
        say("cannot join the room " + o.room);
        return false;
    }
    // The room's round time holds for everyone in it, as for a room joined from the menus' list.
    if (const int minutes = worldwide_room::RoundMinutesOf(client.RoomProps()); minutes > 0)
        UserDataController::SetRoundTimeSetting(minutes);
    return true;
}

// Must run before JoinRoom, which reads the round time from these settings when it creates the
// room.
void OpenSettings(const SimOptions& o) {
    if (o.dataDir.empty()) {
        cb::Prefs::UseMemory();
    } else {
        // Each robber gets a directory of its own, such as "robber-2", so that processes running
        // side by side do not share one database.
        const auto dir = std::filesystem::path(o.dataDir) / ("robber-" + std::to_string(o.clientIndex));
        std::filesystem::create_directories(dir);
        // A store that cannot be opened does not stop the run; the settings then last only as long
        // as the process.
        if (cb::Prefs::OpenSqlite(dir.string()) == cb::PrefsOpenStatus::Failed) cb::Prefs::UseMemory();
    }
    cb::Prefs::SetString("LocalMultiplayerNickName", "Robber" + std::to_string(o.clientIndex));
    // Zero leaves the stored round time alone. A value set here can still be replaced by the
    // joined room's own.
    if (o.roundMinutes > 0) UserDataController::SetRoundTimeSetting(o.roundMinutes);
}

}  // namespace

// Makes JoinRoom, which is local to this file, available to other callers.
bool JoinRelayRoom(cb::RelayClient& client, const SimOptions& options,
                   const std::function<void(const std::string&)>& say) {
    return JoinRoom(client, options, say);
}

// Has to run before a scene is loaded, because the loader can only build component types it knows
// by name.
void RegisterRoundSceneTypes() {
    cb::RegisterUiTypes();
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    RegisterProgressTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterRoundScreenComponents();
    UseRoundForControls();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    RegisterHudComponents();
}

// Robber i of a local round listens for beacons on port P + i and announces itself to the others.
std::unique_ptr<PeerRoomLink> StartLocalLink(const SimOptions& o, const Account& say) {
    cb::PeerLinkSettings peers;
    peers.displayName = "Robber" + std::to_string(o.clientIndex);
    peers.discoveryBindAddress = "127.0.0.1";
    // With a base port of 9000 and three robbers, robber 1 listens on 9001 and announces itself to
    // 9000 and 9002. A negative index counts as 0.
    peers.discoveryPort = static_cast<std::uint16_t>(o.localPort + std::max(0, o.clientIndex));
    peers.linkBindAddress = "127.0.0.1";
    // Drops whatever targets the settings start with, so announcements go only to the other
    // robbers on this machine.
    peers.announceTargets.clear();
    for (int i = 0; i < o.robbers; ++i)
        if (i != o.clientIndex)
            peers.announceTargets.push_back("127.0.0.1:" + std::to_string(o.localPort + i));
    auto link = std::make_unique<PeerRoomLink>(peers);
    std::string error;
    if (!link->Start(&error)) {
        say("cannot open the local link: " + error);
        return nullptr;
    }
    say("local link up as peer " + link->LocalPeerId());
    return link;
}

// Sets up in a fixed order: settings, link, room, component types, scene, and then the robber on
// the scene's character. Every failure on the way returns 1 before the frame loop starts.
int RunPracticeRobber(const SimOptions& o) {
    const Account say(o.clientIndex);
    cb::Log::SetSink([](cb::LogLevel, std::string_view) {});  // the account is the program's output
    if (!o.assetsDir.empty()) cb::Assets::SetRoot(o.assetsDir);
    // A given seed makes runs repeatable while robbers still differ: seed 100 gives robber 2 the
    // value 102. Seed 0 asks the system for a random one.
    cb::Random::InitState(o.seed ? static_cast<std::uint32_t>(o.seed + o.clientIndex)
                                 : std::random_device{}());
    OpenSettings(o);

    cb::RelayClientSettings settings;
    // Every region gets the same address, so the choice of region makes no difference.
    settings.regionAddresses.fill(o.relay);
    cb::RelayClient client(settings);
    RelayRoomLink relayLink(client);
    WorldWatch link(relayLink, [say](const std::string& line) { say(line); });
    RoomLink::SetCurrent(&link);
    std::string lostBecause;
    // Keeps the reason for the frame loop, which prints it when it finds the client disconnected.
    link.Disconnected.Subscribe([&lostBecause](const std::string& why) { lostBecause = why; });
    // A lost link is taken back by the relay client on its own; the robber plays on meanwhile.
    link.ConnectionLost.Subscribe(
        [say](const std::string& why) { say("relay connection lost, rejoining: " + why); });
    link.Rejoined.Subscribe(
        [say, &client] { say("rejoined the room as member " + std::to_string(client.LocalMemberNumber())); });
    // Declared out here because SetLocal takes a plain pointer: the link has to live through the
    // whole loop, until that pointer is cleared at the end.
    std::unique_ptr<PeerRoomLink> local;
    if (o.localPort > 0) {
        local = StartLocalLink(o, say);
        if (!local) return 1;
        PeerRoomLink::SetLocal(local.get());
    } else {
        if (!JoinRoom(client, o, say)) return 1;
        say("joined room " + o.room + " as member " + std::to_string(client.LocalMemberNumber()));
    }

    cb::World world;
    world.GetOrAddSystem<cb::PrefsFrameSaver>();
    RegisterRoundSceneTypes();
    std::string error;
    if (!world.LoadSceneNow(o.scene, &error)) {
        say("cannot load the scene " + o.scene + ": " + error);
        return 1;
    }
    // Must follow the load, since it adds what the loaded scene lacks, and comes before the first
    // step so the objects are there from frame one.
    for (const std::string& name : EnsureRoundSessionObjects()) say("scene: added " + name);
    cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
    if (!player) {
        say("the scene has no ExampleCharacter");
        return 1;
    }
    auto* robber = player->AddComponent<PracticeRobber>();
    // The lowest indexes fight: with `fighters` at 2, robbers 0 and 1 do.
    robber->fighter = o.clientIndex < o.fighters;
    robber->escapes = o.escapes;
    robber->errands = o.errands;
    robber->report = [say](const std::string& line) { say(line); };

    // Every robber runs the same fixed step at the same pace, so their game clocks agree.
    const auto frameWall = std::chrono::duration<double>(kFrameStep / o.timeScale);
    const auto start = Clock::now();
    auto next = start;
    // Stands for the time limit; it survives only if the loop runs out without a result or a lost
    // link.
    int code = 3;
    // The limit is wall time counted from the first frame, whatever the time scale.
    while (Clock::now() - start < std::chrono::duration<double>(o.maxSeconds)) {
        if (local)
            local->Poll();
        else
            client.Poll();
        // Polling comes before the step so that the frame works on what has just arrived.
        world.Step(kFrameStep);
        // Sends what the step queued now instead of leaving it for a later frame.
        if (!local) client.Flush();
        // Tested before the connection, so a round that finishes in the same frame as the link
        // drops still returns 0.
        if (robber->finished) {
            code = 0;
            break;
        }
        if (!local && client.State() == cb::RelayState::Disconnected) {
            say("relay connection lost" + (lostBecause.empty() ? std::string() : ": " + lostBecause));
            code = 1;
            break;
        }
        // Counts on from the planned time, not from now, so a slow frame is made up by shorter
        // sleeps. At time scale 2, a step of 33.3 ms game time gets 16.7 ms of wall time.
        next += std::chrono::duration_cast<Clock::duration>(frameWall);
        std::this_thread::sleep_until(next);
    }
    if (code == 3) say("time limit reached before a result");
    // The scene goes first, while the links its objects may use still exist.
    world.Clear();
    cb::Prefs::Save();
    PeerRoomLink::SetLocal(nullptr);
    client.Disconnect();
    // The disconnect needs further polls to go through; two seconds bound the wait if the relay
    // does not answer.
    PollUntil(
        client, [&] { return client.State() == cb::RelayState::Disconnected; }, 2.0f);
    // `link` is a local variable of this function, so the global pointer to it must be cleared
    // before returning.
    RoomLink::SetCurrent(nullptr);
    return code;
}
