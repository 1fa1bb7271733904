// The session's table of players, send loop, round clock, avatars, addressed messages and the end flag.
#include <algorithm>

#include "SessionFixture.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace {

// Answers the methods addressed messages may reach, and one they must not.
class MessageProbe : public cb::Behaviour {
  public:
    // Log of received calls in arrival order, written as method:parameter, so a test can compare
    // the whole list at once and an empty list proves that nothing got through.
    std::vector<std::string> calls;
    // Each handler logs the message name it is registered under, not its C++ name, so the expected
    // strings match the method names sent over the link.
    void Damage(std::string p) { calls.push_back("DamageToPlayerStrOnline:" + p); }
    void PickUp(std::string p) { calls.push_back("PickUpOneProp:" + p); }
    void Valve(std::string p) { calls.push_back("OnValveEnableProcessStr:" + p); }
    void Forbidden(std::string p) { calls.push_back("Forbidden:" + p); }
    // Registers a handler for Forbidden as well. If that message leaves no entry in the log, it
    // was refused by the manager, not lost for want of a handler.
    static void Register() {
        cb::RegisterComponent<MessageProbe>("MessageProbe")
            .Message("DamageToPlayerStrOnline", &MessageProbe::Damage)
            .Message("PickUpOneProp", &MessageProbe::PickUp)
            .Message("OnValveEnableProcessStr", &MessageProbe::Valve)
            .Message("Forbidden", &MessageProbe::Forbidden);
    }
};

// Adds shortcuts for feeding lines in through the fake link and for looking up the resulting slot.
// Tests set the link number and the saved settings before CreateManager, because the manager reads
// them while it is being created.
class ManagerTest : public SessionFixture {
  protected:
    // Delivers the same line twice. After a single line the slot holds the id but still shows
    // default values such as the name PlayerX, so role, clock and team would not be seen by the
    // test. For a player already in the table the second line changes nothing further.
    void Known(const std::string& id, ZTConnectStatus status = ZTConnectStatus::InGame,
               ZTServerOrClient role = ZTServerOrClient::Client, float roundTime = 0.0f,
               ZTTeamType team = ZTTeamType::Robber) {
        Record(id, status, role, roundTime, team);
        Record(id, status, role, roundTime, team);
    }
    // Delivers an addressed message as if member sender had sent it. The order of ids matters: the
    // device listed first is the one that acts.
    void Addressed(int sender, std::vector<std::string> ids, const std::string& object,
                   const std::string& method, const std::string& param) {
        link.Deliver(sender, "TransOnlineMessageToObject", {std::move(ids), object, method, param, true});
    }
    // Returns a pointer into the manager's own table, or null if no slot carries the id. It
    // belongs to the slot and not to the player, so look it up again after anything that may free
    // or refill the slot.
    ZTPlayerRecord* Slot(const std::string& id) {
        for (ZTPlayerRecord& r : manager->otherPlayersInfoList)
            if (r.mId == id) return &r;
        return nullptr;
    }
};

// The round setting counts minutes: 2 gives 2 * 60 = 120 seconds, and the remaining time starts at
// that full length.
TEST_F(ManagerTest, InitTakesThePlayerRecordSavedNameMemberNumberAndRoundLength) {
    cb::Prefs::SetString("LocalMultiplayerNickName", "Ann");
    cb::Prefs::SetInt("RoundTimeSetting", 2);
    link.localNumber = 7;
    CreateManager();
    EXPECT_EQ(manager->myPlayerInfo, static_cast<ZTPlayerRecord*>(record));
    EXPECT_EQ(record->mId, "7");
    EXPECT_EQ(record->mNickName, "Ann");
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::Ready);
    EXPECT_FLOAT_EQ(ZTRoundSession::ZT_MAX_GAME_ROUND_TIME, 120.0f);
    EXPECT_FLOAT_EQ(manager->mGameRoundTimeRest, 120.0f);
    EXPECT_EQ(ZTRoundSession::mInstance, manager);
}

