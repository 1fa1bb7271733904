// The team battle session: local record, send loop, table of players, silence, clock, teams, avatars.
#include <algorithm>

#include "TeamBattleFixture.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "teambattle/NetPlayerController.h"

namespace {

using M = WVTMultiplayerManager;

// Most tests run the real manager frame by frame with Step and feed it records through the
// fixture's link, then read its table of players, its messages and what it sent.
class TeamSessionTest : public TeamBattleFixture {
  protected:
    // With a limit of 300 the player survives 298 silent frames, then a record arrives, then he
    // survives 299 more and is dropped on the 300th. Had the record not restarted the count, 298 +
    // 299 frames would have removed him long before.
    void ExpectDroppedAfterSilence(MultiMode mode, int limit) {
        CreateManager(mode);
        // The slot has to exist first, because OtherPlayersInfoToLocation only updates players
        // already in the table. The last check of this helper relies on the same rule.
        manager->AddPlayer("5");
        manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(Other("5")));
        ASSERT_EQ(Slot("5")->mNickName, "Nick5");
        Step(limit - 2);
        EXPECT_NE(Slot("5"), nullptr);
        manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(Other("5")));
        Step(limit - 1);
        EXPECT_NE(Slot("5"), nullptr) << "a record restarts the count";
        Step();
        EXPECT_EQ(Slot("5"), nullptr);
        EXPECT_EQ(manager->mMessageList.back(), "Nick5 Disconnected!");
        manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(Other("5")));
        EXPECT_EQ(Slot("5"), nullptr) << "a dropped player comes back only as a new player";
    }
};

TEST_F(TeamSessionTest, AWorldwidePlayerStartsInTheBattleWithSavedNameGunLevelsAndADrawnTeam) {
    // Name, levels, relay number and position are all set before CreateManager, since the record
    // is filled while the manager starts.
    cb::Prefs::SetString("LocalMultiplayerNickName", "Ann");
    cb::Prefs::SetInt("AK", 3);
    cb::Prefs::SetInt("M4", 2);
    cb::Prefs::SetInt("Rifle", 2);
    link.localNumber = 7;
    soldierObject->transform->SetPosition({4.0f, 0.0f, -2.0f});
    CreateManager();
    const PlayerInfo& me = manager->myPlayerInfo;
    EXPECT_EQ(M::mInstance, manager);
    EXPECT_EQ(WVTBattleSession::mInstance, manager);
    EXPECT_EQ(manager->myPlayerLogic.get(), soldier);
    EXPECT_EQ(me.mNickName, "Ann");
    EXPECT_EQ(me.mId, "7") << "numbered by the relay on the first frame";
    EXPECT_EQ(me.mConnnectStatus, ConnectStatus::InGame);
    EXPECT_TRUE(me.mTeam == TeamType::Cop || me.mTeam == TeamType::Robber);
    // The saved AK level of 3 arrives in mGunLv_MP5KA4, and the two levels of 2 in mGunLv_STW25
    // and mGunLv_M87T. No level is saved for the Deagle, which therefore starts at 1.
    EXPECT_EQ(me.mGunLv_MP5KA4, 3);
    EXPECT_EQ(me.mGunLv_STW25, 2);
    EXPECT_EQ(me.mGunLv_Deagle, 1);
    EXPECT_EQ(me.mGunLv_M87T, 2);
    EXPECT_EQ(me.mHp, 100);
    // The position in the record is that of the body, not of the soldier object moved above.
    EXPECT_EQ(me.mPosition, body->transform->position());
    EXPECT_TRUE(manager->keepSendingFlag);
}

TEST_F(TeamSessionTest, BothTeamsAreDrawn) {
    int cops = 0;
    CreateManager();
    for (int i = 0; i < 40; ++i) {
        // A refresh draws the team again, so one manager is enough for 40 draws.
        manager->OnlineRefresh();
        cops += manager->myPlayerInfo.mTeam == TeamType::Cop ? 1 : 0;
    }
    EXPECT_GT(cops, 0);
    EXPECT_LT(cops, 40);
}

