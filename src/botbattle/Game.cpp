// The battle controller: mode by scene name, bot spawning and top-up, events, kill records.
#include "botbattle/Game.h"

#include <charconv>
#include <exception>

#include "botbattle/WVTBattleSession.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "progress/UserDataKeys.h"
#include "progress/UserDataKit.h"
#include "progress/WordFilter.h"

// Runs the battle of one scene: it takes the mode from the scene name, places the first bots, then
// tops up their numbers by counting tagged objects at fixed frame intervals. Awake has to settle
// gameMode before Start spawns by it, and menu events can change it later. Those events are
// subscribed in Awake and released by whichever of OnDisable, OnDestroy or the destructor comes
// first. OnDestroy also adds the round's kills to the stored records.
Game* Game::mInstance = nullptr;

namespace {

constexpr std::string_view kSpawnRoot = "EnemyPositionBloodMap/EnemyPosition";

// "FreeRun" followed by a number from 3 to 10, and optionally "_1" (the worldwide variant).
bool IsNetworkedFreeRun(std::string_view name) {
    constexpr std::string_view kPrefix = "FreeRun";
    if (!name.starts_with(kPrefix)) return false;
    name.remove_prefix(kPrefix.size());
    if (name.ends_with("_1")) name.remove_suffix(2);
    // For "FreeRun10_1" the text left here is "10", which passes. "FreeRun" alone leaves nothing,
    // and a leading zero as in "FreeRun03" is refused.
    if (name.empty() || name.front() == '0') return false;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // from_chars stops at the first character that is not a digit, so the end must be checked too:
    // "3b" parses as 3 but is no match.
    return ec == std::errc{} && ptr == name.data() + name.size() && n >= 3 && n <= 10;
}

int TaggedCount(std::string_view tag) {
    return static_cast<int>(cb::GameObject::FindGameObjectsWithTag(tag).size());
}

}  // namespace

Game::~Game() {
    UnsubscribeEvents();
    // Cleared only while it still points here, so a late destruction cannot wipe out a newer
    // instance.
    if (mInstance == this) mInstance = nullptr;
}

void Game::Awake() {
    mInstance = this;
    goPause = cb::GameObject::Find("IsPause");
    // Needs goPause from the line above; without that object the call does nothing.
    SetPauseIndicator(true);
    PauseState = false;
    enemyBotNum = 6;
    gameMode = ModeForScene(gameObject->world().sceneName(), gameMode);
    SubscribeEvents();
    bRandomFlag.fill(false);
}

void Game::Start() {
    if (gameMode == Mode::Kill) {
        SpawnAt(RandomEnemyTemplate(), 1);
        SpawnAt(RandomEnemyTemplate(), 2);
    } else if (gameMode == Mode::Team) {
        for (int i = 5; i <= 8; ++i) SpawnAt(RandomEnemyTemplate(), i);
        for (int i = 1; i <= 4; ++i) SpawnAt(friendBot, i);
    }
}

void Game::Update() {
    if (gameMode == Mode::LocalOnline) return;
    ClearBloodDecals();
    const int frame = cb::Time::frameCount();
    if (gameMode == Mode::Kill && frame % 50 == 0) {
        // One bot at most is added per check, so several deaths at once are made good over several
        // checks.
        if (TaggedCount("EnemyTag") < enemyBotNum) SpawnOneEnemy();
    } else if (gameMode == Mode::Team && frame % 10 == 0) {
        // With enemyBotNum at 6 the enemies are topped up to 9 and the friends to 6. An odd number
        // gives a fractional limit: 5 makes 7.5, so spawning goes on until there are 8.
        if (TaggedCount("EnemyTag") < static_cast<double>(enemyBotNum) * 1.5) SpawnOneTeamEnemy();
        if (TaggedCount("FriendTag") < enemyBotNum) SpawnOneFriend();
    }
}

void Game::OnDisable() {
    UnsubscribeEvents();
}

void Game::OnDestroy() {
    StoreKillRecords();
    UnsubscribeEvents();
    if (mInstance == this) mInstance = nullptr;
}