// At 50 frames a second a send every 0.2 seconds gives 5 sends in 50 frames; the tolerance of 1
// covers where the first send falls. A lost connection and StopSynAction are tried separately,
// with the link connected again before the second, so each is shown to stop the sending by itself.
TEST_F(ManagerTest, TheRecordIsSentEveryFifthOfASecondWhileConnected) {
    CreateManager();
    link.sent.clear();
    Step(50);  // one second
    EXPECT_NEAR(link.CountSent("OtherPlayersInfoToLocation"), 5, 1);
    const auto& last = link.sent.back();
    EXPECT_EQ(std::get<std::string>(last.args[0]), record->ParsePlayerInfoToString());
    link.connected = false;
    link.sent.clear();
    Step(50);
    EXPECT_EQ(link.CountSent("OtherPlayersInfoToLocation"), 0);
    link.connected = true;
    manager->StopSynAction();
    Step(50);
    EXPECT_EQ(link.CountSent("OtherPlayersInfoToLocation"), 0);
}

TEST_F(ManagerTest, UnknownPlayersClaimSlotsAndLeaveWithTheirNames) {
    CreateManager();
    Record("4");
    ASSERT_NE(Slot("4"), nullptr);
    EXPECT_EQ(Slot("4")->mNickName, "PlayerX") << "the first line only claims the slot";
    EXPECT_EQ(manager->mMessageList.back(), "New Player(id-4) Connected!");
    Record("4");
    EXPECT_EQ(Slot("4")->mNickName, "Nick4");
    link.MemberLeft.Raise(4);
    EXPECT_EQ(Slot("4"), nullptr);
    EXPECT_EQ(manager->mMessageList.back(), "Nick4 Disconnected!");
}

TEST_F(ManagerTest, ARefusedLineStillCountsAsASignOfLifeAndAFullTableIgnoresNewcomers) {
    CreateManager();
    Known("4");
    // 800 frames before and 800 after the refused line add up to more than the relay's silence
    // allowance, while each half stays below it. The player therefore survives only if the refused
    // line restarts its silence count, and the unchanged name shows that its content was not
    // taken.
    Step(800);
    link.Deliver(4, "OtherPlayersInfoToLocation",
                 {std::string("1_2_3_4_5_5_4_2_Nick_x_y_z_q_r_s_t_u_v_w_w_22")});
    Step(800);
    ASSERT_NE(Slot("4"), nullptr);
    EXPECT_EQ(Slot("4")->mNickName, "Nick4");

    // Player 4 still holds one of the 20 slots, so newcomers 10 to 28 take the other 19 and 29
    // finds none. One line each is enough here, since claiming a slot already sets its id.
    for (int id = 10; id < 10 + ZTMultiplayerManager::ZT_MAX_PLAYER_NUM; ++id) Record(std::to_string(id));
    EXPECT_NE(Slot("28"), nullptr);
    EXPECT_EQ(manager->GetTmpAllPlayerInfoList().size(), 20u);
    EXPECT_EQ(Slot("29"), nullptr) << "no free slot for the twentieth newcomer";
}

TEST_F(ManagerTest, ALineThatNamesNoPlayerTakesNoSlotAndLeavesTheFreeSlotsAlone) {
    cb::Prefs::SetInt("RoundTimeSetting", 1);
    CreateManager();
    // The round clock runs only once a host is known, so player 2 joins as host; otherwise the
    // clock check below would pass without testing anything.
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server);
    EnterRound();
    const std::size_t messages = manager->mMessageList.size();
    for (const char* id : {"null", ""}) {
        // The clock of 5000 seconds is the trap: if this line landed in a free slot, that slot
        // would hold the longest clock in the room and a 60 second round would drop to zero at
        // once.
        link.Deliver(5, "OtherPlayersInfoToLocation",
                     {Line(id, ZTConnectStatus::InGame, ZTServerOrClient::Client, 5000.0f)});
        Step();
        EXPECT_EQ(manager->GetTmpAllPlayerInfoList().size(), 1u) << "id '" << id << "'";
        // Slot 0 belongs to player 2, so the check starts at 1. Comparing the text form with that
        // of a fresh record covers every field the line carries.
        for (int i = 1; i < ZTMultiplayerManager::ZT_MAX_PLAYER_NUM; ++i)
            EXPECT_EQ(manager->otherPlayersInfoList[i].ParsePlayerInfoToString(),
                      ZTPlayerRecord().ParsePlayerInfoToString())
                << "slot " << i << ", id '" << id << "'";
        EXPECT_GT(manager->mGameRoundTimeRest, 55.0f) << "a free slot's clock counts as 0";
    }
    EXPECT_EQ(manager->mMessageList.size(), messages);
}

