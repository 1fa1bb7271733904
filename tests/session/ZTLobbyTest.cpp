// The round lobby: its buttons' effect on the local record and what its live widgets show.
#include "SessionFixture.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "round/ZTRoundFrontEnd.h"
#include "session/ZTLobbyButtonEvent.h"
#include "session/ZTLobbyDataReader.h"
#include "session/ZTNickNameInputSyn.h"

namespace {

using B = ZTLobbyButtonEvent::ButtonName;
using D = ZTLobbyDataReader::DataName;

// Tests the lobby by pressing its buttons and reading the text and sprites its widgets show.
// Buttons act on the local record at once, when OnClick is called, while widgets and the manager
// catch up only when the world is stepped. Many tests therefore set a state, step one frame and
// then compare. Where the manager would move the state or the clock on by itself, the test
// disables it first. The start event is counted for the length of each test.
class LobbyTest : public SessionFixture {
  protected:
    LobbyTest() {
        startsSub = ZTRoundEvents::OnZTStart.Subscribe([this] { ++starts; });
    }
    // The event is reached without an instance and the handler captures this fixture, so leaving
    // it subscribed would let a later test call into a destroyed object.
    ~LobbyTest() override { ZTRoundEvents::OnZTStart.Unsubscribe(startsSub); }

    // Nothing is stepped here, so a test can press the button directly and see the effect on the
    // record before the manager's next frame.
    ZTLobbyButtonEvent* Button(B name) {
        auto* object = cb::GameObject::Create("Button");
        object->transform->SetParent(lobby->transform, false);
        auto* button = object->AddComponent<ZTLobbyButtonEvent>();
        button->mButtonName = name;
        return button;
    }
    // A live widget with its own label and, below it, a face sprite and a label.
    ZTLobbyDataReader* Reader(D data, int listLabels = 0) {
        auto* object = cb::GameObject::Create("Widget");
        object->transform->SetParent(lobby->transform, false);
        object->AddComponent<cb::UILabel>();
        object->AddComponent<cb::UIImageButton>();
        auto* face = cb::GameObject::Create("Face");
        face->transform->SetParent(object->transform, false);
        face->AddComponent<cb::UISprite>();
        auto* caption = cb::GameObject::Create("Caption");
        caption->transform->SetParent(object->transform, false);
        caption->AddComponent<cb::UILabel>();
        // Names count from 1 while mPlayersStatus counts from 0, so PlayerStatusLabel_1 is read
        // back as entry 0. The labels start inactive, which lets a test tell a label the reader
        // turned on from one it left alone.
        for (int i = 1; i <= listLabels; ++i) {
            auto* label = cb::GameObject::Create("PlayerStatusLabel_" + std::to_string(i));
            label->transform->SetParent(object->transform, false);
            label->AddComponent<cb::UILabel>();
            label->SetActive(false);
        }
        // Added last, so the labels, button and sprite it shows its data on already exist when it
        // first runs.
        auto* reader = object->AddComponent<ZTLobbyDataReader>();
        reader->mData = data;
        return reader;
    }
    static std::string OwnText(ZTLobbyDataReader* r) { return r->GetComponent<cb::UILabel>()->text(); }
    static std::string Caption(ZTLobbyDataReader* r) {
        // Find is not checked for null: this works for widgets built by Reader, which have a
        // Caption child.
        return r->transform->Find("Caption")->gameObject->GetComponent<cb::UILabel>()->text();
    }
    static std::string Face(ZTLobbyDataReader* r) {
        return r->transform->Find("Face")->gameObject->GetComponent<cb::UISprite>()->spriteName();
    }
    static std::string ListText(ZTLobbyDataReader* r, int label) { return r->mPlayersStatus[label]->text(); }

    int starts = 0;
    std::uint64_t startsSub = 0;
};

TEST_F(LobbyTest, StartTogglesBetweenReadyAndWaitingAndTheLobbyClosesTheFrameAfter) {
    CreateManager();
    auto* start = Button(B::StartButton);
    start->OnClick();
    start->OnClick();
    // The record begins as Ready: the first press makes it WaitForOtherPlayers and the second
    // takes it back before the manager has had a frame to act. The start event is still raised by
    // both presses, hence the count of 2.
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::Ready) << "two presses in one frame cancel";
    EXPECT_EQ(starts, 2);
    Step();
    EXPECT_TRUE(lobby->activeSelf());