TEST_F(TeamSessionTest, TheRecordFollowsTheSoldierAndIsSentFiveTimesASecond) {
    CreateManager();
    // The values are changed on the soldier, not in the record, so they can reach the sent text
    // only if the manager copies them over in its frames.
    soldier->blood = 42;
    soldier->killedNum = 3;
    soldier->deadNum = 2;
    soldier->mStatus = PlayerStatus::fire;
    soldier->mWeaponType = WeaponType::MP5KA4;
    soldier->mFirePointPos = {1.0f, 2.0f, 3.0f};
    link.sent.clear();
    Step(50);
    // The tolerance of one allows for where the send loop stands in its interval when counting
    // begins.
    EXPECT_NEAR(link.CountSent("OtherPlayersInfoToLocationOnline"), 5, 1);
    const std::string last = std::get<std::string>(link.sent.back().args[0]);
    const std::optional<PlayerInfo> sent = PlayerInfo::StringToPlayerInfo(last);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(sent.has_value()) << last;
    EXPECT_EQ(sent->mHp, 42);
    EXPECT_EQ(sent->mKillNum, 3);
    EXPECT_EQ(sent->mDeadNum, 2);
    EXPECT_EQ(sent->mStatus, PlayerStatus::fire);
    EXPECT_EQ(sent->mWeaponType, WeaponType::MP5KA4);
    EXPECT_EQ(sent->mFirePointPos, (cb::Vector3{1.0f, 2.0f, 3.0f}));
    // Records need no reliable delivery: the next one follows shortly and replaces a lost one.
    // Addressed messages, which are sent once, do go out reliably.
    EXPECT_FALSE(link.sent.back().reliable);

    link.connected = false;
    link.sent.clear();
    // The loop may go on running without a connection, but nothing may be handed to the link.
    Step(50);
    EXPECT_EQ(link.CountSent("OtherPlayersInfoToLocationOnline"), 0);
}

TEST_F(TeamSessionTest, ARefreshEndsTheSendLoopAndTheNextFrameStartsOne) {
    CreateManager();
    manager->OnlineRefresh();
    // The refresh clears the flag and the id together. The next frame sees both, takes a new
    // number from the relay and starts a loop again.
    EXPECT_FALSE(manager->keepSendingFlag);
    EXPECT_EQ(manager->myPlayerInfo.mId, "null");
    link.sent.clear();
    Step(50);
    // If the old loop survived beside the new one, about ten records would be counted instead of
    // five.
    EXPECT_NEAR(link.CountSent("OtherPlayersInfoToLocationOnline"), 5, 1) << "one loop, not two";
    EXPECT_EQ(manager->myPlayerInfo.mId, "1");
}

TEST_F(TeamSessionTest, NothingIsSentOutsideARoom) {
    // Set before creation, so that the manager never sees a room and the loop does not start at
    // all.
    link.inRoom = false;
    CreateManager();
    Step(50);
    EXPECT_EQ(link.CountSent("OtherPlayersInfoToLocationOnline"), 0);
    EXPECT_FALSE(manager->keepSendingFlag);
}

TEST_F(TeamSessionTest, AFirstRecordClaimsASlotAndTheSecondFillsItAndShowsTheAvatar) {
    CreateManager();
    // Over the relay an unknown id is let in by its first record, but the contents of that record
    // are not used: the slot keeps the placeholder name until the second one arrives.
    Record(Other("7", TeamType::Cop));
    ASSERT_NE(Slot("7"), nullptr);
    EXPECT_EQ(Slot("7")->mNickName, "PlayerX");
    EXPECT_EQ(manager->mMessageList.back(), "New Player(id-7) Connected!");
    // Avatars are created in the frame, not on receipt of a record, so a Step is needed before
    // looking for one, here and below.
    Step();
    EXPECT_EQ(AvatarOf("7"), nullptr) << "a claimed slot is not yet in the battle";
    Record(Other("7", TeamType::Cop));
    EXPECT_EQ(Slot("7")->mNickName, "Nick7");
    Step();
    cb::GameObject* avatar = AvatarOf("7");
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(avatar->name.find("Cop"), std::string::npos);
    EXPECT_EQ(avatar->GetComponent<NetPlayerController>()->pInfo.mNickName, "Nick7");
}