TEST_F(ManagerTest, ANewcomerInAFreedSlotGetsTheFullSilenceAllowance) {
    CreateManager();
    Known("4");
    // Player 4 uses up 800 frames of silence before leaving. If that count stayed with the slot,
    // player 6 would be dropped long before its own allowance ran out.
    Step(800);
    link.MemberLeft.Raise(4);
    Record("6");  // takes the slot player 4 left
    ASSERT_NE(Slot("6"), nullptr);
    // Ten frames short of the allowance player 6 must still be there; 20 more frames take it ten
    // past the limit, and it must be gone.
    Step(ZTMultiplayerManager::kRelayTimeOutCount - 10);
    EXPECT_NE(Slot("6"), nullptr);
    Step(20);
    EXPECT_EQ(Slot("6"), nullptr);
}

TEST_F(ManagerTest, TheLocalLinkDropsSilentPlayersAfter300FramesAndSendsTheRecordUnderThePeerNumber) {
    link.localNumber = 77;
    CreateManager(ZTMultiMode::LocalWiFi);
    EXPECT_EQ(record->mId, "77") << "the local player is known by the link's own number";
    Record("3");
    EXPECT_EQ(Slot("3"), nullptr) << "a line from a device the link has not connected is ignored";
    // On the local link the connection itself claims the slot, unlike on the relay, where a
    // player's first line does so.
    manager->onPeerConnected("3");
    ASSERT_NE(Slot("3"), nullptr);
    // The limit is exact on this link: after 299 silent frames the player is still listed, and
    // frame 300 removes it.
    Step(ZTMultiplayerManager::ZT_TIME_OUT_COUNT - 1);
    EXPECT_NE(Slot("3"), nullptr);
    Step();
    EXPECT_EQ(Slot("3"), nullptr);
    EXPECT_GT(link.CountSent("OtherPlayersInfoToLocation"), 0) << "the local link carries the records";
}

TEST_F(ManagerTest, StartMovesThePlayerIntoTheRoundAndHidesTheLobbyNextFrame) {
    CreateManager();
    // Sets the state that waiting in the lobby leaves behind; one frame must then both change the
    // status and hide the lobby.
    record->mConnnectStatus = ZTConnectStatus::WaitForOtherPlayers;
    EXPECT_TRUE(lobby->activeSelf());
    Step();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::InGame);
    EXPECT_FALSE(lobby->activeSelf());
}

TEST_F(ManagerTest, TheRoundClockWaitsForAHostThenFollowsTheLongestClockAndStopsAtZero) {
    cb::Prefs::SetInt("RoundTimeSetting", 1);
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    // With no host known, a whole second passes without moving the clock, so time spent waiting
    // for an election is not taken from the round.
    Step(50);
    EXPECT_FLOAT_EQ(record->mGameRoundTime, 0.0f);
    EXPECT_FLOAT_EQ(manager->mGameRoundTimeRest, 60.0f);

    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server);
    Step(50);
    EXPECT_NEAR(record->mGameRoundTime, 1.0f, 0.05f);
    EXPECT_NEAR(manager->mGameRoundTimeRest, 59.0f, 0.05f);

    // A late joiner's clock jumps to the longest clock of the room within one frame.
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server, 42.5f);
    // The remaining time is the round length less the local clock: 60 - 42.5 = 17.5. The tolerance
    // of 0.05 allows for the frame of 0.02 seconds that passes in the same step.
    Step();
    EXPECT_NEAR(record->mGameRoundTime, 42.5f, 0.05f);
    EXPECT_NEAR(manager->mGameRoundTimeRest, 17.5f, 0.05f);

    // 60 - 5000 would be negative, so the remaining time is held at 0.
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server, 5000.0f);
    Step();
    EXPECT_FLOAT_EQ(manager->mGameRoundTimeRest, 0.0f);
}

