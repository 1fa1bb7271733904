// The practice round: embedded relay, local room link, robber processes, and the per-frame relay pump.
#include "PracticeRound.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "PracticeRobber.h"
#include "PracticeSoldier.h"
#include "RoundClient.h"
#include "SessionOverlay.h"
#include "TeamClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/net/PeerLink.h"
#include "platform/net/RelayClient.h"
#include "platform/render/RenderSystem.h"
#include "progress/UserDataController.h"
#include "relay/EmbeddedRelay.h"
#include "session/RelayRoomLink.h"
#include "session/WorldwideRoom.h"
#include "teambattle/TeamPeerLink.h"

// Runs a round against computer-played opponents. StartPracticeRound picks a relay, adds a system
// that connects to it and creates the room, and only then spawns one child process that is given
// the relay address and room name. The system's frame hooks then pump the relay client, put the
// practice rules on the local player once the scene loads, and quit the application when those
// rules finish. StartWaitingRobbers is the shorter path: it spawns the same program for a given
// address and keeps only its process id. Both paths stop their child at shutdown or destruction,
// whichever comes first.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Resolves the running executable through /proc, so the result does not depend on the directory
// the program was started from; the working directory is only the fallback when the link cannot be
// read.
std::filesystem::path SelfDirectory() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

// Looks beside this program first, then in a sibling cellbreak-sim directory. An empty string
// means neither exists, and callers turn that into an error before spawning.
std::string FindSimProgram() {
    const auto here = SelfDirectory();
    for (const auto& candidate : {here / "cellbreak-sim", here / ".." / "cellbreak-sim" / "cellbreak-sim"})
        if (std::filesystem::exists(candidate)) return candidate.string();
    return {};
}

// "FreeRun3".."FreeRun10": the team scenes of the local peer link.
bool LocalTeamScene(const std::string& scene) {
    // "FreeRun3" passes with its 8 characters and so does "FreeRun10"; "FreeRun2" is excluded by
    // name, and a name with an underscore, such as "FreeRun3_x", is refused.
    return scene.rfind("FreeRun", 0) == 0 && scene.size() > 7 && scene.find('_') == std::string::npos &&
           scene != "FreeRun" && scene != "FreeRun2";
}

// A block of discovery ports of this run: the soldiers take base + i, this client base + N.

void Say(const std::string& line) {
    std::printf("[you] %s\n", line.c_str());
    // Output to a pipe or file is normally block-buffered, so without the flush these lines would
    // show up late and out of step with the child's output.
    std::fflush(stdout);
}

class PracticeRoundSystem final : public cb::EngineSystem {
  public:
    PracticeRoundSystem(PracticeRoundOptions options, std::shared_ptr<cb::relay::EmbeddedRelay> relay)
        : options_(std::move(options)), relay_(std::move(relay)) {
        // The member relay_ is tested from here on, because the constructor's parameter has
        // already been moved from.
        cb::RelayClientSettings settings;
        if (relay_)
            cb::relay::UseEmbeddedRelay(settings, relay_);
        else
            settings.regionAddresses.fill(options_.relay);
        client_ = std::make_unique<cb::RelayClient>(settings);
        link_ = std::make_unique<RelayRoomLink>(*client_);
        // Made current here so that code which asks for RoomLink::Current(), such as the robber's
        // chat, finds this link.
        RoomLink::SetCurrent(link_.get());
    }
    ~PracticeRoundSystem() override { StopRobbers(); }

    // Runs before the frame hooks are pumping the client, so it polls for itself. The two waits
    // are limited to 10 seconds each: first for the relay's lobby, then for the room to be
    // entered.
    bool EnterRoom(std::string* error) {
        if (!client_->Connect(worldwide_room::kRelayGameVersion) ||
            !PollUntil([&] { return client_->State() == cb::RelayState::ConnectedToLobby; })) {
            *error = relay_ ? "the embedded relay did not answer"
                            : "the relay at " + options_.relay + " did not answer";
            return false;
        }
        if (!client_->CreateRoom(options_.room,
                                 worldwide_room::Options(options_.scene, UserDataController::GetStrVersion(),
                                                         UserDataController::GetRoundTimeSetting(), 16)) ||
            !PollUntil([&] { return client_->InRoom(); })) {
            *error = "cannot create the practice room " + options_.room;
            return false;
        }
        return true;
    }