TEST_F(TeamSessionTest, ARecordIsTakenOnlyFromThePlayerItNames) {
    CreateManager();
    // The second argument is the sender. Member 8 can neither claim a slot for 7 nor, further
    // down, overwrite the one that 7 already has.
    Record(Other("7"), 8);
    EXPECT_EQ(Slot("7"), nullptr);
    Known(Other("7"));
    PlayerInfo forged = Other("7");
    forged.mNickName = "Forged";
    Record(forged, 8);
    EXPECT_EQ(Slot("7")->mNickName, "Nick7");
}

TEST_F(TeamSessionTest, AMalformedRecordIsLoggedAndChangesNothing) {
    CreateManager();
    Known(Other("7"));
    const PlayerInfo before = *Slot("7");
    std::string line = PlayerInfo::PlayerInfoToString(Other("7"));
    // Health is the first piece of the record, so these letters land where a number is expected.
    line.replace(0, 3, "abc");
    link.Deliver(7, "OtherPlayersInfoToLocationOnline", {line});
    // Too few pieces, and after it an argument that is no string at all. Neither may touch the
    // slot.
    link.Deliver(7, "OtherPlayersInfoToLocationOnline", {std::string("1_2_3")});
    link.Deliver(7, "OtherPlayersInfoToLocationOnline", {42});
    EXPECT_EQ(*Slot("7"), before);
    // Only the first bad record fails at piece 0, so exactly one such line is expected. The other
    // two must not add one.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.rfind("Exception: piece 0 (mHp)", 0) == 0; }),
              1);
}

TEST_F(TeamSessionTest, AFullTableIgnoresNewcomers) {
    CreateManager();
    // Records one more player than the table holds. Ids 10 to 29 take the 20 slots and 30 finds
    // none free. A single record each is enough, because the first already claims the slot.
    for (int id = 10; id < 10 + M::MAX_PLAYER_NUM + 1; ++id) Record(Other(std::to_string(id)));
    EXPECT_NE(Slot("29"), nullptr);
    EXPECT_EQ(Slot("30"), nullptr);
}

TEST_F(TeamSessionTest, TheRelayDropsAPlayerSilentFor900Frames) {
    ExpectDroppedAfterSilence(MultiMode::CloudOnline, 900);
}

TEST_F(TeamSessionTest, TheLocalLinkDropsAPlayerSilentFor300Frames) {
    // The local link allows a third of the silence the relay does.
    ExpectDroppedAfterSilence(MultiMode::LocalWiFi, 300);
}

TEST_F(TeamSessionTest, AMemberLeavingTheRoomIsRemovedAndAJoiningOneChangesNothing) {
    CreateManager();
    Known(Other("4"));
    cb::RoomMember member;
    member.number = 9;
    // Joining the room alone gives no slot. A newcomer gets one with his first record.
    link.MemberJoined.Raise(member);
    EXPECT_EQ(Slot("9"), nullptr);
    // The event carries the member's number, which has to match the id kept as text in the table.
    link.MemberLeft.Raise(4);
    EXPECT_EQ(Slot("4"), nullptr);
    EXPECT_EQ(manager->mMessageList.back(), "Nick4 Disconnected!");
}

TEST_F(TeamSessionTest, TwoClocksConvergeOnTheLongestRunning) {
    CreateManager();
    manager->mGameRoundTimeStart = cb::Time::time() - 100.0f;
    // The other player has been in the round for 130 s and this one for 100 s, so the longer time
    // wins: 600 - 130 leaves 470.
    Known(Other("2", TeamType::Cop, ConnectStatus::InGame, 130.0f));
    Step();
    EXPECT_NEAR(manager->mGameRoundTimeRest, 470.0f, 0.01f);
    // The adopted time also goes into the local record, so it is passed on to the other players.
    EXPECT_NEAR(manager->myPlayerInfo.mGameRoundTime, 130.0f, 0.01f);

    // Here 600 - 700 would be negative, and the rest is held at 0.
    Known(Other("2", TeamType::Cop, ConnectStatus::InGame, 700.0f));
    Step();
    EXPECT_EQ(manager->mGameRoundTimeRest, 0.0f);
}

