// Addressed messages between devices: which methods may be reached, the sender check, the damage
// and kill messages of the soldier, kill notices and text messages.
#include <algorithm>

#include "TeamBattleFixture.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"

namespace {

// Messages are delivered through the link as if another device had sent them. What the device
// sends back collects in link.sent, so a test can check both the soldier's state and the answer.
class TeamAddressedTest : public TeamBattleFixture {
  protected:
    // The local player is member 1 on team Cop; member 2 is a Robber, member 3 a fellow Cop.
    void SetUp() override {
        // The number and the nickname have to be set before CreateManager, which takes both into
        // the local record. The tests rely on the id "1" and on notices that start with "Me".
        link.localNumber = 1;
        cb::Prefs::SetString("LocalMultiplayerNickName", "Me");
        CreateManager();
        // Creation draws a team at random. Fixing it here keeps member 2 an opponent and member 3
        // a team mate in every run.
        manager->myPlayerInfo.mTeam = TeamType::Cop;
        Known(Other("2", TeamType::Robber));
        Known(Other("3", TeamType::Cop));
        // Drops whatever setup sent, so that counts in the tests start from zero.
        link.sent.clear();
    }
    // The sender is the number the link reports, separate from the id a message claims in its
    // parameter. In "2@30" the attacker is 2 and the damage 30, and the hit counts only if the
    // sender is 2 as well.
    void Addressed(int sender, std::vector<std::string> ids, const std::string& object,
                   const std::string& method, const std::string& param) {
        link.Deliver(sender, "TransMessageToObject", {std::move(ids), object, method, param, false});
    }
    int KillsSent() const { return static_cast<int>(link.Addressed("AddOneKill").size()); }
};

TEST_F(TeamAddressedTest, AHitFromAnOpponentLowersHealth) {
    Addressed(2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@30");
    EXPECT_EQ(soldier->blood, 70);
}

// Each case departs from the accepted hit (sender 2, addressed to "1", "2@30") or is a call that
// may not act. They share one soldier, so a message that got through would fail the later cases
// too.
TEST_F(TeamAddressedTest, MessagesThatMayNotActAreDropped) {
    struct Case {
        const char* what;
        int sender;
        std::vector<std::string> ids;
        std::string object;
        std::string method;
        std::string param;
    };
    const Case cases[] = {
        {"addressed to another player first",
         2,
         {"3", "1"},
         "ExampleCharacter",
         "PlayerDamageStrOnline",
         "2@30"},
        {"addressed to nobody", 2, {}, "ExampleCharacter", "PlayerDamageStrOnline", "2@30"},
        {"attacker is not the sender", 4, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@30"},
        {"no attacker at all", 2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "30"},
        {"a method the rules do not name", 2, {"1"}, "ExampleCharacter", "PlayerDamage", "30"},
        {"another object", 2, {"1"}, "MultiplayerManager", "OtherPlayersInfoToLocation", "x"},
        {"the soldier's spawn", 2, {"1"}, "ExampleCharacter", "RandomPosition", ""},
        {"a kill reported by someone else than the victim", 3, {"1"}, "ExampleCharacter", "AddOneKill", "2"},
        {"a team mate's hit", 3, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "3@30"},
        {"damage that is no number", 2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@lots"},
    };
    for (const Case& c : cases) {
        Addressed(c.sender, c.ids, c.object, c.method, c.param);
        // Full health is 100, so a single accepted "2@30" would show as 70.
        EXPECT_EQ(soldier->blood, 100) << c.what;
        EXPECT_EQ(soldier->killedNum, 0) << c.what;
        // Member 2 was the first one made known and holds slot 0. The check guards the table
        // against the case that names the manager as its object.
        EXPECT_EQ(manager->otherPlayersInfoList[0].mId, "2") << c.what;
    }
    EXPECT_EQ(cb::Prefs::GetInt("WorldwideMultiplayerKill"), 0);
}

TEST_F(TeamAddressedTest, AMessageAddressedToNullNeverActs) {
    // The local id is now the text "null", so the address matches it literally and the message
    // must still be refused.
    manager->OnlineRefresh();  // back to "null" until the next frame numbers this device
    Addressed(2, {"null"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@30");
    EXPECT_EQ(soldier->blood, 100);
}

TEST_F(TeamAddressedTest, TheKillingHitAnswersTheAttackerOnceWithTheLocalId) {
    // Health is not held at zero: 5 - 15 leaves -10. The second hit finds the soldier already
    // beaten and must not report another kill.
    soldier->blood = 5;
    Addressed(2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@15");
    EXPECT_EQ(soldier->blood, -10);
    Addressed(2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@15");
    const auto kills = link.Addressed("AddOneKill");
    ASSERT_EQ(kills.size(), 1u);
    // The answer goes to the attacker and carries the victim's own id. The attacker's device
    // accepts a kill only if the id matches the sender.
    EXPECT_EQ(kills[0].first, std::vector<std::string>{"2"});
    EXPECT_EQ(kills[0].second, "1");
    // The iterator is dereferenced without a test for end, which relies on the ASSERT above having
    // found one addressed message.
    const auto& call = *std::find_if(link.sent.begin(), link.sent.end(),
                                     [](const auto& s) { return s.method == "TransMessageToObject"; });
    EXPECT_EQ(std::get<std::string>(call.args[1]), "ExampleCharacter");
    EXPECT_FALSE(std::get<bool>(call.args[4]));
}

TEST_F(TeamAddressedTest, OnceTheClockHasRunOutHitsAndKillsNoLongerCount) {
    // Moves the start back so that more than the whole round has passed. The rest is worked out
    // again only in the next frame, hence the Step.
    manager->mGameRoundTimeStart -= WVTMultiplayerManager::MAX_GAME_ROUND_TIME + 1.0f;
    Step();
    ASSERT_EQ(manager->mGameRoundTimeRest, 0.0f);
    Addressed(2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@30");
    Addressed(2, {"1"}, "ExampleCharacter", "AddOneKill", "2");
    EXPECT_EQ(soldier->blood, 100);
    EXPECT_EQ(soldier->killedNum, 0);
}

TEST_F(TeamAddressedTest, ADeadSoldierTakesNoDamage) {
    // Only the flag is set and health stays at 100, so damage that slipped through would be
    // visible.
    soldier->bDied = true;
    Addressed(2, {"1"}, "ExampleCharacter", "PlayerDamageStrOnline", "2@30");
    EXPECT_EQ(soldier->blood, 100);
    EXPECT_EQ(KillsSent(), 0);
}

TEST_F(TeamAddressedTest, AKillFromTheVictimCountsAndIsAnnounced) {
    Addressed(2, {"1"}, "ExampleCharacter", "AddOneKill", "2");
    EXPECT_EQ(soldier->killedNum, 1);
    // A battle over the relay adds to the worldwide total and leaves the local one alone.
    EXPECT_EQ(cb::Prefs::GetInt("WorldwideMultiplayerKill"), 1);
    EXPECT_EQ(cb::Prefs::GetInt("LocalMultiplayerKill"), 0);
    // Whether a kill is a headshot is drawn at random, so both wordings are accepted. The text
    // sent to the room must equal the one on screen, which shows that it is drawn once.
    const std::string& notice = manager->mMessageList.back();
    EXPECT_TRUE(notice == "Me Kill Nick2" || notice == "Headshot:   Me Kill Nick2") << notice;
    ASSERT_EQ(link.CountSent("AddMessageOnline"), 1);
    EXPECT_EQ(std::get<std::string>(link.sent.back().args[0]), notice);
}

TEST_F(TeamAddressedTest, AKillNoticeForAnUnknownIdNamesNoVictim) {
    // A fixed seed makes the 50 draws repeatable, and the repeats give the headshot wording a
    // chance to turn up.
    cb::Random::InitState(1);
    for (int i = 0; i < 50; ++i) {
        manager->BroadcastKillEventMessageOnlineAdapt("44");
        const std::string& notice = manager->mMessageList.back();
        EXPECT_TRUE(notice == "Me Kill " || notice == "Headshot:   Me Kill ") << notice;
    }
}

TEST_F(TeamAddressedTest, SomeKillsButFewAreHeadshots) {
    int headshots = 0;
    const int kills = 400;
    for (int i = 0; i < kills; ++i) {
        manager->BroadcastKillEventMessageOnlineAdapt("2");
        // rfind with position 0 tests for a prefix. At 5 in 99, about 20 of the 400 kills are
        // expected, well inside the accepted range of 1 to 49.
        headshots += manager->mMessageList.back().rfind("Headshot:   ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(headshots, 0);
    EXPECT_LT(headshots, kills / 8) << "five in ninety-nine";
}

TEST_F(TeamAddressedTest, TheSenderAddressesTheMessageToTheNamedPlayers) {
    manager->sendMessageToPeersAdapt({"2", "3"}, "ExampleCharacter", "PlayerDamageStrOnline", "1@12", false);
    // One send serves both players, because the list of ids travels inside the message and the
    // receiver looks for its own.
    ASSERT_EQ(link.sent.size(), 1u);
    const auto& s = link.sent[0];
    EXPECT_EQ(s.method, "TransMessageToObject");
    EXPECT_TRUE(s.reliable);
    ASSERT_EQ(s.args.size(), 5u);
    EXPECT_EQ(std::get<std::vector<std::string>>(s.args[0]), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(std::get<std::string>(s.args[2]), "PlayerDamageStrOnline");
    EXPECT_EQ(std::get<std::string>(s.args[3]), "1@12");
}

TEST_F(TeamAddressedTest, TextMessagesReachTheScreenAndTheRoom) {
    manager->BroadcastMessageOnline("hello");
    EXPECT_EQ(manager->mMessageList.back(), "hello");
    EXPECT_EQ(link.CountSent("AddMessageOnline"), 1);
    link.Deliver(2, "AddMessageOnline", {std::string("hi back")});
    EXPECT_EQ(manager->mMessageList.back(), "hi back");
    link.connected = false;
    manager->BroadcastMessageOnline("alone");
    EXPECT_EQ(manager->mMessageList.back(), "alone");
    // Still 1: a text that came in is not passed on, and one written while disconnected is shown
    // only here.
    EXPECT_EQ(link.CountSent("AddMessageOnline"), 1);
}

// The tests create the manager themselves, because the link mode and the game mode have to be
// chosen before that.
class TeamLocalLinkTest : public TeamBattleFixture {};

TEST_F(TeamLocalLinkTest, OnTheLocalLinkMessagesStayOnThisDeviceAndKillsCountLocally) {
    CreateManager(MultiMode::LocalWiFi);
    link.sent.clear();
    manager->BroadcastMessageOnline("hello");
    manager->sendMessageToPeersAdapt({"2"}, "ExampleCharacter", "AddOneKill", "1", false);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(manager->mMessageList.back(), "hello");
    // Called directly, since no message crosses the link here. The kill notice it causes must not
    // be sent either.
    soldier->AddOneKill("2");
    EXPECT_EQ(cb::Prefs::GetInt("LocalMultiplayerKill"), 1);
    EXPECT_EQ(cb::Prefs::GetInt("WorldwideMultiplayerKill"), 0);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(TeamLocalLinkTest, OutsideANetworkedBattleAHitIsPlainDamage) {
    // Set before CreateManager, so that the session is created outside the team battle.
    game->gameMode = Game::Mode::Kill;
    CreateManager();
    manager->myPlayerInfo.mTeam = TeamType::Cop;
    Known(Other("3", TeamType::Cop));
    soldier->blood = 5;
    // The attacker is a team mate, whose hit would be dropped in a team battle. Here 5 - 20 gives
    // -15, and no kill is reported back.
    soldier->PlayerDamageStrOnline("3@20");
    EXPECT_EQ(soldier->blood, -15) << "no team check outside the team battles";
    EXPECT_TRUE(link.Addressed("AddOneKill").empty());
}

}  // namespace