TEST_F(ManagerTest, AvatarsFollowTheTeamAndGoWithTheirSlot) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server, 0.0f, ZTTeamType::Cop);
    Step();
    // Avatars and records share their index: player 2 is the first to be known and takes slot 0,
    // so its avatar is at index 0 too.
    cb::GameObject* cop = manager->otherPlayerObject[0];
    ASSERT_NE(cop, nullptr);
    EXPECT_NE(cop->name.find("Cop"), std::string::npos);
    EXPECT_EQ(cop->GetComponent<ZTPlayerInfo>()->mId, "2");

    // A team change replaces the avatar over two frames, and the slot is empty in between. Code
    // that reads otherPlayerObject must cope with null even for a player who is still known.
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server, 0.0f, ZTTeamType::Robber);
    Step();
    EXPECT_EQ(manager->otherPlayerObject[0], nullptr) << "the old avatar goes in one frame";
    Step();
    cb::GameObject* robber = manager->otherPlayerObject[0];
    ASSERT_NE(robber, nullptr) << "the new one comes in the next";
    EXPECT_NE(robber->name.find("Robber"), std::string::npos);
    EXPECT_EQ(manager->GetTmpPlayerAvatarList(), std::vector<cb::GameObject*>{robber});

    // The team stays Robber by default here, so only the status changes and a replaced avatar
    // could not be blamed on the team.
    Known("2", ZTConnectStatus::EndGame, ZTServerOrClient::Server);
    Step();
    EXPECT_EQ(manager->otherPlayerObject[0], robber) << "an avatar stays while its player is known";

    manager->RemovePlayer("2");
    Step();
    EXPECT_EQ(manager->otherPlayerObject[0], nullptr);
}

TEST_F(ManagerTest, ARecordOfTeamNilGetsNoAvatar) {
    CreateManager();
    EnterRound();
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Server, 0.0f, ZTTeamType::Nil);
    // Three frames are more than the one frame in which a player with a team gets its avatar, so a
    // late avatar would be noticed as well.
    Step(3);
    EXPECT_EQ(manager->otherPlayerObject[0], nullptr);
}