TEST_F(TeamSessionTest, TheClockStandsStillOutsideTheBattle) {
    CreateManager(MultiMode::LocalWiFi);
    // On the local link a player starts in the lobby and not in the battle, which is the state
    // this test needs.
    ASSERT_EQ(manager->myPlayerInfo.mConnnectStatus, ConnectStatus::ConnectedToServer);
    Step(100);
    EXPECT_EQ(manager->myPlayerInfo.mGameRoundTime, 0.0f);
    EXPECT_EQ(manager->mGameRoundTimeRest, 600.0f);
    // Waiting for the others already counts as being in the round. The 100 frames before it must
    // not be added.
    manager->myPlayerInfo.mConnnectStatus = ConnectStatus::WaitForOtherPlayers;
    Step(50);
    EXPECT_NEAR(manager->myPlayerInfo.mGameRoundTime, 50 * kDt, 1e-3f)
        << "counted from the frame that entered";
}

TEST_F(TeamSessionTest, TeamsAreRecountedEvery32ndFrameWithTheLocalPlayer) {
    CreateManager();
    manager->myPlayerInfo.mTeam = TeamType::Cop;
    Known(Other("2", TeamType::Cop));
    Known(Other("3", TeamType::Robber));
    Known(Other("4", TeamType::Robber));
    Known(Other("5", TeamType::Nil));
    while (cb::Time::frameCount() % M::kTeamCountFrames != M::kTeamCountFrames - 1) Step();
    // The loop above stops one frame short of the next multiple of kTeamCountFrames, so the
    // following Step is the one that counts.
    EXPECT_EQ(manager->mCopTeamPlayers + manager->mRobberTeamPlayers, 0) << "not counted before its frame";
    Step();
    // The local Cop and player 2 make two, players 3 and 4 make two Robbers, and player 5 without
    // a team is in neither number.
    EXPECT_EQ(manager->mCopTeamPlayers, 2);
    EXPECT_EQ(manager->mRobberTeamPlayers, 2);
}

TEST_F(TeamSessionTest, AvatarsComeFromTheirTeamsTemplateAndFollowTheRecord) {
    CreateManager();
    PlayerInfo cop = Other("2", TeamType::Cop);
    cop.mPosition = {5.0f, 0.0f, 1.0f};
    // Known leaves the slot filled and not merely claimed, so a single Step is enough for the
    // avatars to appear.
    Known(cop);
    Known(Other("3", TeamType::Robber));
    Known(Other("4", TeamType::Nil));
    Known(Other("5", TeamType::Cop, ConnectStatus::Ready));
    Step();
    ASSERT_NE(AvatarOf("2"), nullptr);
    EXPECT_NE(AvatarOf("2")->name.find("Cop"), std::string::npos);
    EXPECT_EQ(AvatarOf("2")->transform->position(), (cb::Vector3{5.0f, 0.0f, 1.0f}));
    ASSERT_NE(AvatarOf("3"), nullptr);
    EXPECT_NE(AvatarOf("3")->name.find("Robber"), std::string::npos);
    EXPECT_EQ(AvatarOf("4"), nullptr) << "team Nil has no avatar";
    EXPECT_EQ(AvatarOf("5"), nullptr) << "not yet in the battle";

    cop.mHp = 25;
    // The slot is already filled, so one record updates it, and the next frame hands it to the
    // existing avatar.
    Record(cop);
    Step();
    EXPECT_EQ(AvatarOf("2")->GetComponent<NetPlayerController>()->pInfo.mHp, 25);
}

TEST_F(TeamSessionTest, ATeamChangeReplacesTheAvatarOverTwoFrames) {
    CreateManager();
    Known(Other("2", TeamType::Cop));
    Step();
    // A cb::Ref turns false once its object is destroyed, whereas a plain pointer would be left
    // dangling and could not be tested.
    cb::Ref<cb::GameObject> old = AvatarOf("2");
    ASSERT_TRUE(old);
    Record(Other("2", TeamType::Robber));
    Step();
    EXPECT_FALSE(old) << "destroyed in the first frame";
    // The first frame only removes the old avatar. The slot stays without one until the next frame
    // creates it from the Robber template.
    EXPECT_EQ(AvatarOf("2"), nullptr);
    Step();
    ASSERT_NE(AvatarOf("2"), nullptr);
    EXPECT_NE(AvatarOf("2")->name.find("Robber"), std::string::npos);
}

