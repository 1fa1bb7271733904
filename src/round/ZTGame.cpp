// The round controller's frame, its result and restart sequences and its event handlers.
#include "round/ZTGame.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "progress/UserDataController.h"
#include "progress/WordFilter.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTSpwan.h"

// Drives the round from flags on ZTRoundSession: Update places the portal, moves the player into
// the arena, closes the round once mAllIsGameEnd is set and marks a last survivor as the winner.
// ResultSequence then waits and shows a win, a loss or nothing. The state events set m_Gamestate,
// which gates the later steps of Update and most of the player's frame. In mWinOrLose, 0 is a win
// and 1 a loss.
ZTGame* ZTGame::mInstance = nullptr;

namespace {

bool LocalPlayerAlive() {
    // The player's Died and Null states both count as not alive, so the answer stays false after
    // the death has been handled.
    return ZTPlayer::mInstance && ZTPlayer::mInstance->m_Lifestate == ZTLifeState::Live;
}

// Chat lines are masked by the live word filter; with none in the scene they go unchanged.
std::string FilterChat(const std::string& line) {
    return WordFilter::mInstance ? WordFilter::mInstance->FilterString(line) : line;
}

bool OtherPlayerAlive(ZTRoundSession& session) {
    return !session.GetTmpLivePlayerInfoList().empty();
}

}  // namespace

void ZTGame::Awake() {
    mInstance = this;
    m_Gamestate = ZTGameState::InGame;
    for (cb::GameObject* door : cb::GameObject::FindGameObjectsWithTag("Door")) goDoors.emplace_back(door);
    goEntranceDoor = cb::GameObject::Find("startroom/Entrance");
    if (cb::GameObject* at = cb::GameObject::Find("SpawnPosition/EntrancePosition"))
        entranceDoorPosition = at->transform->position();
    Subscribe();
}

void ZTGame::OnDisable() {
    Unsubscribe();
}

void ZTGame::OnDestroy() {
    // OnDisable may have done this already; subscribed_ turns the second call into a no-op.
    Unsubscribe();
    // A newer controller may have taken the slot, for instance across a scene reload, and must not
    // be cleared by the old one.
    if (mInstance == this) mInstance = nullptr;
}

void ZTGame::Subscribe() {
    // The flag keeps a repeated call from adding each handler twice, which would run it twice per
    // event.
    if (subscribed_) return;
    subscribed_ = true;
    ZTRoundEvents::OnGameOver.Subscribe(this, &ZTGame::OnGameOver);
    ZTRoundEvents::OnGamePaused.Subscribe(this, &ZTGame::OnGamePaused);
    ZTRoundEvents::OnGamePlay.Subscribe(this, &ZTGame::OnGamePlay);
    ZTRoundEvents::OnGameRestart.Subscribe(this, &ZTGame::OnGameRestart);
    ZTRoundEvents::OnGameResume.Subscribe(this, &ZTGame::OnGameResume);
    ZTRoundEvents::OnZTRestart.Subscribe(this, &ZTGame::OnZTRestart);
    ZTRoundEvents::OnRespawn.Subscribe(this, &ZTGame::OnRespawn);
    ZTRoundEvents::OnSendMsg.Subscribe(this, &ZTGame::OnSendMsg);
    ZTRoundEvents::OnZTStart.Subscribe(this, &ZTGame::OnZTStart);
    UIZTSceneDirector::OnChangeView.Subscribe(this, &ZTGame::OnChangeView);
}

void ZTGame::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    ZTRoundEvents::OnGameOver.UnsubscribeAll(this);
    ZTRoundEvents::OnGamePaused.UnsubscribeAll(this);
    ZTRoundEvents::OnGamePlay.UnsubscribeAll(this);
    ZTRoundEvents::OnGameRestart.UnsubscribeAll(this);
    ZTRoundEvents::OnGameResume.UnsubscribeAll(this);
    ZTRoundEvents::OnZTRestart.UnsubscribeAll(this);
    ZTRoundEvents::OnRespawn.UnsubscribeAll(this);
    ZTRoundEvents::OnSendMsg.UnsubscribeAll(this);
    ZTRoundEvents::OnZTStart.UnsubscribeAll(this);
    UIZTSceneDirector::OnChangeView.UnsubscribeAll(this);
}

void ZTGame::Update() {
    ZTRoundSession* session = ZTRoundSession::mInstance;
    if (!session) return;

    // 1. Portal: placed within reach once a host is known.
    if (!bDisplayEdoor && session->mEDoorOpenOrClose == 0) {
        if (goEntranceDoor) goEntranceDoor->transform->SetPosition(entranceDoorPosition);
        bDisplayEdoor = true;
    }
    // 2. Arena entry, once: a fresh inventory and a spawn point.
    if (!bColliderDoor && session->mEDoorOpenOrClose == 1) {
        // The items gathered before the arena are dropped here: InitProp resets the counts to the
        // bare hand.
        if (ZTPlayer::mInstance) ZTPlayer::mInstance->InitProp();
        if (session->myPlayerObj && ZTSpwan::mInstance)
            if (auto spawn = ZTSpwan::mInstance->GetSpawnRobberPosition())
                session->myPlayerObj->transform->SetPosition(*spawn);
        // Set even when no spawn point was found, so the move is tried once and not in each frame.
        bColliderDoor = true;
    }
    // 3.
    if (m_Gamestate != ZTGameState::InGame) return;
    // 4. Everyone has a result: show ours after the delay, once.
    if (session->mAllIsGameEnd) {
        // The state set below normally stops a second pass, but a play or resume event can bring
        // InGame back while mAllIsGameEnd still holds. resultStarted_ then keeps the result from
        // being shown twice.
        if (!resultStarted_) StartCoroutine(ResultSequence());
        resultStarted_ = true;
        m_Gamestate = ZTGameState::GameOver;
        return;
    }
    // 5. Last survivor in the arena wins.
    if (session->mEDoorOpenOrClose == 1 && session->isConnectedAdapt() && LocalPlayerAlive() &&
        !OtherPlayerAlive(*session) && session->myPlayerInfo)
        session->myPlayerInfo->mWinOrLose = 0;
}

