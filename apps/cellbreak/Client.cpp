// The game client: sets up the world and its systems, loads the first scene, runs the frames.
#include "Client.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "ColliderView.h"
#include "DemoComponents.h"
#include "DesktopActions.h"
#include "GameSettings.h"
#include "LocalLink.h"
#include "PracticeRound.h"
#include "RelayChoice.h"
#include "RoundClient.h"
#include "ScriptTouch.h"
#include "TextInputSwitch.h"
#include "ads/AdsController.h"
#include "frontend/MainMenuDirector.h"
#include "frontend/MultiplayerSelectDirector.h"
#include "frontend/WVTConnectMenu.h"
#include "platform/ads/AdSettings.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFrameSaver.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderDemo.h"
#include "platform/render/RenderSystem.h"
#include "platform/web/OutsideLink.h"
#include "progress/UserDataController.h"
#include "session/WorldwideRoom.h"
#include "teambattle/TeamPeerLink.h"

namespace cb::client {

namespace {
bool ParsePort(const std::string& text, int& port) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc{} && ptr == text.data() + text.size() && port > 0 && port < 65535;
}

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "cellbreak: %s\n", message.c_str());
    return code;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string DefaultScene() {
    auto main = Assets::ScenePath("MainMenu");
    return main && std::filesystem::exists(*main) ? "MainMenu" : "Demo";
}

// A random identifier kept in the data directory, so it is stable across runs of one install.
std::string DeviceId(const std::string& dataDir) {
    std::filesystem::path file = std::filesystem::path(dataDir) / "device-id";
    std::string id;
    if (ReadFile(file.string(), id) && id.size() == 32) return id;
    std::random_device rd;
    const char* hex = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << id;
    return id;
}

void OpenSettings(const ClientOptions& o) {
    std::string dir = o.dataDir.empty() ? Prefs::DefaultDataDir() : o.dataDir;
    PrefsOpenStatus status = Prefs::OpenSqlite(dir);
    if (status == PrefsOpenStatus::Failed)
        Log::Error("settings: kept in memory only: " + Prefs::Store().LastError());
    Application::SetDeviceUniqueIdentifier(DeviceId(dir));
    ApplyQuality(UserDataController::GetGameQuality());
}

// Practice robbers waiting in "Practice Yard" and practice soldiers in the team room "Soldier Yard"
// on the US region's relay (the embedded one when the region has no address), so a person can
// click from the main menu into a round or a team battle.
void StartLobbyPlayers(World& world, RelayClientSettings& relay, int robbers, int soldiers) {
    std::string address = relay.regionAddresses[RelayRegionIndex(RelayRegion::US)];
    if (address.empty() && relay.startEmbeddedRelay)
        if (const std::uint16_t port = relay.startEmbeddedRelay(); port != 0)
            address = "127.0.0.1:" + std::to_string(port);
    for (const bool team : {false, true}) {
        const int count = team ? soldiers : robbers;
        if (count <= 0) continue;
        PracticeRoundOptions options;
        options.team = team;
        options.room = team ? "Soldier Yard" : "Practice Yard";
        if (team) options.scene = "FreeRun3_1";
        std::string why;
        const std::string who = team ? "practice soldiers: " : "practice robbers: ";
        if (address.empty() || !StartWaitingRobbers(world, address, count, options, &why))
            Log::Error(who + (address.empty() ? std::string("no relay to wait on") : why));
    }
}

bool IsWorldwideMap(const std::string& scene) {
    const auto& maps = MultiplayerSelectDirector::WorldwideMaps();
    return std::find(maps.begin(), maps.end(), scene) != maps.end();
}