TEST_F(TeamSessionTest, AFreedSlotLosesItsAvatar) {
    CreateManager();
    Known(Other("2", TeamType::Cop));
    Step();
    cb::Ref<cb::GameObject> avatar = AvatarOf("2");
    ASSERT_TRUE(avatar);
    manager->RemovePlayer("2");
    Step(2);
    EXPECT_FALSE(avatar);
    // Checks the whole array and not only the slot of player 2, so no reference to a destroyed
    // avatar may remain.
    for (const auto& a : manager->otherPlayerObject) EXPECT_FALSE(a);
}

TEST_F(TeamSessionTest, OnTheLocalLinkTheLobbyStartsTheBattleAndUnknownRecordsAreIgnored) {
    cb::GameObject* spawn = cb::GameObject::Create("Spawn_1");
    spawn->transform->SetPosition({9.0f, 1.0f, 9.0f});
    // Both spawn points share one position, so the expected place does not depend on which of them
    // is used.
    cb::GameObject::Create("Spawn_2")->transform->SetPosition({9.0f, 1.0f, 9.0f});
    CreateManager(MultiMode::LocalWiFi);
    link.sent.clear();
    // On the local link a record does not let a player in, unlike over the relay. Only
    // onPeerConnected gives him a slot.
    manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(Other("3")));
    EXPECT_EQ(Slot("3"), nullptr);
    manager->onPeerConnected("3");
    EXPECT_NE(Slot("3"), nullptr);
    EXPECT_TRUE(manager->keepSendingFlag);
    EXPECT_EQ(logLines.back(), "PeerConnected event fired with peerId: 3");

    manager->myPlayerInfo.mTeam = TeamType::Cop;
    // Set by hand in place of the lobby. The next frame has to enter the battle, hide the lobby
    // and move the soldier to a spawn point.
    manager->myPlayerInfo.mConnnectStatus = ConnectStatus::WaitForOtherPlayers;
    Step();
    EXPECT_EQ(manager->myPlayerInfo.mConnnectStatus, ConnectStatus::InGame);
    EXPECT_FALSE(lobby->activeSelf());
    EXPECT_EQ(soldierObject->transform->position(), (cb::Vector3{9.0f, 1.0f, 9.0f}));
    Step(50);
    // keepSendingFlag is set in this mode as well, so the flag alone does not mean that anything
    // goes to the link.
    EXPECT_TRUE(link.sent.empty()) << "the local link sends nothing itself";

    manager->onPeerDisconnect("3");
    EXPECT_EQ(Slot("3"), nullptr);
    EXPECT_EQ(logLines.back(), "PeerDisconnected event fired with peerId: 3");
}

TEST_F(TeamSessionTest, ThePeerLinkReachesTheManagerByName) {
    CreateManager(MultiMode::LocalWiFi);
    // SendMessage finds the method by its name, so renaming one of these methods would still
    // compile but break the connection to the peer link.
    managerObject->SendMessage("onPeerConnected", std::string("6"));
    managerObject->SendMessage("OtherPlayersInfoToLocation", PlayerInfo::PlayerInfoToString(Other("6")));
    ASSERT_NE(Slot("6"), nullptr);
    EXPECT_EQ(Slot("6")->mNickName, "Nick6");
    managerObject->SendMessage("onPeerPickerCanceled");
    EXPECT_EQ(logLines.back(), "PeerPickerCancelled event fired ");
    // The two escaped bytes are one accented letter in UTF-8 and must come out in the log
    // unchanged.
    managerObject->SendMessage("receivedRawBytes", std::string("h\xC3\xA9llo"));
    EXPECT_EQ(logLines.back(), "receivedRawBytes: h\xC3\xA9llo");
    managerObject->SendMessage("peerBecameAvailable", std::string("8"));
    EXPECT_EQ(logLines.back(), "peerBecameAvailable: 8");
}