    bool StartRobbers(std::string* error) {
        const std::string program = options_.simProgram.empty() ? FindSimProgram() : options_.simProgram;
        if (program.empty()) {
            *error = "cannot find the practice robbers' program cellbreak-sim";
            return false;
        }
        // The argument strings must stay alive and unmoved until the spawn call returns, since
        // argv only points into them.
        std::vector<std::string> args = {
            program,
            "--relay",
            relay_ ? "127.0.0.1:" + std::to_string(relay_->Port()) : options_.relay,
            "--room",
            options_.room,
            "--robbers",
            std::to_string(options_.robbers),
            "--scene",
            options_.scene};
        if (options_.team) {
            char headStart[32];
            // The %g format gives a short number: 12.5 becomes "12.5", where std::to_string would
            // give "12.500000".
            std::snprintf(headStart, sizeof headStart, "%g", static_cast<double>(options_.headStart));
            args.insert(args.end(), {"--mode", "team", "--head-start", headStart});
            // A local team scene: the soldiers and this client meet over the peer link on loopback.
            if (LocalTeamScene(options_.scene)) {
                // The soldiers' discovery ports, and one past them for this client.
                const int base = cb::FreeLoopbackPortRun(options_.robbers + 1);
                // Zero means that no run of free ports was found. With 3 robbers a run of 4 is
                // needed: from a base of 40000 the soldiers take 40000 to 40002 and this client
                // 40003.
                if (base == 0) {
                    *error = "no free loopback ports for the practice soldiers";
                    return false;
                }
                args.insert(args.end(), {"--local-port", std::to_string(base)});
                UseLoopbackTeamLink(base, options_.robbers, options_.robbers);
            }
        } else {
            // One of them hunts; the others loot and hit back.
            args.insert(args.end(), {"--fighters", "1"});
        }
        // Built only after the last insert into args, because a growing vector moves its strings
        // and would leave these pointers dangling. The list ends with a null pointer, as
        // posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&robbers_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            // posix_spawn reports failure by its return value and may leave the pid unspecified,
            // so it is set back to 0, which StopRobbers takes as nothing to stop.
            robbers_ = 0;
            *error = "cannot start " + program;
            return false;
        }
        return true;
    }

    void OnFrameStart() override { client_->Poll(); }

    void OnFrameEnd() override {
        client_->Flush();
        // Both references are null until the practice rules are attached, so a window played by a
        // person without autoplay is not closed from here.
        const bool done = (robber_ && robber_->finished) || (soldier_ && soldier_->finished);
        if (done && !cb::Application::quitRequested()) cb::Application::Quit();
        if (!options_.headless || !options_.paceFrames) return;
        // Headless frames would otherwise run far ahead of the robbers, whose clocks follow the wall.
        if (next_ == Clock::time_point{}) next_ = Clock::now();
        // The deadline advances by the frame's game time instead of being counted from now, so a
        // late frame is made up for. With 0.05 s frames from time T, a second frame ending at
        // T+0.12 has missed its deadline of T+0.10 and does not sleep; the third is still due at
        // T+0.15.
        next_ += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(cb::Time::unscaledDeltaTime()));
        std::this_thread::sleep_until(next_);
    }

    void OnSceneLoaded(const std::string& sceneName) override {
        if (sceneName != options_.scene) return;
        if (options_.team) return AddSoldierRules();
        // The session objects are completed before the rules are attached, since the robber's
        // Update does nothing without a session manager.
        for (const std::string& name : EnsureRoundSessionObjects()) Say("scene: added " + name);
        cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
        // In a window a person plays the local robber with the touch controls the scene gives it;
        // headless, the practice rules play it and print its account.
        const bool rules = options_.headless || options_.autoplay;
        if (player && rules) {
            robber_ = player->AddComponent<PracticeRobber>();
            robber_->fighter = true;
            robber_->report = [this](const std::string& line) {
                Say(line);
                KeepPicture(line);
            };
        }
    }

    void OnSceneUnloading(const std::string& /*sceneName*/) override {
        // Dropped whichever scene is unloading, so that OnFrameEnd does not ask a departing
        // component whether it has finished.
        robber_ = nullptr;
        soldier_ = nullptr;
    }

    // With CELLBREAK_PRACTICE_SHOTS=DIR, a window keeps the picture of the moments its robber tells
    // of a pick-up or a hit (the first few), for looking at a round afterwards.
    void KeepPicture(const std::string& line) {
        const char* dir = std::getenv("CELLBREAK_PRACTICE_SHOTS");
        if (!dir || options_.headless || shots_ >= 8) return;
        // Every third hit, so that the pictures spread over the fights.
        const bool hit = line.rfind("hit ", 0) == 0 && hits_++ % 3 == 0;
        const bool moment = line.rfind("picked up: ", 0) == 0 || hit;
        auto* render = cb::World::Current().GetSystem<cb::RenderSystem>();
        if (!moment || !render) return;
        // The number is taken before saving, so a failed save leaves a gap in the file names and
        // uses up one of the eight pictures.
        const std::string path = std::string(dir) + "/practice-" + std::to_string(++shots_) + ".png";
        if (render->SaveScreenshot(path)) Say("picture: " + path + " (" + line + ")");
    }

    void OnShutdown() override {
        // Leaves the relay first, then ends the child. The destructor's later StopRobbers call
        // finds the pid cleared and returns.
        client_->Disconnect();
        StopRobbers();
    }

  private:
    // A team scene carries its own controls; headless (or with autoplay) the practice rules play
    // the local soldier and print its account.
    void AddSoldierRules() {
        cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
        if (!player || (!options_.headless && !options_.autoplay)) return;
        soldier_ = player->AddComponent<PracticeSoldier>();
        soldier_->wantsCop = false;
        // Counts only the spawned soldiers, not this client's own.
        soldier_->expectedOthers = options_.robbers;
        soldier_->headStart = options_.headStart;
        soldier_->report = [](const std::string& line) { Say(line); };
    }

    // Polls at least once before testing the condition, then every 5 ms or so. The steady clock
    // keeps the 10 second limit unaffected by changes to the system time.
    template <class Done>
    bool PollUntil(Done done) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            client_->Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void StopRobbers() {
        // The guard matters beyond skipping work: kill with pid 0 would signal this program's own
        // process group, and -1 every process it may signal.
        if (robbers_ <= 0) return;
        kill(robbers_, SIGTERM);
        int status = 0;
        // Blocks until the child has ended and reaps it, so no zombie process stays behind.
        waitpid(robbers_, &status, 0);
        robbers_ = 0;
    }

    PracticeRoundOptions options_;
    int shots_ = 0;
    int hits_ = 0;
    // Members are destroyed in reverse order, so the link goes before the client it refers to, and
    // this system's share of the relay goes last. Keep relay_, client_ and link_ in this order.
    std::shared_ptr<cb::relay::EmbeddedRelay> relay_;
    std::unique_ptr<cb::RelayClient> client_;
    std::unique_ptr<RelayRoomLink> link_;
    cb::Ref<PracticeRobber> robber_;
    cb::Ref<PracticeSoldier> soldier_;
    // One process plays all the robbers; 0 means none is running.
    pid_t robbers_ = 0;
    // The clock's epoch value marks pacing as not yet started; the first paced frame replaces it
    // with the current time.
    Clock::time_point next_{};
};

}  // namespace

