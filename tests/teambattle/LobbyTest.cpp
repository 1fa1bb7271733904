// The team battle lobby: what each button does to the local record and when a team change is
// refused, the status texts, the player list, the scoreboard and clock, the nickname field; and a
// death reported twice in one frame counting one kill.
#include "TeamBattleFixture.h"
#include "platform/ui/UILabel.h"
#include "teambattle/LobbyButtonEvent.h"
#include "teambattle/LobbyDataReader.h"
#include "teambattle/TeamBattleEnd.h"

namespace {

using B = LobbyButtonEvent::ButtonName;
using S = ConnectStatus;

// Exercises the lobby scripts without a scene: each test builds the few objects it needs, writes
// the local record or other players' slots on the manager, and reads back the record or the label
// texts. Press clicks a newly made button at once, while Reader returns a reader that has already
// been through its first frame. Slots and soldier counts therefore have to be set before the
// Update or Step that shows them. The manager starts on the local link, and the kill test switches
// the mode itself.
class LobbyTest : public TeamBattleFixture {
  protected:
    void SetUp() override { CreateManager(MultiMode::LocalWiFi); }

    // Calls OnClick directly and runs no frame, so a test can check the record right after it. A
    // new button object per call keeps state from carrying over between presses.
    void Press(B button) {
        cb::GameObject* go = cb::GameObject::Create("Button");
        auto* event = go->AddComponent<LobbyButtonEvent>();
        event->mButtonName = button;
        event->mTeamChangeTipsLabel = tips;
        event->OnClick();
    }
    // A reader with the twenty status labels below it, started.
    LobbyDataReader* Reader(LobbyDataReader::DataName data) {
        cb::GameObject* go = cb::GameObject::Create("Reader");
        // The object stays inactive until its labels and mData are in place, so the reader does
        // not start on a half-built tree.
        go->SetActive(false);
        go->AddComponent<cb::UILabel>();
        cb::GameObject* child = cb::GameObject::Create("Label");
        child->transform->SetParent(go->transform);
        child->AddComponent<cb::UILabel>();
        // Names count from 1 while mPlayersStatus counts from 0, so PlayerStatusLabel_11 is index
        // 10.
        for (int i = 1; i <= 20; ++i) {
            cb::GameObject* row = cb::GameObject::Create("PlayerStatusLabel_" + std::to_string(i));
            row->transform->SetParent(go->transform);
            row->AddComponent<cb::UILabel>();
        }
        auto* reader = go->AddComponent<LobbyDataReader>();
        reader->mData = data;
        go->SetActive(true);
        Step();  // Start finds the labels
        return reader;
    }
    // label is the number in the label's name, 1 to 20. A 0 would turn into a huge index in the
    // cast.
    static std::string Row(LobbyDataReader* r, int label) {
        return r->mPlayersStatus[static_cast<std::size_t>(label - 1)]->text();
    }
    static std::string Own(LobbyDataReader* r) { return r->GetComponent<cb::UILabel>()->text(); }
    // The start button's text is read here, from the child named Label, and not from the label on
    // the reader's own object as Own does.
    static std::string Child(LobbyDataReader* r) {
        return r->transform->Find("Label")->gameObject->GetComponent<cb::UILabel>()->text();
    }
    PlayerInfo& me() { return manager->myPlayerInfo; }
    // A player of the local link: its connection claims a slot, its record fills it.
    void Join(const PlayerInfo& record) {
        manager->AddPlayer(record.mId);
        // The record travels as text, as it does over the link, so a joined player holds what
        // survives that round trip.
        manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(record));
    }
    // Sets the two counts directly, so a balance case needs no real players in the slots.
    void Teams(int cops, int robbers) {
        manager->mCopTeamPlayers = cops;
        manager->mRobberTeamPlayers = robbers;
    }

    // Made while the fixture is constructed, before SetUp, and shared by all presses of one test,
    // so its text outlives a single press.
    cb::UILabel* tips = cb::GameObject::Create("Tips")->AddComponent<cb::UILabel>();
};