TEST_F(ManagerTest, AddressedMessagesActOnTheFirstListedPlayerOnlyAndOnlyOnNamedMethods) {
    MessageProbe::Register();
    link.localNumber = 1;
    CreateManager();
    // Both possible targets carry a probe, so a message that reaches the wrong object shows up in
    // the other list.
    auto* onPlayer = player->AddComponent<MessageProbe>();
    auto* onManager = managerObject->AddComponent<MessageProbe>();

    // One delivered message and the calls expected on each target; two empty lists mean the
    // message must be dropped. The sender matters for damage: the part before the @ has to be the
    // sender's own number, so from member 2 the parameter 2@30 passes, while 3@30 and 230, which
    // has no separator, do not.
    struct Case {
        std::vector<std::string> ids;
        std::string object, method, param;
        int sender;
        std::vector<std::string> playerCalls, managerCalls;
    };
    const std::vector<Case> cases = {
        {{"1", "2"}, "ExampleCharacter", "PickUpOneProp", "2", 2, {"PickUpOneProp:2"}, {}},
        {{"2", "1"}, "ExampleCharacter", "PickUpOneProp", "2", 2, {}, {}},  // not first listed
        {{"1"},
         "MultiplayerManager",
         "OnValveEnableProcessStr",
         "3&1",
         2,
         {},
         {"OnValveEnableProcessStr:3&1"}},
        {{"1"}, "ExampleCharacter", "Forbidden", "x", 2, {}, {}},
        {{"1"}, "MultiplayerManager", "Forbidden", "x", 2, {}, {}},
        {{"1"}, "ExampleCharacter", "OnValveEnableProcessStr", "x", 2, {}, {}},  // named for the manager only
        {{"1"}, "Sun", "PickUpOneProp", "1", 2, {}, {}},
        {{"1"},
         "ExampleCharacter",
         "DamageToPlayerStrOnline",
         "2@30",
         2,
         {"DamageToPlayerStrOnline:2@30"},
         {}},
        {{"1"}, "ExampleCharacter", "DamageToPlayerStrOnline", "3@30", 2, {}, {}},  // names another attacker
        {{"1"}, "ExampleCharacter", "DamageToPlayerStrOnline", "230", 2, {}, {}},
        {{}, "ExampleCharacter", "PickUpOneProp", "2", 2, {}, {}},
    };
    for (const Case& c : cases) {
        // Both logs are emptied before each case, so calls from an earlier row cannot satisfy or
        // spoil a later one.
        onPlayer->calls.clear();
        onManager->calls.clear();
        Addressed(c.sender, c.ids, c.object, c.method, c.param);
        EXPECT_EQ(onPlayer->calls, c.playerCalls) << c.object << "." << c.method << "(" << c.param << ")";
        EXPECT_EQ(onManager->calls, c.managerCalls) << c.object << "." << c.method << "(" << c.param << ")";
    }
}

TEST_F(ManagerTest, ThePortalMessageOpensTheArenaOnlyOnTheFirstListedPlayerAndTheSender) {
    link.localNumber = 2;
    CreateManager();
    Known("1");
    Known("3");
    // Opens the arena on this device directly and sends one message to the room. The list holds
    // the others in table order and the local id last, so of the receivers only player 1 acts on
    // it.
    manager->SetEntranceDoorState(true);
    EXPECT_EQ(manager->mEDoorOpenOrClose, 1);
    const auto sent = link.Addressed("SetEntranceDoorOpenOrClose");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, (std::vector<std::string>{"1", "3", "2"}));
    EXPECT_EQ(sent[0].second, "null");

    // On the receiving side, a device listed second stays in the start room.
    manager->mEDoorOpenOrClose = 0;
    // Device 2 comes second in this list and must stay put; the next message differs in order
    // alone, puts it first, and opens the arena.
    Addressed(1, {"3", "2", "1"}, "MultiplayerManager", "SetEntranceDoorOpenOrClose", "null");
    EXPECT_EQ(manager->mEDoorOpenOrClose, 0);
    Addressed(1, {"2", "3", "1"}, "MultiplayerManager", "SetEntranceDoorOpenOrClose", "null");
    EXPECT_EQ(manager->mEDoorOpenOrClose, 1);
}

// Covers no arguments, a wrong type, text without fields, and too few arguments. Each call must be
// dropped whole, without claiming a slot or adding a message.
TEST_F(ManagerTest, MalformedCallsAreDropped) {
    CreateManager();
    link.Deliver(2, "OtherPlayersInfoToLocation", {});
    link.Deliver(2, "OtherPlayersInfoToLocation", {std::int32_t{5}});
    link.Deliver(2, "OtherPlayersInfoToLocation", {std::string("no fields")});
    link.Deliver(2, "TransOnlineMessageToObject", {std::string("1"), std::string("x")});
    link.Deliver(2, "AddMessageOnline", {true});
    Step();
    EXPECT_TRUE(manager->GetTmpAllPlayerInfoList().empty());
    EXPECT_TRUE(manager->mMessageList.empty());
}

TEST_F(ManagerTest, MessagesAreKeptLocallyAndBroadcastOnlyOverTheRelay) {
    CreateManager();
    link.sent.clear();
    manager->BroadcastMessageOnline("Ann : hi");
    link.Deliver(2, "AddMessageOnline", {std::string("Bob : yo")});
    EXPECT_EQ(std::vector<std::string>(manager->mMessageList.begin(), manager->mMessageList.end()),
              (std::vector<std::string>{"Ann : hi", "Bob : yo"}));
    // Counted after Bob's line has arrived, so a count of 1 also proves that a received message is
    // not sent on; otherwise devices would echo each other's messages endlessly.
    EXPECT_EQ(link.CountSent("AddMessageOnline"), 1);
}