    start->OnClick();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::WaitForOtherPlayers);
    // Now the waiting state lasts until the frame, so the manager moves it to InGame and closes
    // the lobby.
    Step();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::InGame);
    EXPECT_FALSE(lobby->activeSelf());
}

TEST_F(LobbyTest, StartFromRoleSelectChoosesTheRobbersAndADisabledButtonIgnoresPresses) {
    CreateManager();
    record->mConnnectStatus = ZTConnectStatus::ConnectedToServer;
    auto* start = Button(B::StartButton);
    start->SetEnabled(false);
    start->OnClick();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::ConnectedToServer);
    start->SetEnabled(true);
    // From role select one press passes over Ready and goes straight to waiting, choosing the
    // robbers on the way because no team was picked.
    start->OnClick();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::WaitForOtherPlayers);
    EXPECT_EQ(record->mTeam, ZTTeamType::Robber);
}

TEST_F(LobbyTest, EitherRoleButtonChoosesTheRobbersAndOnlyTheRobberFaceTurnsSelected) {
    CreateManager();
    auto* copFace = Reader(D::CopSelectButton);
    auto* robberFace = Reader(D::RobberSelectButton);
    for (B role : {B::CopSelectButton, B::RobberSelectButton, B::WWCopSelectButton}) {
        // Team and state are reset for each button, so a result left by the previous one cannot
        // make the next pass.
        record->mTeam = ZTTeamType::Nil;
        record->mConnnectStatus = ZTConnectStatus::ConnectedToServer;
        Button(role)->OnClick();
        EXPECT_EQ(record->mTeam, ZTTeamType::Robber);
        if (role != B::WWCopSelectButton) {
            EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::Ready);
        }
    }
    Step();
    EXPECT_EQ(Face(robberFace), "ButtonNullS_2");
    EXPECT_EQ(robberFace->GetComponent<cb::UIImageButton>()->normalSprite, "ButtonNullS_2");
    // No prison player is a cop: the Cop button is shown out of reach, not as a choice left unmade.
    EXPECT_EQ(Face(copFace), copFace->GetComponent<cb::UIImageButton>() ? "ButtonDisabled" : "ButtonNull_2");

    // Cop is set by hand as a value the button would visibly overwrite; it must survive, since the
    // role is fixed once the player is waiting.
    record->mConnnectStatus = ZTConnectStatus::WaitForOtherPlayers;
    record->mTeam = ZTTeamType::Cop;
    Button(B::RobberSelectButton)->OnClick();
    EXPECT_EQ(record->mTeam, ZTTeamType::Cop) << "no role change while waiting for the others";
}

TEST_F(LobbyTest, StartCaptionAndStatusLineFollowTheState) {
    CreateManager();
    auto* start = Reader(D::StartButton);
    auto* status = Reader(D::MyStatusLabel);
    struct Case {
        ZTConnectStatus state;
        const char* caption;
        const char* status;
    };
    const Case cases[] = {
        {ZTConnectStatus::ConnectedToServer, "Quick Start", "Status: In Role Select..."},
        {ZTConnectStatus::Ready, "Start", "Status: Ready..."},
        {ZTConnectStatus::WaitForOtherPlayers, "Cancel", "Status: Wait For Other Players..."},
    };
    for (const Case& c : cases) {
        record->mConnnectStatus = c.state;
        manager->SetEnabled(false);  // keep the manager from moving the state on
        Step();
        EXPECT_EQ(Caption(start), c.caption);
        EXPECT_EQ(OwnText(status), c.status);
    }
    // The manager is still disabled from the loop, so InGame stays put. The caption keeps the
    // Cancel of the last case, whereas the status line is cleared.
    record->mConnnectStatus = ZTConnectStatus::InGame;
    Step();
    EXPECT_EQ(Caption(start), "Cancel") << "other states leave the caption";
    EXPECT_EQ(OwnText(status), "");
}