// --room: the client goes into the worldwide room the way the practice robbers go into theirs (joined,
// or created with the map of --scene when missing), on the region last chosen in the menus, and then
// plays the room's own map, as after a join from the room list. 0, or the exit code with the reason
// told.
int EnterCommandLineRoom(World& world, const ClientOptions& o, std::string& scene) {
    const std::string map = o.scene.empty() ? "ZTScene1_1" : o.scene;
    if (!IsWorldwideMap(map)) {
        std::string known;
        for (const std::string& m : MultiplayerSelectDirector::WorldwideMaps()) known += " " + m;
        return Fail(2, "--room plays a worldwide map, and " + map + " is none (they are:" + known + ")");
    }
    ClientRelay* relay = world.GetSystem<ClientRelay>();
    if (!relay) return Fail(1, "--room: no relay in this run");
    RelayClient& client = relay->client();
    const int tag = Prefs::GetInt(WVTConnectMenu::kServerTagKey, 0);
    client.SetPreferredRegion(tag >= 1 && tag <= kRelayRegionCount ? static_cast<RelayRegion>(tag)
                                                                   : RelayRegion::US);
    client.SetPlayerName(UserDataController::GetMyNickName());
    SimOptions join;
    join.relay = o.relay.empty() ? std::string("of this run") : o.relay;
    join.room = o.room;
    join.scene = map;
    join.clientIndex = 0;
    join.maxSeconds = 10.0f;
    const bool in = JoinRelayRoom(client, join, [](const std::string& line) { Log::Error("room: " + line); });
    if (!in) return Fail(1, "cannot join or create the room \"" + o.room + "\"");
    const std::string roomMap = worldwide_room::MapOf(client.RoomProps());
    scene = IsWorldwideMap(roomMap) ? roomMap : map;
    Log::Info("room: in \"" + o.room + "\" as member " + std::to_string(client.LocalMemberNumber()) + " of " +
              std::to_string(client.RoomMemberCount()) + ", map " + scene);
    return 0;
}

// Runs frames until the limit, the script's end or quit, or Application::Quit.
int RunFrames(World& world, const ClientOptions& o, ScriptRunner* script) {
    long long framesRun = 0, pending = 0;
    bool scriptDone = script == nullptr;
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        if (o.frames >= 0 && framesRun >= o.frames) return 0;
        if (!scriptDone && pending == 0) {
            std::string error;
            switch (script->Advance(pending, error)) {
                case ScriptRunner::Next::Frames:
                    break;
                case ScriptRunner::Next::Quit:
                    return 0;
                case ScriptRunner::Next::Failed:
                    return Fail(1, "script " + o.scriptFile + ": " + error);
                case ScriptRunner::Next::Done:
                    scriptDone = true;
                    if (o.frames < 0) return 0;  // a script without a frame limit ends the run
                    break;
            }
        }
        float dt = o.step;
        if (o.realtime) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.Step(dt);
        ++framesRun;
        if (pending > 0) --pending;
        if (Application::quitRequested()) return 0;
        if (o.realtime) {
            // Headless real time has no display to wait for; pace it at the target (60 by default).
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            std::this_thread::sleep_until(last +
                                          std::chrono::duration<float>(1.0f / static_cast<float>(fps)));
        }
    }
}
}  // namespace

// The local team battles' link stays on this machine until the stored link settings name the
// network ("LocalLinkBind", "LocalLinkTargets"); it then announces one port above the local round's
// link, so both can be open in one run.
static void UseTeamLinkSettings() {
    if (Prefs::GetString("LocalLinkBind", "").empty() && Prefs::GetString("LocalLinkTargets", "").empty())
        return;
    PeerLinkSettings team = LocalLinkSettings();
    team.discoveryPort = static_cast<std::uint16_t>(team.discoveryPort + 1);
    for (std::string& target : team.announceTargets) {
        const std::size_t colon = target.rfind(':');
        int port = 0;
        if (colon != std::string::npos && ParsePort(target.substr(colon + 1), port))
            target = target.substr(0, colon + 1) + std::to_string(port + 1);
    }
    TeamPeerLink::UseSettings(team);
}

void InstallPlatformSystems(World& world, const ClientOptions& options) {
    // Outside addresses open in the desktop's browser only when there is a desktop.
    OutsideLink::SetMode(options.headless ? OutsideLink::Mode::LogOnly : OutsideLink::Mode::Launch);
    if (!options.adsSite.empty()) AdSettings::Current().siteAddress = options.adsSite;
    if (!options.dataDir.empty()) AdSettings::Current().cacheDir = options.dataDir + "/adcache";
    world.GetOrAddSystem<PrefsFrameSaver>();
    // Headless it keeps each frame's record; the window swaps in its OpenGL backend.
    world.GetOrAddSystem<RenderSystem>();
    InstallColliderView();
    world.GetOrAddSystem<DesktopActionsSystem>();
    world.GetOrAddSystem<StoredSettingsSystem>();
    // A practice round brings its own relay inside the program and its own link.
    if (options.practiceRobbers == 0 && options.practiceSoldiers == 0) {
        RelayClientSettings relay = ChooseRelay(options.relay);
        if (options.lobbyRobbers > 0 || options.lobbySoldiers > 0)
            StartLobbyPlayers(world, relay, options.lobbyRobbers, options.lobbySoldiers);
        world.AddSystem<ClientRelay>(std::move(relay));
        world.AddSystem<ClientPeerLink>(LocalLinkSettings());
        UseTeamLinkSettings();
    }
    if (!options.headless) {
        world.AddSystem<TextInputSwitch>(MakeSdlTextInput());
        // Without a sound device the game carries on silent; UseMixer logs why.
        Audio::UseMixer();
    }
}

