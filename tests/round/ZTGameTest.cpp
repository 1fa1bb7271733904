// The round controller: portal, arena entry, last survivor, result sequence, restart, chat and view.
#include "round/ZTGame.h"

#include "platform/engine/World.h"
#include "progress/UserDataController.h"
#include "progress/WordFilter.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTSpwan.h"

#include "RoundFixture.h"

namespace {

// Each test steers one round controller by writing session, record or event state, stepping
// frames, and reading back the panels, sounds and counters the fixture keeps. In
// mEDoorOpenOrClose, 0 brings the portal up and 1 puts the player in the arena. In mWinOrLose, 255
// is undecided, 0 a win and 1 a loss. The order of steps matters: a result is settled in one
// frame, the end flag is seen in a later one, and the panel comes 4.5 s after that.
class ZTGameTest : public RoundFixture {
  protected:
    void SetUp() override {
        BuildPrison();
        BuildLocalPlayer("5");
        me = player->AddComponent<ZTPlayer>();
        // Both doors carry their tag before the controller is added, because it collects them when
        // it is created.
        Make("Door1")->tag = "Door";
        Make("Door2")->tag = "Door";
        cb::GameObject* controller = Make("GameController");
        controller->AddComponent<cb::AudioSource>();
        game = controller->AddComponent<ZTGame>();
        game->m_WinAudio = "round_win";
        game->m_LoseAudio = "round_lose";
        Make("Spawner")->AddComponent<ZTSpwan>();
    }
    cb::Vector3 PortalAt() const { return cb::GameObject::Find("startroom/Entrance")->transform->position(); }
    // Into the arena with every other player already decided.
    void EnterArena() {
        // With nobody in the session's others list, the local player is also the last survivor
        // after this step. A test that needs the result open adds a living player first.
        session->mEDoorOpenOrClose = 1;
        Step();
    }

