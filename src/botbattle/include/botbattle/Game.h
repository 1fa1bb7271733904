// Game: the free-run battle controller: mode, bot spawning and top-up, kill counts, pause, restart,
// chat relay and the stored kill records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

namespace cb {
class GameObject;
}

// One sits in every free-run scene. The soldier and the bots read the mode and the pause state; the
// HUD shows the kill counts. In LocalOnline (the networked team battles) it spawns no bots and does
// no per-frame work.
class Game : public cb::Behaviour {
  public:
    enum class Mode : std::int32_t { Kill = 0, Team = 1, LocalOnline = 2, SinglePlayer = 3, WVT = 4 };

    static constexpr int kSpawnPoints = 8;

    static Game* mInstance;

    cb::Prefab enemyBot1;
    cb::Prefab enemyBot2;
    cb::Prefab enemyBot3;
    cb::Prefab enemyBot4;
    // The template chosen for the next enemy.
    cb::Prefab enemyBot;
    cb::Prefab friendBot;
    // The enemy quota: kill mode keeps this many enemies, team mode 1.5 times as many enemies and
    // this many friends.
    int enemyBotNum = 5;
    Mode gameMode = Mode::Kill;
    int IKillEnemyNum = 0;
    int WeKillEnemyNumInTeamMode = 0;
    int EnemyKillWeNumInTeamMode = 0;
    bool PauseState = false;
    cb::Ref<cb::GameObject> goPause;
    // Enemy spawn points used in the current round-robin cycle of kill mode.
    std::array<bool, kSpawnPoints> bRandomFlag{};

    ~Game() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // "FreeRun" Kill, "FreeRun2" Team, "FreeRun3".."FreeRun10" and "FreeRun3_1".."FreeRun10_1"
    // LocalOnline; any other name keeps `current`.
    static Mode ModeForScene(std::string_view sceneName, Mode current);

    // Handlers of the panel director's game-wide events.
    void OnModSelect(int sceneModTag);
    void OnGamePaused();
    void OnGameResume();
    void OnGameRestart();
    void OnGameMenu();
    void OnSendMsg(const std::string& msg);

    // Picks one of `enemyBot1`..`enemyBot4` at random into `enemyBot`.
    const cb::Prefab& RandomEnemyTemplate();
    // Kill mode: one enemy at the next round-robin spawn point.
    void SpawnOneEnemy();
    // Team mode: one enemy at a random point of 5..8 (a failure to create is swallowed).
    void SpawnOneTeamEnemy();
    // Team mode: one friend at a random point of 1..4.
    void SpawnOneFriend();
    // The index (0..7) of the next kill-mode spawn point; a full cycle starts again at 0.
    int NextSpawnIndex();

    static void Register();

  private:
    void SubscribeEvents();
    void UnsubscribeEvents();
    void SetPauseIndicator(bool shown);
    cb::GameObject* SpawnAt(const cb::Prefab& prefab, int position);
    void ClearBloodDecals();
    void StoreKillRecords();
    bool subscribed_ = false;
    std::uint64_t modSelectId_ = 0;
};