cb::Task ZTGame::ResultSequence() {
    co_await cb::Seconds(kResultDelay);
    // Fetched after the wait, as the session can be gone or disconnected by then; in that case no
    // result is shown.
    ZTRoundSession* session = ZTRoundSession::mInstance;
    if (!session || !session->isConnectedAdapt()) co_return;
    const bool othersAlive = OtherPlayerAlive(*session);
    // A robber who reached an escape point has won, whoever else is still alive.
    const bool escaped = session->myPlayerInfo && session->myPlayerInfo->mWinOrLose == 0 &&
                         session->myPlayerInfo->mConnnectStatus == ZTConnectStatus::EndGame;
    // The order of the cases decides. A live escaped player wins even with others alive, a dead
    // one loses if someone is left, and a live one who did not escape loses while others live.
    if (escaped && LocalPlayerAlive()) {
        displayWinOrLose(true);
    } else if (!LocalPlayerAlive()) {
        // A dead player who outlived nobody is shown nothing.
        if (!othersAlive) co_return;
        displayWinOrLose(false);
    } else if (othersAlive) {
        displayWinOrLose(false);
    } else {
        // Being alone counts as a win only inside the arena.
        if (session->mEDoorOpenOrClose != 1) co_return;
        displayWinOrLose(true);
    }
    // Reached only when a result was shown; the early returns leave the room as it was. It undoes
    // the closing done by the player's arena clock.
    session->SetRoomJoinableStatus(true);
}

// Sharing of data stops before the result panel opens, where event 0 is the win and 1 the loss.
// Only a win adds to the stored victory count.
void ZTGame::displayWinOrLose(bool winorlose) {
    if (ZTRoundPanels::mInstance) ZTRoundPanels::mInstance->ZTDiePanelPushEvent();
    if (winorlose) {
        UserDataController::AddOneVictoryRoundNum();
        stopSynData();
        if (ZTRoundPanels::mInstance) ZTRoundPanels::mInstance->ZTGameOverEvent(0);
        m_Gamestate = ZTGameState::GameOver;
        playWinAudio();
    } else {
        stopSynData();
        if (ZTRoundPanels::mInstance) ZTRoundPanels::mInstance->ZTGameOverEvent(1);
        m_Gamestate = ZTGameState::GameOver;
        playLoseAudio();
    }
}

void ZTGame::playWinAudio() {
    ZTPlayClipOnce(gameObject, m_WinAudio);
}

void ZTGame::playLoseAudio() {
    ZTPlayClipOnce(gameObject, m_LoseAudio);
}

void ZTGame::stopSynData() {
    if (ZTRoundSession::mInstance) ZTRoundSession::mInstance->StopSynAction();
}

void ZTGame::RestartWithNoWaitation() {
    // The mark has to be on the session before the load begins, since the reload replaces the
    // current scene with a new copy of itself.
    if (ZTRoundSession::mInstance) ZTRoundSession::mInstance->isRestartNewRound = true;
    cb::World::Current().LoadScene(cb::World::Current().sceneName());
}

cb::Task ZTGame::RestartSequence() {
    co_await cb::Seconds(kRestartDelay);
    RestartWithNoWaitation();
}

void ZTGame::OnGameOver() {
    m_Gamestate = ZTGameState::GameOver;
}
void ZTGame::OnGamePaused() {
    m_Gamestate = ZTGameState::GamePause;
}
void ZTGame::OnGamePlay() {
    m_Gamestate = ZTGameState::InGame;
}
void ZTGame::OnGameRestart() {
    m_Gamestate = ZTGameState::InGame;
}
void ZTGame::OnGameResume() {
    m_Gamestate = ZTGameState::InGame;
}
void ZTGame::OnZTRestart() {
    StartCoroutine(RestartSequence());
}
void ZTGame::OnZTStart() {
    bStartButton = false;
}

void ZTGame::OnRespawn() {
    if (ZTPlayer::mInstance) ZTPlayer::mInstance->ChangeObserverCamera();
}

void ZTGame::OnSendMsg(std::string sendmsg) {
    ZTRoundSession* session = ZTRoundSession::mInstance;
    if (!session) return;
    session->BroadcastMessageOnline(session->GetMyNickName() + " : " + FilterChat(sendmsg));
}

void ZTGame::OnChangeView() {
    // Only counts up; the player reduces it modulo the number of avatars, so with three of them 4
    // selects the avatar at index 1. It also advances while no player exists.
    m_viewID += 1;
    if (!ZTPlayer::mInstance) return;
    ZTPlayer::mInstance->m_CameraIndex = m_viewID;
    ZTPlayer::mInstance->ChangeObserverCamera();
}