TEST_F(LobbyTest, TheLocalButtonsMoveTheRecordThroughTheLobby) {
    struct Case {
        const char* what;
        S before;
        TeamType teamBefore;
        B button;
        S after;
        TeamType teamAfter;
    };
    // StartButton works as a toggle: Ready goes to waiting, waiting goes back to Ready, and InGame
    // is left alone. The team survives both directions, and only refresh takes it back to Nil.
    const Case cases[] = {
        {"cop chosen", S::ConnectedToServer, TeamType::Nil, B::CopSelectButton, S::Ready, TeamType::Cop},
        {"robber chosen", S::Ready, TeamType::Cop, B::RobberSelectButton, S::Ready, TeamType::Robber},
        {"no change while waiting", S::WaitForOtherPlayers, TeamType::Cop, B::RobberSelectButton,
         S::WaitForOtherPlayers, TeamType::Cop},
        {"start when ready", S::Ready, TeamType::Cop, B::StartButton, S::WaitForOtherPlayers, TeamType::Cop},
        {"cancel", S::WaitForOtherPlayers, TeamType::Robber, B::StartButton, S::Ready, TeamType::Robber},
        {"start does nothing in the battle", S::InGame, TeamType::Cop, B::StartButton, S::InGame,
         TeamType::Cop},
        {"go", S::InGame, TeamType::Cop, B::WWStartButton, S::WaitForOtherPlayers, TeamType::Cop},
        {"refresh", S::Ready, TeamType::Robber, B::RefreshButton, S::ConnectedToServer, TeamType::Nil},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are written for every row because one manager serves the whole table and
        // would otherwise carry over the previous row's result.
        me().mConnnectStatus = c.before;
        me().mTeam = c.teamBefore;
        Press(c.button);
        EXPECT_EQ(me().mConnnectStatus, c.after);
        EXPECT_EQ(me().mTeam, c.teamAfter);
    }
}

TEST_F(LobbyTest, QuickStartDrawsATeamAndWaits) {
    me().mConnnectStatus = S::ConnectedToServer;
    me().mTeam = TeamType::Nil;
    Press(B::StartButton);
    EXPECT_EQ(me().mConnnectStatus, S::WaitForOtherPlayers);
    // The team is drawn, so either one is accepted; only staying at Nil is wrong.
    EXPECT_NE(me().mTeam, TeamType::Nil);
}

TEST_F(LobbyTest, AWorldwideTeamChangeThatUnbalancesTheTeamsIsRefused) {
    struct Case {
        TeamType from;
        B button;
        int cops, robbers;
        TeamType to;
        const char* tip;
    };
    // A change is refused when the team being joined is already the larger: 3 cops against 2
    // robbers refuses a new cop, while 2 against 2 lets him in. Pressing the button of one's own
    // team gives no error even at 5 to 0, since nobody moves.
    const Case cases[] = {
        {TeamType::Robber, B::WWCopSelectButton, 3, 2, TeamType::Robber, "Change team error: too many cops!"},
        {TeamType::Robber, B::WWCopSelectButton, 2, 2, TeamType::Cop, ""},
        {TeamType::Cop, B::WWRobberSelectButton, 1, 3, TeamType::Cop, "Change team error: too many robbers!"},
        {TeamType::Cop, B::WWRobberSelectButton, 3, 1, TeamType::Robber, ""},
        {TeamType::Cop, B::WWCopSelectButton, 5, 0, TeamType::Cop, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cops) + " cops, " + std::to_string(c.robbers) + " robbers");
        // Clears the previous row's refusal, which would otherwise still stand when an accepted
        // change expects an empty tip.
        tips->SetText("");
        me().mTeam = c.from;
        // No frame runs between setting the counts and the press, so the click sees exactly this
        // row's numbers.
        Teams(c.cops, c.robbers);
        Press(c.button);
        EXPECT_EQ(me().mTeam, c.to);
        EXPECT_EQ(tips->text(), c.tip);
    }
}