bool StartPracticeRound(cb::World& world, const PracticeRoundOptions& options, std::string* error) {
    std::string ignored;
    // A caller may pass null; pointing error at a local string lets everything below write to it
    // unchecked.
    if (!error) error = &ignored;
    if (options.team)
        RegisterTeamSceneTypes();
    else
        RegisterRoundSceneTypes();
    std::shared_ptr<cb::relay::EmbeddedRelay> relay;
    if (options.relay.empty()) {
        relay = std::make_shared<cb::relay::EmbeddedRelay>();
        // Start returns 0 on failure. The relay must be running before the system is built, as its
        // settings and the child's address both rely on it.
        if (relay->Start() == 0) {
            *error = "the embedded relay could not start";
            return false;
        }
    }
    auto& system = world.AddSystem<PracticeRoundSystem>(options, relay);
    // The order matters: the room is created before the child is told to use it, and if that fails
    // no process is started.
    return system.EnterRoom(error) && system.StartRobbers(error);
}

namespace {

// Owns the waiting robbers' process for the run.
class WaitingRobbersSystem final : public cb::EngineSystem {
  public:
    explicit WaitingRobbersSystem(pid_t pid) : pid_(pid) {}
    ~WaitingRobbersSystem() override { Stop(); }
    void OnShutdown() override { Stop(); }

  private:
    // Called from both OnShutdown and the destructor; clearing the pid makes the second call do
    // nothing, so a pid the system may have reused is not signalled.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    pid_t pid_ = 0;
};

}  // namespace

// The relay and the number of robbers come from the address and robbers arguments, not from the
// same fields in options. Unlike StartPracticeRound, it writes failures straight through error,
// which must therefore not be null.
bool StartWaitingRobbers(cb::World& world, const std::string& address, int robbers,
                         const PracticeRoundOptions& options, std::string* error) {
    const std::string program = options.simProgram.empty() ? FindSimProgram() : options.simProgram;
    if (program.empty()) {
        *error = "cannot find the practice robbers' program cellbreak-sim";
        return false;
    }
    std::vector<std::string> args = {
        program,   "--relay",    address, "--room", options.room, "--robbers", std::to_string(robbers),
        "--scene", options.scene};
    if (options.team) args.insert(args.end(), {"--mode", "team"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        *error = "cannot start " + program;
        return false;
    }
    // Added only after a successful spawn, so the system starts out owning a real process.
    world.AddSystem<WaitingRobbersSystem>(pid);
    return true;
}
