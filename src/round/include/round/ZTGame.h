// The referee of one prison-escape round on this device: portal, arena entry, end of the round,
// win or lose with its sound, restart, chat and the spectator's change of view.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "round/ZTVocabulary.h"

class ZTGame : public cb::Behaviour {
  public:
    static ZTGame* mInstance;

    ZTGameState m_Gamestate = ZTGameState::InGame;
    // Every scene object tagged "Door".
    std::vector<cb::Ref<cb::GameObject>> goDoors;
    // The portal "startroom/Entrance"; out of reach until a host is known.
    cb::Ref<cb::GameObject> goEntranceDoor;
    // Position of "SpawnPosition/EntrancePosition", where the portal goes once a host is known.
    cb::Vector3 entranceDoorPosition{0.0f, 0.0f, 0.0f};
    bool bDisplayEdoor = false;
    // The local player has been moved into the arena.
    bool bColliderDoor = false;
    // Clip names, scene-set; each is played once on the controller's sound source.
    std::string m_WinAudio;
    std::string m_LoseAudio;
    // False once the round lobby's start has been pressed.
    bool bStartButton = true;
    // Count of change-view presses.
    int m_viewID = 0;

    // Seconds from the moment every player has a result to the win or lose panel.
    static constexpr float kResultDelay = 4.5f;
    // Seconds from a quit or restart press to the reload of the scene.
    static constexpr float kRestartDelay = 5.0f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Event handlers.
    void OnGameOver();
    void OnGamePaused();
    void OnGamePlay();
    void OnGameRestart();
    void OnGameResume();
    void OnZTRestart();
    void OnRespawn();
    void OnSendMsg(std::string sendmsg);
    void OnZTStart();
    void OnChangeView();

    void displayWinOrLose(bool winorlose);
    void playWinAudio();
    void playLoseAudio();
    // Stops the session's send loop.
    void stopSynData();
    // Sets the session's `isRestartNewRound` and reloads the current scene at once.
    void RestartWithNoWaitation();

  private:
    cb::Task ResultSequence();
    cb::Task RestartSequence();
    void Subscribe();
    void Unsubscribe();
    bool subscribed_ = false;
    // The result sequence has been started. A resume after the result (or during its wait) puts the
    // state back to InGame while `mAllIsGameEnd` stays set; without this the result would show, and a
    // win be counted, once more.
    bool resultStarted_ = false;
};