TEST_F(LobbyTest, StatusAndStartButtonTextsFollowTheState) {
    auto* status = Reader(LobbyDataReader::DataName::MyStatusLabel);
    auto* start = Reader(LobbyDataReader::DataName::StartButton);
    struct Case {
        S state;
        const char* status;
        const char* start;
    };
    // EndGame has no status text of its own and gives an empty label, while the button keeps the
    // same word as in the waiting state.
    const Case cases[] = {{S::ConnectedToServer, "Status: In Role Select...", "Quick Start"},
                          {S::Ready, "Status: Ready...", "Start"},
                          {S::WaitForOtherPlayers, "Status: Wait For Other Players...", "Cancel"},
                          {S::EndGame, "", "Cancel"}};
    for (const Case& c : cases) {
        me().mConnnectStatus = c.state;
        status->Update();
        start->Update();
        EXPECT_EQ(Own(status), c.status);
        EXPECT_EQ(Child(start), c.start);
    }
}

TEST_F(LobbyTest, ThePlayerListShowsEverySlotByItsState) {
    manager->AddPlayer("5");
    // Waiting for the others is what the list calls Ready. The row number comes from the slot and
    // not from the id: player 5 sits in slot 0 and is shown as Player_1.
    manager->otherPlayersInfoList[0].mConnnectStatus = S::WaitForOtherPlayers;
    manager->otherPlayersInfoList[0].mTeam = TeamType::Robber;
    auto* list = Reader(LobbyDataReader::DataName::PlayerList);
    list->Update();
    EXPECT_EQ(Row(list, 1), "Player_1: Ready-Robber");
    EXPECT_EQ(Row(list, 2), "Player_2: NA");
}

TEST_F(LobbyTest, TheClockReadsWholeMinutesAndSeconds) {
    // The fraction is dropped before the split: 125.7 becomes 125, which is 2 times 60 plus 5.
    // Seconds are not padded with a zero, and 59.9 does not round up to a minute.
    EXPECT_EQ(lobby::TimeText(125.7f), "Time - 2 : 5");
    EXPECT_EQ(lobby::TimeText(59.9f), "Time - 0 : 59");
    EXPECT_EQ(lobby::TimeText(600.0f), "Time - 10 : 0");
    EXPECT_EQ(lobby::TimeText(0.0f), "Time - 0 : 0");
    EXPECT_EQ(lobby::TimeText(-1.5f), "Time - 0 : 0") << "an overrun clock reads as none left";
}

TEST_F(LobbyTest, TheScoreboardPutsEachTeamInItsColumnAndDropsAPlayerWhoLeft) {
    me().mNickName = "Me";
    me().mTeam = TeamType::Robber;
    soldier->killedNum = 2;  // the record follows the soldier every frame
    soldier->deadNum = 1;
    Join(Other("4", TeamType::Cop));
    Join(Other("5", TeamType::Robber));
    Join(Other("6", TeamType::Cop, S::Ready));  // not in the battle
    Slot("4")->mKillNum = 3;
    // Reader runs a frame, which copies the soldier's counts set above into the local record
    // before the board is read.
    auto* board = Reader(LobbyDataReader::DataName::WWPlayerList);
    board->Update();
    // Cops fill rows from 1 and robbers from 11. Row 2 stays empty because player 6 is only Ready,
    // and the local player comes before the others of his team.
    EXPECT_EQ(Row(board, 1), "Nick4 : Kill-3 | Dead-0");
    EXPECT_EQ(Row(board, 2), "");
    EXPECT_EQ(Row(board, 11), "Me : Kill-2 | Dead-1");
    EXPECT_EQ(Row(board, 12), "Nick5 : Kill-0 | Dead-0");

    manager->RemovePlayer("4");
    // The rows are built anew on this update, so the row of the player who left is emptied and not
    // just skipped.
    board->Update();
    EXPECT_EQ(Row(board, 1), "");
    EXPECT_EQ(Row(board, 11), "Me : Kill-2 | Dead-1");
}

TEST_F(LobbyTest, ACrowdedTeamOverwritesItsOwnLastRowNotTheOtherTeams) {
    me().mTeam = TeamType::Robber;
    // Twelve cops with ids 10 to 21 go straight into slots 0 to 11, two more than the ten rows of
    // a team. The last of them, 21, ends up in row 10, and row 11 still belongs to the local
    // robber.
    for (int i = 0; i < 12; ++i)
        manager->otherPlayersInfoList[static_cast<std::size_t>(i)] =
            Other(std::to_string(10 + i), TeamType::Cop);
    auto* board = Reader(LobbyDataReader::DataName::PlayerListInGame);
    board->Update();
    EXPECT_EQ(Row(board, 10), "Nick21 : Kill-0 | Dead-0");
    EXPECT_EQ(Row(board, 11), "PlayerX : Kill-0 | Dead-0");
}