TEST_F(ManagerTest, ARecordThatNamesAnotherPlayerThanItsSenderIsDropped) {
    CreateManager();
    Known("2", ZTConnectStatus::InGame, ZTServerOrClient::Client, 10.0f);
    // Had this line been accepted, player 2 would have become host and its clock of 5000 would
    // have been the longest in the room, cutting the round short for everyone.
    link.Deliver(5, "OtherPlayersInfoToLocation",
                 {Line("2", ZTConnectStatus::InGame, ZTServerOrClient::Server, 5000.0f)});
    Step();
    ASSERT_NE(Slot("2"), nullptr);
    EXPECT_EQ(Slot("2")->mServerOrClient, ZTServerOrClient::Client) << "member 5 cannot speak for 2";
    EXPECT_EQ(Slot("5"), nullptr) << "a forged line claims no slot for its sender either";
    EXPECT_EQ(manager->GetTmpAllPlayerInfoList().size(), 1u);
}

TEST_F(ManagerTest, TheRoundEndsForEveryoneOnceEveryKnownPlayerHasAResult) {
    CreateManager();
    EnterRound();
    // The local result alone is not enough: player 2 is known and has none yet, so the flag must
    // stay down.
    record->mWinOrLose = 1;
    Known("2");
    Step();
    EXPECT_FALSE(manager->mAllIsGameEnd);
    ZTPlayerRecord done("2", "Nick2");
    // Player 2 ends with 0 where the local player has 1, so the flag does not depend on equal
    // results. One line is enough, because the slot was claimed earlier.
    done.mWinOrLose = 0;
    done.mConnnectStatus = ZTConnectStatus::EndGame;
    link.Deliver(2, "OtherPlayersInfoToLocation", {done.ParsePlayerInfoToString()});
    Step();
    EXPECT_TRUE(manager->mAllIsGameEnd);
    // Player 3 joins without a result. If the flag were worked out afresh each frame, this
    // newcomer would clear it.
    Known("3");
    Step();
    EXPECT_TRUE(manager->mAllIsGameEnd) << "set once, never cleared";
}

TEST_F(ManagerTest, LiveListsLeaveOutTheDeadAndTheLocalPlayer) {
    link.localNumber = 1;
    CreateManager();
    Known("2");
    ZTPlayerRecord dead("3", "Nick3");
    dead.mStatus = ZTSurvivalStatus::Dead;
    link.Deliver(3, "OtherPlayersInfoToLocation", {dead.ParsePlayerInfoToString()});
    // The repeat is needed: the first line merely claims the slot, and the Dead status arrives
    // with the second.
    link.Deliver(3, "OtherPlayersInfoToLocation", {dead.ParsePlayerInfoToString()});
    ASSERT_EQ(manager->GetTmpLivePlayerInfoList().size(), 1u);
    EXPECT_EQ(manager->GetTmpLivePlayerInfoList()[0]->mId, "2");
    // The id list, unlike the live list, keeps the dead player and includes the local one, placed
    // last after the others in table order.
    EXPECT_EQ(manager->GetTmpPlayerList(), (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(ManagerTest, DisablingClosesTheRelayConnectionUnlessARestartIsUnderWay) {
    CreateManager();
    manager->isRestartNewRound = true;
    manager->SetEnabled(false);
    EXPECT_EQ(link.disconnects, 0);
    manager->isRestartNewRound = false;
    // The manager has to be enabled again first, since disabling it a second time would otherwise
    // be no change and the closing of the connection would not be tested.
    manager->SetEnabled(true);
    manager->SetEnabled(false);
    EXPECT_EQ(link.disconnects, 1);
}

}  // namespace