TEST_F(LobbyTest, PlayerListShowsEachSlotsStateAndTeam) {
    CreateManager();
    auto* list = Reader(D::PlayerList, 20);
    // Slot 0 is shown as Player_1. Waiting players read as "Ready" followed by their team, while
    // EndGame is shown without one. Slot 3 is never filled and must read NA.
    manager->otherPlayersInfoList[0] = ZTPlayerRecord("4", "Bob");
    manager->otherPlayersInfoList[0].mConnnectStatus = ZTConnectStatus::WaitForOtherPlayers;
    manager->otherPlayersInfoList[0].mTeam = ZTTeamType::Robber;
    manager->otherPlayersInfoList[1] = ZTPlayerRecord("5", "Cy");
    manager->otherPlayersInfoList[1].mConnnectStatus = ZTConnectStatus::EndGame;
    // A number outside the named states, as a bad value might bring; its label must stay inactive
    // and without text.
    manager->otherPlayersInfoList[2].mConnnectStatus = static_cast<ZTConnectStatus>(42);
    Step();
    EXPECT_EQ(ListText(list, 0), "Player_1: Ready-Robber");
    EXPECT_EQ(ListText(list, 1), "Player_2: EndGame");
    EXPECT_EQ(ListText(list, 2), "");
    EXPECT_FALSE(list->mPlayersStatus[2]->gameObject->activeSelf()) << "an unknown state leaves the label";
    EXPECT_EQ(ListText(list, 3), "Player_4: NA");
    EXPECT_TRUE(list->mPlayersStatus[3]->gameObject->activeSelf());
}

TEST_F(LobbyTest, RoundTimeReadsMinutesAndSecondsWithoutLeadingZeros) {
    CreateManager();
    auto* time = Reader(D::GameRoundTimeRest);
    // Stops the manager from counting the time down between setting it and reading the label.
    manager->SetEnabled(false);
    // Minutes and seconds are cut, not rounded: 63.9 is 1 minute and 3.9 seconds, shown as "1 :
    // 3", and 125.7 gives "2 : 5".
    for (auto [rest, text] :
         {std::pair{63.9f, "Time - 1 : 3"}, {125.7f, "Time - 2 : 5"}, {0.0f, "Time - 0 : 0"}}) {
        manager->mGameRoundTimeRest = rest;
        Step();
        EXPECT_EQ(OwnText(time), text);
    }
}

TEST_F(LobbyTest, InGameListPutsTheDeadAndTheLivingInColumnsOfTen) {
    CreateManager();
    // The name is stored before InitMyPlayerInfo is called, so that the local player is listed as
    // "Me".
    cb::Prefs::SetString("LocalMultiplayerNickName", "Me");
    manager->InitMyPlayerInfo();
    auto* list = Reader(D::PlayerListInGame, 20);
    Step();
    // Twelve living players and the local one make 13 for a column of ten. Labels 10 to 19 show Me
    // and then L0 to L8, so L9 to L11 find no place. The dead use labels 0 to 9.
    for (int i = 0; i < 12; ++i) {
        ZTPlayerRecord& r = manager->otherPlayersInfoList[i];
        r = ZTPlayerRecord(std::to_string(10 + i), "L" + std::to_string(i));
        r.mConnnectStatus = ZTConnectStatus::InGame;
    }
    manager->otherPlayersInfoList[12] = ZTPlayerRecord("30", "D0");
    manager->otherPlayersInfoList[12].mConnnectStatus = ZTConnectStatus::EndGame;
    manager->otherPlayersInfoList[12].mStatus = ZTSurvivalStatus::Dead;
    Step();
    EXPECT_EQ(ListText(list, 10), "Me");
    for (int i = 1; i < 10; ++i) EXPECT_EQ(ListText(list, 10 + i), "L" + std::to_string(i - 1));
    EXPECT_EQ(ListText(list, 0), "D0");
    EXPECT_EQ(ListText(list, 1), "");

    // The local player comes first in either column. Dying moves Me to label 0, pushes D0 down to
    // 1 and lets L0 rise to label 10.
    record->mStatus = ZTSurvivalStatus::Dead;
    Step();
    EXPECT_EQ(ListText(list, 0), "Me");
    EXPECT_EQ(ListText(list, 1), "D0");
    EXPECT_EQ(ListText(list, 10), "L0");
}