// The local player has to be waiting, at least one other has to be present, and each of the others
// has to be waiting or in the battle. A local player already in the battle cannot start it again.
TEST_F(TeamSessionTest, TheGameCanStartWhenEveryOtherPlayerIsPastTheLobby) {
    struct Case {
        ConnectStatus local;
        std::vector<ConnectStatus> others;
        bool canStart;
    };
    using S = ConnectStatus;
    const Case cases[] = {
        {S::WaitForOtherPlayers, {}, false},
        {S::WaitForOtherPlayers, {S::InGame}, true},
        {S::WaitForOtherPlayers, {S::WaitForOtherPlayers, S::InGame}, true},
        {S::WaitForOtherPlayers, {S::InGame, S::Ready}, false},
        {S::WaitForOtherPlayers, {S::ConnectedToServer}, false},
        {S::WaitForOtherPlayers, {S::Nil}, false},
        {S::Ready, {S::InGame}, false},
        {S::InGame, {S::InGame}, false},
    };
    CreateManager(MultiMode::LocalWiFi);
    for (const Case& c : cases) {
        // Clears what the previous case left behind, since a slot still taken would count as
        // another player.
        for (PlayerInfo& slot : manager->otherPlayersInfoList) slot = PlayerInfo();
        for (std::size_t i = 0; i < c.others.size(); ++i) {
            // The id marks the slot as taken. A player with an id and status Nil therefore blocks
            // the start, while an empty slot is passed over.
            manager->otherPlayersInfoList[i] = Other(std::to_string(i + 2));
            manager->otherPlayersInfoList[i].mConnnectStatus = c.others[i];
        }
        manager->myPlayerInfo.mConnnectStatus = c.local;
        EXPECT_EQ(manager->CheckIfGameCanStart(), c.canStart)
            << static_cast<int>(c.local) << " with " << c.others.size() << " others";
    }
}

TEST_F(TeamSessionTest, KillsAreAddedToTheSavedStatisticsOfTheirKind) {
    cb::Prefs::SetInt("WorldwideMultiplayerKill", 10);
    CreateManager();
    // The worldwide total goes from 10 to 12. The local one has nothing saved, starts at 0 and
    // reaches 1 + 3 = 4.
    manager->WorldwideMultiplayerKillDataAdd(2);
    manager->LocalMultiplayerKillDataAdd(1);
    manager->LocalMultiplayerKillDataAdd(3);
    EXPECT_EQ(cb::Prefs::GetInt("WorldwideMultiplayerKill"), 12);
    EXPECT_EQ(cb::Prefs::GetInt("LocalMultiplayerKill"), 4);
    EXPECT_EQ(manager->GetWorldwideMultiplayerKillData(), 12);
    EXPECT_EQ(manager->GetLocalMultiplayerKillData(), 4);

    // One below the largest int. The value is written straight to the preferences, so the addition
    // has to start from the saved number and not from one kept in memory.
    cb::Prefs::SetInt("LocalMultiplayerKill", 2147483646);
    manager->LocalMultiplayerKillDataAdd(5);
    EXPECT_EQ(manager->GetLocalMultiplayerKillData(), 2147483647) << "held at the top, not wrapped";
}

TEST_F(TeamSessionTest, TheNicknameIsSavedAsGiven) {
    CreateManager();
    // The name used as long as none has been saved.
    EXPECT_EQ(manager->GetMyNickName(), "New Player");
    manager->SetMyNickName("Zed_1");
    EXPECT_EQ(manager->myPlayerInfo.mNickName, "Zed_1");
    EXPECT_EQ(cb::Prefs::GetString("LocalMultiplayerNickName"), "Zed_1");
    EXPECT_EQ(manager->GetMyNickName(), "Zed_1");
}

TEST_F(TeamSessionTest, LeavingAWorldwideBattleDisconnectsAndStopsSending) {
    CreateManager();
    // Switching the object off is what ends the session, and the link is to be disconnected
    // exactly once.
    managerObject->SetActive(false);
    EXPECT_EQ(link.disconnects, 1);
    // Puts the connection back, so that the silence below comes from the ended loop and not from a
    // missing connection.
    link.connected = true;
    link.sent.clear();
    Step(50);
    EXPECT_EQ(link.CountSent("OtherPlayersInfoToLocationOnline"), 0);
    // While the manager was listening, this first record would have claimed a slot.
    Record(Other("3"));
    EXPECT_EQ(Slot("3"), nullptr) << "no longer listening";
}

}  // namespace