Game::Mode Game::ModeForScene(std::string_view sceneName, Mode current) {
    if (sceneName == "FreeRun") return Mode::Kill;
    if (sceneName == "FreeRun2") return Mode::Team;
    if (IsNetworkedFreeRun(sceneName)) return Mode::LocalOnline;
    // A scene name outside the rules keeps the mode it came with.
    return current;
}

void Game::OnModSelect(int sceneModTag) {
    switch (sceneModTag) {
        case 1:
            gameMode = Mode::Kill;
            break;
        case 2:
            gameMode = Mode::Team;
            break;
        case 4:
            gameMode = Mode::LocalOnline;
            break;
        case 5:
            gameMode = Mode::SinglePlayer;
            break;
        case 6:
            gameMode = Mode::WVT;
            break;
        // Tag 3 and numbers outside 1 to 6 leave the mode as it is.
        default:
            break;
    }
}

// The indicator is hidden while paused: it is the "playing" mark of the in-game menu.
void Game::OnGamePaused() {
    SetPauseIndicator(false);
    PauseState = true;
}

void Game::OnGameResume() {
    SetPauseIndicator(true);
    PauseState = false;
}

void Game::OnGameRestart() {
    cb::World& world = gameObject->world();
    world.LoadScene(world.sceneName());
}

void Game::OnGameMenu() {}

void Game::OnSendMsg(const std::string& msg) {
    // Without a filter the text goes out as typed, and without a session it goes nowhere.
    const std::string filtered = WordFilter::mInstance ? WordFilter::mInstance->FilterString(msg) : msg;
    if (WVTBattleSession* session = WVTBattleSession::mInstance)
        session->BroadcastMessageOnlineAdapt(UserDataKit::GetMyNickName() + " : " + filtered);
}

// The result is a reference to the member enemyBot, which the next call overwrites. Use it at
// once, as the spawn calls do, or copy it.
const cb::Prefab& Game::RandomEnemyTemplate() {
    switch (cb::Random::Range(1, 5)) {
        case 1:
            enemyBot = enemyBot1;
            break;
        case 2:
            enemyBot = enemyBot2;
            break;
        case 3:
            enemyBot = enemyBot3;
            break;
        default:
            enemyBot = enemyBot4;
            break;
    }
    return enemyBot;
}

// Hands out the points in order and marks each one as used, so no point repeats until all have had
// a turn. When none is left the marks are cleared and the round begins again with index 0, marked
// at once so that the next call returns 1.
int Game::NextSpawnIndex() {
    for (int i = 0; i < kSpawnPoints; ++i) {
        if (!bRandomFlag[i]) {
            bRandomFlag[i] = true;
            return i;
        }
    }
    bRandomFlag.fill(false);
    bRandomFlag[0] = true;
    return 0;
}

void Game::SpawnOneEnemy() {
    const int index = NextSpawnIndex();
    // The flags count from 0 but the spawn points are named from 1, so index 0 means
    // EnemyPosition1.
    SpawnAt(RandomEnemyTemplate(), index + 1);
}

void Game::SpawnOneTeamEnemy() {
    try {
        SpawnAt(RandomEnemyTemplate(), cb::Random::Range(5, 9));
    } catch (const std::exception& e) {
        // A failed spawn is only logged. The count of enemies stays low, so a later check in
        // Update tries again.
        cb::Log::Info(std::string("Game: team enemy not created: ") + e.what());
    }
}

void Game::SpawnOneFriend() {
    SpawnAt(friendBot, cb::Random::Range(1, 5));
}

void Game::Register() {
    cb::RegisterEnum<Mode>({{"Kill", Mode::Kill},
                            {"Team", Mode::Team},
                            {"LocalOnline", Mode::LocalOnline},
                            {"SinglePlayer", Mode::SinglePlayer},
                            {"WVT", Mode::WVT}});
    cb::RegisterComponent<Game>("Game")
        .Field("enemyBot1", &Game::enemyBot1)
        .Field("enemyBot2", &Game::enemyBot2)
        .Field("enemyBot3", &Game::enemyBot3)
        .Field("enemyBot4", &Game::enemyBot4)
        .Field("friendBot", &Game::friendBot)
        .Field("enemyBotNum", &Game::enemyBotNum)
        .Field("gameMode", &Game::gameMode)
        .Field("IKillEnemyNum", &Game::IKillEnemyNum)
        .Field("WeKillEnemyNumInTeamMode", &Game::WeKillEnemyNumInTeamMode)
        .Field("EnemyKillWeNumInTeamMode", &Game::EnemyKillWeNumInTeamMode);
}