TEST_F(LobbyTest, WorldwideWidgetsShowRoomHeadCountHostFlagAndGo) {
    link.roomName = "Yard";
    link.memberCount = 4;
    link.maxMembers = 8;
    CreateManager();
    auto* room = Reader(D::WWServerConnectedNum);
    auto* go = Reader(D::WWStartButton);
    auto* host = Reader(D::IsServer);
    Step();
    // Room name, then members and limit, taken from the values set on the fake link above.
    EXPECT_EQ(OwnText(room), "Yard (4/8)");
    EXPECT_EQ(Caption(go), "Go");
    EXPECT_EQ(OwnText(host), "Client");
    record->mServerOrClient = ZTServerOrClient::Server;
    Step();
    EXPECT_EQ(OwnText(host), "Server");

    // The worldwide button moves the record to waiting and raises the start event once, just as
    // the plain Start button does.
    Button(B::WWStartButton)->OnClick();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::WaitForOtherPlayers);
    EXPECT_EQ(starts, 1);
}

TEST_F(LobbyTest, TheNickNameInputShowsTheSavedNameAndStoresTypedTextWithoutUnderscores) {
    cb::Prefs::SetString("LocalMultiplayerNickName", "Saved");
    CreateManager();
    auto* object = cb::GameObject::Create("NickInput");
    auto* label = object->AddComponent<cb::UILabel>();
    object->AddComponent<ZTNickNameInputSyn>()->myLabel = label;
    Step();
    EXPECT_EQ(label->text(), "Saved");
    // After the first frame has shown the saved name, the label becomes the source: its text is
    // stripped of underscores, and "ab" goes back to the label, the prefs and the record in one
    // frame.
    label->SetText("a_b");
    Step();
    EXPECT_EQ(label->text(), "ab");
    EXPECT_EQ(cb::Prefs::GetString("LocalMultiplayerNickName"), "ab");
    EXPECT_EQ(record->mNickName, "ab");
}

TEST_F(LobbyTest, TypingAnUnderscoreIntoTheSelectedInputKeepsTheCaretOutOfTheName) {
    cb::Prefs::SetString("LocalMultiplayerNickName", "Saved");
    CreateManager();
    auto* object = cb::GameObject::Create("NickInput");
    auto* label = cb::GameObject::Create("Label");
    label->transform->SetParent(object->transform, false);
    label->AddComponent<cb::UILabel>();
    auto* input = object->AddComponent<cb::UIInput>();  // takes the label below it
    object->AddComponent<ZTNickNameInputSyn>()->myLabel = input->label;
    Step();
    EXPECT_EQ(input->value(), "Saved");
    input->SetSelected(true);
    ASSERT_TRUE(input->isSelected());
    // Emptied first, so the typed text does not join on to "Saved".
    input->SetValue("");
    input->OnInput("a_b");  // as the interface system delivers typed text to the selected input
    // Several frames pass while the input is selected and its label shows the caret. If the name
    // were taken from the label's text, the caret would end up in the stored name.
    Step(3);
    EXPECT_EQ(input->value(), "ab");
    EXPECT_EQ(input->label->text(), "ab" + input->caratChar) << "the caret is only shown";
    EXPECT_EQ(cb::Prefs::GetString("LocalMultiplayerNickName"), "ab");
    EXPECT_EQ(record->mNickName, "ab");
    // Without selection the label drops the caret, and the name must come through that change as
    // it was.
    input->SetSelected(false);
    Step();
    EXPECT_EQ(input->label->text(), "ab");
    EXPECT_EQ(record->mNickName, "ab");
}

TEST_F(LobbyTest, RefreshRestartsTheSendLoopAndReadiesTheRecord) {
    CreateManager();
    record->mConnnectStatus = ZTConnectStatus::ConnectedToServer;
    // The loop is stopped and the record of sent calls emptied, so a call found later must come
    // from the restart by Refresh.
    manager->StopSynAction();
    link.sent.clear();
    Button(B::RefreshButton)->OnClick();
    // Ten frames of 0.02 give the loop 0.2 seconds to send; the check asks for at least one call,
    // as the exact number depends on the loop's interval.
    Step(10);
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::Ready);
    EXPECT_GE(link.CountSent("OtherPlayersInfoToLocation"), 1);
}

}  // namespace