std::map<std::string, ScriptRunner::Extension> ScriptExtensions(World& world, const ClientOptions&) {
    return {{"tap", MakeTouchTap(world)}, {"click", MakeTouchTap(world)}, {"type", MakeTypeText()}};
}

int RunClient(const ClientOptions& o) {
    if (!o.assetsDir.empty()) Assets::SetRoot(o.assetsDir);
    // Headless runs are read from their log; the main menu keeps it on there.
    if (o.headless) MainMenuDirector::switchLogOffAtStart = false;

    World world;
    auto extensions = ScriptExtensions(world, o);
    std::optional<Script> script;
    if (!o.scriptFile.empty()) {
        std::string text, error;
        if (!ReadFile(o.scriptFile, text)) return Fail(2, "cannot read the script " + o.scriptFile);
        ExtensionNames names;
        for (auto& [name, handler] : extensions) names.push_back(name);
        script = ParseScript(text, names, &error);
        if (!script) return Fail(2, "script " + o.scriptFile + ": " + error);
    }
    OpenSettings(o);
    InstallPlatformSystems(world, o);
    RegisterGameTypes();
    Random::InitState(o.seed ? *o.seed : std::random_device{}());
    Screen::SetSize(1280, 720);

    PracticeRoundOptions practice;
    if (o.practiceRobbers > 0 || o.practiceSoldiers > 0) {
        practice.team = o.practiceSoldiers > 0;
        practice.robbers = practice.team ? o.practiceSoldiers : o.practiceRobbers;
        if (practice.team) practice.scene = o.scene.empty() ? "FreeRun3_1" : o.scene;
        practice.headStart = o.headStart;
        practice.headless = o.headless;
        practice.autoplay = o.autoplay;
        practice.paceFrames = !o.realtime;
        practice.relay = o.relay;
        std::string why;
        if (!StartPracticeRound(world, practice, &why)) return Fail(1, "practice round: " + why);
    }
    const bool practising = o.practiceRobbers > 0 || o.practiceSoldiers > 0;
    std::string scene = o.scene.empty() ? (practising ? practice.scene : DefaultScene()) : o.scene;
    if (!o.room.empty())
        if (const int code = EnterCommandLineRoom(world, o, scene); code != 0) return code;
    std::string error;
    // "RenderDemo" is the renderer's own test picture, built in code rather than loaded.
    bool renderDemo = !o.headless && scene == "RenderDemo";
    if (renderDemo)
        BuildRenderDemo(world);
    else if (!world.LoadSceneNow(scene, &error))
        return Fail(1, "cannot load the scene " + scene);
    // The main menu holds the run's advert controller; a run that starts elsewhere (a practice
    // round, a scene chosen on the command line) gets one here, going by the consent stored before.
    if (!renderDemo && scene != "MainMenu")
        GameObject::Create("AdsController")->AddComponent<AdsController>();
    std::optional<ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), world, std::move(extensions));
    if (!o.headless) {
        WindowOptions window;
        window.frames = o.frames > 0 ? static_cast<int>(o.frames) : 0;
        window.screenshotPath = o.screenshot;
        window.width = o.windowWidth;
        window.height = o.windowHeight;
        // A script drives the window between frames as it drives the headless loop.
        long long pending = 0;
        bool scriptDone = !runner;
        int scriptStatus = 0;
        window.beforeStep = [&]() {
            if (scriptDone || pending-- > 0) return true;
            std::string why;
            switch (runner->Advance(pending, why)) {
                case ScriptRunner::Next::Frames:
                    --pending;
                    return true;
                case ScriptRunner::Next::Failed:
                    scriptStatus = Fail(1, "script " + o.scriptFile + ": " + why);
                    return false;
                case ScriptRunner::Next::Quit:
                    return false;
                case ScriptRunner::Next::Done:
                    scriptDone = true;
                    return o.frames > 0;
            }
            return true;
        };
        int code = RunWindowed(world, window);
        Prefs::Save();
        return scriptStatus ? scriptStatus : code;
    }

    int code = RunFrames(world, o, runner ? &*runner : nullptr);
    Prefs::Save();
    return code;
}

}  // namespace cb::client