void Game::SubscribeEvents() {
    // A second subscription would run each handler twice per event and lose the first
    // modSelectId_.
    if (subscribed_) return;
    subscribed_ = true;
    // The lambda converts the menu's tag to the int that OnModSelect takes. It is released by its
    // id, while the member handlers below are released by owner.
    modSelectId_ = UIMenuDirector::OnModSelect.Subscribe(
        [this](UIMenuDirector::SceneModTag tag) { OnModSelect(static_cast<int>(tag)); });
    UIMenuDirector::OnGamePaused.Subscribe(this, &Game::OnGamePaused);
    UIMenuDirector::OnGameResume.Subscribe(this, &Game::OnGameResume);
    UIMenuDirector::OnGameRestart.Subscribe(this, &Game::OnGameRestart);
    UIMenuDirector::OnGameMenu.Subscribe(this, &Game::OnGameMenu);
    UIMenuDirector::OnSendMsg.Subscribe(this, &Game::OnSendMsg);
}

void Game::UnsubscribeEvents() {
    // The handlers hold a pointer to this object and must be gone before it is. Several teardown
    // steps call this, and the flag lets only the first one act.
    if (!subscribed_) return;
    subscribed_ = false;
    UIMenuDirector::OnModSelect.Unsubscribe(modSelectId_);
    UIMenuDirector::OnGamePaused.UnsubscribeAll(this);
    UIMenuDirector::OnGameResume.UnsubscribeAll(this);
    UIMenuDirector::OnGameRestart.UnsubscribeAll(this);
    UIMenuDirector::OnGameMenu.UnsubscribeAll(this);
    UIMenuDirector::OnSendMsg.UnsubscribeAll(this);
}

void Game::SetPauseIndicator(bool shown) {
    if (cb::GameObject* go = goPause.get())
        if (auto* renderer = go->GetComponent<cb::MeshRenderer>()) renderer->SetEnabled(shown);
}

cb::GameObject* Game::SpawnAt(const cb::Prefab& prefab, int position) {
    cb::GameObject* point = cb::GameObject::Find(std::string(kSpawnRoot) + std::to_string(position));
    // A missing point or an unset prefab spawns nothing and returns null, so callers need not
    // check either first.
    if (!point || !prefab.valid()) return nullptr;
    return cb::Object::Instantiate(prefab, point->transform->position(), cb::Quaternion::identity());
}

void Game::ClearBloodDecals() {
    const auto decals = cb::GameObject::FindGameObjectsWithTag("BloodTag");
    if (cb::Time::frameCount() % 30 != 0) return;
    // The two seconds count from the check that finds the decal, so a fresh one stays in view for
    // a while.
    for (cb::GameObject* decal : decals) cb::Object::Destroy(decal, 2.0f);
}

void Game::StoreKillRecords() {
    std::string_view best;
    std::string_view total;
    if (gameMode == Mode::Kill) {
        best = UserDataKeys::kKillModeSingleRoundKilling;
        total = UserDataKeys::kKillModeTotalKilling;
    } else if (gameMode == Mode::Team) {
        best = UserDataKeys::kTeamModeSingleRoundKilling;
        total = UserDataKeys::kTeamModeTotalKilling;
    } else {
        // Other modes keep no records.
        return;
    }
    // The best round is replaced only when beaten, while the total always grows: a best of 12, a
    // total of 100 and 15 kills now give 15 and 115. Keys not yet stored read as 0.
    if (cb::Prefs::GetInt(best, 0) < IKillEnemyNum) cb::Prefs::SetInt(best, IKillEnemyNum);
    cb::Prefs::SetInt(total, cb::Prefs::GetInt(total, 0) + IKillEnemyNum);
}