    ZTPlayer* me = nullptr;
    ZTGame* game = nullptr;
};

// The test steps no frame, so these values have to be in place as soon as the component exists.
TEST_F(ZTGameTest, FindsDoorsAndPortalWhenCreated) {
    EXPECT_EQ(ZTGame::mInstance, game);
    EXPECT_EQ(game->goDoors.size(), 2u);
    EXPECT_EQ(game->entranceDoorPosition, (cb::Vector3{2.0f, 0.0f, 4.0f}));
    EXPECT_EQ(game->m_Gamestate, ZTGameState::InGame);
}

TEST_F(ZTGameTest, PortalMovesTheFrameAfterAHostIsKnown) {
    Step(10);
    EXPECT_EQ(PortalAt(), (cb::Vector3{2.0f, -500.0f, 4.0f}));
    // Until this value arrives the portal is parked 500 m below its own x and z. bColliderDoor
    // stays false here because the arena entry needs 1, not 0.
    session->mEDoorOpenOrClose = 0;
    Step();
    EXPECT_EQ(PortalAt(), (cb::Vector3{2.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(game->bDisplayEdoor);
    EXPECT_FALSE(game->bColliderDoor);
}

TEST_F(ZTGameTest, ArenaEntryMovesAndResetsOnce) {
    me->PickUpOneProp("2");
    session->mEDoorOpenOrClose = 1;
    Step();
    EXPECT_TRUE(game->bColliderDoor);
    EXPECT_EQ(me->m_STProps[2].PropNum, 0) << "the inventory is reset on entry";
    // The local player has id 5 and lands on Position6, one above the id.
    const cb::Vector3 spawn = cb::GameObject::Find("SpawnPosition/Position6")->transform->position();
    EXPECT_EQ(player->transform->position(), spawn);
    // A second entry would wipe this new prop and move the player back to the spawn point, so five
    // more frames at phase 1 must leave both alone.
    me->PickUpOneProp("2");
    player->transform->SetPosition({1.0f, 1.0f, 1.0f});
    Step(5);
    EXPECT_EQ(me->m_STProps[2].PropNum, 1);
    EXPECT_EQ(player->transform->position(), (cb::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(ZTGameTest, LastSurvivorWinsAndTheWinPanelFollowsAfterFourAndAHalfSeconds) {
    // A living opponent keeps the result at 255 through the arena entry.
    session->AddOther("6");
    EnterArena();
    EXPECT_EQ(record->mWinOrLose, 255);
    session->others[0].mStatus = ZTSurvivalStatus::Dead;
    session->others[0].mWinOrLose = 1;
    Step();
    EXPECT_EQ(record->mWinOrLose, 0) << "the last survivor's result is set in the same frame";

    const int wonBefore = UserDataController::GetVictoryRoundNum();
    // The end flag starts the wait. After 4.4 s nothing may show, and 0.2 s more passes the 4.5 s
    // mark.
    session->mAllIsGameEnd = true;
    Step();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::GameOver);
    StepSeconds(4.4f);
    EXPECT_TRUE(panels->gameOverEvents.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(panels->gameOverEvents, std::vector<int>{0});
    EXPECT_EQ(panels->diePanelPushes, 1);
    EXPECT_EQ(UserDataController::GetVictoryRoundNum(), wonBefore + 1);
    EXPECT_EQ(session->stopCalls, 1);
    EXPECT_EQ(session->joinableCalls.back(), true);
    EXPECT_EQ(sounds, std::vector<std::string>{"round_win"});
    StepSeconds(10.0f);
    EXPECT_EQ(panels->gameOverEvents.size(), 1u) << "the result sequence runs once per scene";
}

// In the panels column 2 is the local death and 1 the loss, so a player who dies while another
// lives gets 2 first and 1 after the wait. The phase column goes into mEDoorOpenOrClose.
TEST_F(ZTGameTest, ResultTable) {
    struct Case {
        const char* what;
        bool localAlive;
        bool otherAlive;
        bool connected;
        int phase;
        std::vector<int> panels;
        const char* clip;
    } const cases[] = {
        {"alive, another alive: lose", true, true, true, 1, {1}, "round_lose"},
        {"dead, another alive: lose", false, true, true, 1, {2, 1}, "round_lose"},
        {"dead, nobody alive: nothing", false, false, true, 1, {2}, nullptr},
        {"alive alone, not in arena: nothing", true, false, true, 0, {}, nullptr},
        {"connection down: nothing", true, false, false, 1, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session->others.clear();
        session->AddOther("6", c.otherAlive ? ZTSurvivalStatus::Alive : ZTSurvivalStatus::Dead);
        panels->gameOverEvents.clear();
        sounds.clear();
        // The result sequence runs once per controller, so every case gets a fresh one.
        cb::GameObject* controller = game->gameObject;
        cb::Object::DestroyImmediate(game);
        // The old pointer is dead after the destroy, and the clip names went with the old
        // component, so both are set again.
        game = controller->AddComponent<ZTGame>();
        game->m_WinAudio = "round_win";
        game->m_LoseAudio = "round_lose";
        // The end flag is held back for one step so that a death is handled before the result
        // sequence begins. That gives the order 2, 1.
        session->mAllIsGameEnd = false;
        session->connected = c.connected;
        session->mEDoorOpenOrClose = c.phase;
        if (!c.localAlive) me->m_Blood = 0;
        Step();
        session->mAllIsGameEnd = true;
        Step();
        StepSeconds(4.6f);
        EXPECT_EQ(panels->gameOverEvents, c.panels);
        EXPECT_EQ(sounds, c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
        // Fresh local player for the next case.
        me->m_Lifestate = ZTLifeState::Live;
        // A handled death leaves the life state at Null and the health at 0. Without both resets
        // the later rows would start with a dead player.
        me->m_Blood = 100;
        panels->gameOverEvents.clear();
    }
}

TEST_F(ZTGameTest, AnEscapedRobberWinsWhileOthersStillPlayAndTheClockKeepsTheWin) {
    EnterArena();
    session->AddOther("6");
    // An EndGame status with result 0 is what the escape point leaves in the record, written here
    // without walking through a trigger.
    record->mConnnectStatus = ZTConnectStatus::EndGame;
    record->mWinOrLose = 0;
    session->mGameRoundTimeRest = 1.0f;  // the end by time must not turn the escape into a loss
    Step();
    EXPECT_EQ(record->mWinOrLose, 0);
    session->mAllIsGameEnd = true;
    Step();
    StepSeconds(4.6f);
    EXPECT_EQ(panels->gameOverEvents, std::vector<int>{0});
    EXPECT_EQ(UserDataController::GetVictoryRoundNum(), 1);
}

TEST_F(ZTGameTest, PauseDelaysTheResultUntilPlayResumes) {
    EnterArena();
    ZTRoundEvents::OnGamePaused.Raise();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::GamePause);
    // The flag arrives during the pause and stays set, so ten seconds pass without a panel and the
    // controller picks it up after the resume.
    session->mAllIsGameEnd = true;
    StepSeconds(10.0f);
    EXPECT_TRUE(panels->gameOverEvents.empty());
    ZTRoundEvents::OnGameResume.Raise();
    Step();
    StepSeconds(4.6f);
    EXPECT_EQ(panels->gameOverEvents, std::vector<int>{0});
}

TEST_F(ZTGameTest, PauseAndResumeAroundTheResultNeverShowItOrCountAWinTwice) {
    EnterArena();
    const int wonBefore = UserDataController::GetVictoryRoundNum();
    session->mAllIsGameEnd = true;
    Step();
    // Paused and resumed while the result waits, and again after it is shown.
    StepSeconds(2.0f);
    // No frame runs between pause and resume. The five seconds that follow are longer than the
    // whole wait, so the panel is due whether the wait went on or began again.
    ZTRoundEvents::OnGamePaused.Raise();
    ZTRoundEvents::OnGameResume.Raise();
    Step();
    StepSeconds(5.0f);
    ZTRoundEvents::OnGamePaused.Raise();
    ZTRoundEvents::OnGameResume.Raise();
    Step();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::GameOver);
    StepSeconds(10.0f);
    EXPECT_EQ(panels->gameOverEvents, std::vector<int>{0});
    EXPECT_EQ(UserDataController::GetVictoryRoundNum(), wonBefore + 1);
    EXPECT_EQ(session->stopCalls, 1);
}

TEST_F(ZTGameTest, EventsSetTheStateAndStopReachingItWhenDisabled) {
    ZTRoundEvents::OnGameOver.Raise();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::GameOver);
    ZTRoundEvents::OnGamePlay.Raise();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::InGame);
    // The pause comes first so that the restart has a state to change back to InGame.
    ZTRoundEvents::OnGamePaused.Raise();
    ZTRoundEvents::OnGameRestart.Raise();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::InGame);
    ZTRoundEvents::OnZTStart.Raise();
    EXPECT_FALSE(game->bStartButton);
    game->SetEnabled(false);
    ZTRoundEvents::OnGameOver.Raise();
    EXPECT_EQ(game->m_Gamestate, ZTGameState::InGame);
    EXPECT_TRUE(ZTRoundEvents::OnGameOver.empty());
}

TEST_F(ZTGameTest, ChatLineCarriesTheNickNameAndIsFilteredWhenAFilterLives) {
    ZTRoundEvents::OnSendMsg.Raise("hello all");
    auto* filter = Make("Filter")->AddComponent<WordFilter>();
    // The entry is lower case and still matches DARN, and the four letters become three stars.
    filter->WF_DirtyWordList = {"darn"};
    ZTRoundEvents::OnSendMsg.Raise("DARN it");
    EXPECT_EQ(session->broadcasts, (std::vector<std::string>{"Robby : hello all", "Robby : *** it"}));
}

TEST_F(ZTGameTest, ChangeViewCountsPresses) {
    Make("Screen")->AddComponent<UIZTSceneDirector>();
    // The count is passed on to the player without wrapping, even with no avatar to watch. The
    // player takes the modulo when it picks a view.
    for (int i = 0; i < 3; ++i) UIZTSceneDirector::GenChangeViewEvent();
    EXPECT_EQ(game->m_viewID, 3);
    EXPECT_EQ(me->m_CameraIndex, 3);
}

TEST_F(ZTGameTest, RestartReloadsTheSceneFiveSecondsLaterInTheSameRoom) {
    ZTRoundEvents::OnZTRestart.Raise();
    // 4.9 s and 5.1 s enclose the five-second delay.
    StepSeconds(4.9f);
    EXPECT_FALSE(session->isRestartNewRound);
    StepSeconds(0.2f);
    EXPECT_TRUE(session->isRestartNewRound);
}

}  // namespace