TEST_F(LobbyTest, WhenTheClockRunsOutTheBattleStopsAndTheBoardKeepsItsRows) {
    me().mConnnectStatus = S::InGame;
    me().mTeam = TeamType::Cop;
    soldier->killedNum = 1;
    Join(Other("4", TeamType::Robber));
    Slot("4")->mKillNum = 3;
    auto* board = Reader(LobbyDataReader::DataName::PlayerListInGame);
    cb::GameObject* panel = cb::GameObject::Create("Panel(Scoreboard)");
    panel->SetActive(false);
    // Moved under the inactive panel only after Reader has started it, since its labels are found
    // in that first frame.
    board->transform->SetParent(panel->transform);
    cb::GameObject* endObject = cb::GameObject::Create("BattleEnd");
    auto* end = endObject->AddComponent<TeamBattleEnd>();
    end->scoreboardPanel = panel;
    end->resultLabel = cb::GameObject::Create("Result")->AddComponent<cb::UILabel>();
    Step();
    EXPECT_FALSE(end->ended);

    // Moves the start of the round back by its full length, so the time is used up without running
    // all those frames.
    manager->mGameRoundTimeStart -= WVTMultiplayerManager::MAX_GAME_ROUND_TIME;
    Step();
    EXPECT_TRUE(end->ended);
    EXPECT_TRUE(game->PauseState) << "the soldier stands still";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(end->result.empty()) << "shots on their way may still land";
    // The cast cuts off a part of a frame, and the extra one makes sure the whole settling time
    // has passed.
    Step(static_cast<int>(TeamBattleEnd::kSettleSeconds / kDt) + 1);
    EXPECT_EQ(end->result, "Robbers win");
    // The score is made of kills: 1 by the local cop against 3 by robber 4.
    EXPECT_EQ(end->resultLabel->text(), "Robbers win   Cop 1 : 3 Robber");

    // Before the end this removal would empty the row on the next update, as in the scoreboard
    // test above.
    manager->RemovePlayer("4");
    Step();
    EXPECT_EQ(Row(board, 11), "Nick4 : Kill-3 | Dead-0") << "a player who leaves after the end keeps its row";
}

TEST_F(LobbyTest, TheNicknameFieldSavesTheNameWithoutUnderscores) {
    cb::GameObject* field = cb::GameObject::Create("Input(NickName)");
    field->SetActive(false);
    auto* label = field->AddComponent<cb::UILabel>();
    field->AddComponent<NickNameInputSyn>();
    field->SetActive(true);
    Step();
    EXPECT_EQ(me().mNickName, "New Player") << "the saved name reaches the record at once";
    label->SetText("Big_Bad_Wolf");
    // One frame carries the cleaned name to the field, the record and the saved name alike.
    Step();
    EXPECT_EQ(label->text(), "BigBadWolf");
    EXPECT_EQ(me().mNickName, "BigBadWolf");
    EXPECT_EQ(manager->GetMyNickName(), "BigBadWolf");
}

TEST_F(LobbyTest, ADeathReportedTwiceInOneFrameIsOneKill) {
    manager->multiplayerMode = MultiMode::CloudOnline;
    // The count is compared with its value before the kills, so the test does not depend on where
    // it starts.
    const int before = manager->GetWorldwideMultiplayerKillData();
    soldier->AddOneKill("7");
    soldier->AddOneKill("7");
    EXPECT_EQ(soldier->killedNum, 1);
    EXPECT_EQ(manager->GetWorldwideMultiplayerKillData(), before + 1);
    // Ends the frame in which the id 7 was already counted; without it the third call would be
    // dropped like the second.
    Step();
    soldier->AddOneKill("7");  // a later death of the same soldier is a kill again
    EXPECT_EQ(soldier->killedNum, 2);
}

}  // namespace
