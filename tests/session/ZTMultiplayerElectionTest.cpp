// Host election, re-arming after a lost host, and the round phase the election opens.
#include <set>

#include "SessionFixture.h"
#include "platform/engine/Random.h"

namespace {

class ElectionTest : public SessionFixture {
  protected:
    // Two lines: the first claims a slot, the second fills the record.
    void Known(const std::string& id, ZTServerOrClient role = ZTServerOrClient::Client) {
        Record(id, ZTConnectStatus::InGame, role);
        Record(id, ZTConnectStatus::InGame, role);
    }
    std::vector<std::pair<std::vector<std::string>, std::string>> Picks() const {
        return link.Addressed("SetServerPlayer");
    }
    // The addressed list of a pick: the chosen member first (only the first listed acts on an
    // addressed message), then the others in table order.
    static std::vector<std::string> ChosenFirst(std::vector<std::string> order, const std::string& chosen) {
        std::erase(order, chosen);
        order.insert(order.begin(), chosen);
        return order;
    }
};

TEST_F(ElectionTest, TwoPlayersElectNobodyAndTheThirdLetsTheLowestIdPick) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2");
    Step(20);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(manager->mEDoorOpenOrClose, 255);
    EXPECT_EQ(manager->serverPeerId, "null");

    Known("3");
    Step();
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u);
    const auto& [ids, chosen] = picks[0];
    EXPECT_EQ(ids, ChosenFirst({"2", "3", "1"}, chosen));
    EXPECT_TRUE(chosen == "1" || chosen == "2" || chosen == "3");
    EXPECT_EQ(manager->serverPeerId, chosen);
    EXPECT_EQ(manager->mEDoorOpenOrClose, 0);
    EXPECT_FALSE(manager->mAutoSelectServer);
    EXPECT_EQ(record->mTeam, ZTTeamType::Robber);
    EXPECT_EQ(record->mServerOrClient, chosen == "1" ? ZTServerOrClient::Server : ZTServerOrClient::Client);
}

TEST_F(ElectionTest, ANonLowestPlayerWaitsUntilToldAndThenTakesTheHostRole) {
    link.localNumber = 4;
    CreateManager();
    EnterRound();
    Known("2");
    Known("3");
    Step(5);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(manager->mEDoorOpenOrClose, 255);

    // Player 2 picked this device and addressed it first in its list.
    link.Deliver(2, "TransOnlineMessageToObject",
                 {std::vector<std::string>{"4", "3", "2"}, std::string("MultiplayerManager"),
                  std::string("SetServerPlayer"), std::string("4"), true});
    Step();
    EXPECT_EQ(record->mServerOrClient, ZTServerOrClient::Server);
    EXPECT_EQ(manager->serverPeerId, "4");
    EXPECT_EQ(manager->mEDoorOpenOrClose, 0);
    EXPECT_FALSE(manager->mAutoSelectServer);
}

TEST_F(ElectionTest, AClaimedHostIsAdoptedWithoutAnElectionWhateverTheLocalId) {
    link.localNumber = 1;  // the lowest id, which would otherwise pick
    CreateManager();
    EnterRound();
    Known("5", ZTServerOrClient::Server);
    Step();
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(manager->serverPeerId, "5");
    EXPECT_EQ(record->mServerOrClient, ZTServerOrClient::Client);
    EXPECT_EQ(record->mTeam, ZTTeamType::Robber);
    EXPECT_EQ(manager->mEDoorOpenOrClose, 0);
    EXPECT_FALSE(manager->mAutoSelectServer);
}

TEST_F(ElectionTest, APickOfAnUnlistedPlayerIsNeverToldAndThePickerPicksAgainWithin16Frames) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2");
    Known("3");
    // The list is 2, 3, 1: index 1 is player 3, who is neither the picker nor the first listed.
    int seed = 0;
    for (; seed < 1000; ++seed) {
        cb::Random::InitState(static_cast<std::uint32_t>(seed));
        if (cb::Random::Range(0, 3) == 1) break;
    }
    cb::Random::InitState(static_cast<std::uint32_t>(seed));
    Step();
    ASSERT_EQ(Picks().size(), 1u);
    ASSERT_EQ(Picks()[0].second, "3");

    // Nobody claims the host role: within 16 frames the picker re-arms and picks again, until a pick
    // reaches itself or player 2 (the first listed).
    std::size_t picks = 1;
    for (int frame = 0; frame < 2000; ++frame) {
        Known("2");
        Known("3");
        Step();
        if (Picks().size() > picks) {
            picks = Picks().size();
            if (Picks().back().second != "3") break;
        }
    }
    ASSERT_GT(picks, 1u);
    const std::string last = Picks().back().second;
    ASSERT_NE(last, "3");
    // Let the chosen one act: player 2 then claims the role in its records; the picker adopts it.
    const std::size_t settled = Picks().size();
    for (int frame = 0; frame < 40; ++frame) {
        Known("2", last == "2" ? ZTServerOrClient::Server : ZTServerOrClient::Client);
        Known("3");
        Step();
    }
    EXPECT_EQ(Picks().size(), settled);
    EXPECT_EQ(manager->serverPeerId, last);
}

TEST_F(ElectionTest, ReArmingNeverRunsWhileAHostIsClaimed) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2", ZTServerOrClient::Server);
    Known("3");
    Step();
    EXPECT_FALSE(manager->mAutoSelectServer);
    EXPECT_FALSE(manager->ServerSelectExceptionChk());
    manager->RemovePlayer("3");
    EXPECT_FALSE(manager->mAutoSelectServer) << "losing a player who is not the host changes nothing";
    Known("2", ZTServerOrClient::Client);
    EXPECT_TRUE(manager->ServerSelectExceptionChk()) << "nobody claims the role any more";
    record->mServerOrClient = ZTServerOrClient::Server;
    EXPECT_FALSE(manager->ServerSelectExceptionChk()) << "the host itself never re-arms";
}

TEST_F(ElectionTest, LosingTheHostElectsAtOnceAndTheChosenOneHasTimeToClaimTheRole) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2");
    Known("3", ZTServerOrClient::Server);
    Known("4");
    Step();
    EXPECT_EQ(manager->serverPeerId, "3");
    manager->SetEntranceDoorOpenOrClose("null");

    link.MemberLeft.Raise(3);
    EXPECT_EQ(manager->serverPeerId, "null");
    EXPECT_TRUE(manager->mAutoSelectServer) << "no wait for the next check frame";
    Step();
    ASSERT_EQ(Picks().size(), 1u);
    const std::string chosen = Picks()[0].second;
    EXPECT_EQ(Picks()[0].first, ChosenFirst({"2", "4", "1"}, chosen));
    if (chosen == "1") return;  // this device is the host now; nothing to wait for

    // The chosen member's records still say Client for a moment: no second election meanwhile.
    for (int frame = 0; frame < 60; ++frame) {
        Known("2");
        Known("4");
        Step();
    }
    EXPECT_EQ(Picks().size(), 1u) << "a second pick would make two hosts";
}

TEST_F(ElectionTest, ASilentHostIsDroppedAndTheLowestIdPicksAgainOnceTheArenaIsOpen) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2");
    Known("3", ZTServerOrClient::Server);
    Step();
    EXPECT_EQ(manager->serverPeerId, "3");
    manager->SetEntranceDoorOpenOrClose("null");
    EXPECT_EQ(manager->mEDoorOpenOrClose, 1);

    // Player 3 falls silent; player 2 keeps sending.
    int frames = 0;
    while (frames < 1000 && manager->GetTmpAllPlayerInfoList().size() == 2) {
        Known("2");
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, ZTMultiplayerManager::kRelayTimeOutCount, 2);
    EXPECT_EQ(manager->mMessageList.back(), "Nick3 Disconnected!");

    // Two players left, but the round proper has begun: the lowest id picks within 16 frames.
    for (int frame = 0; frame < 17 && Picks().empty(); ++frame) {
        Known("2");
        Step();
    }
    ASSERT_EQ(Picks().size(), 1u);
    EXPECT_EQ(Picks()[0].first, ChosenFirst({"2", "1"}, Picks()[0].second));
    EXPECT_EQ(manager->mEDoorOpenOrClose, 1) << "the phase never goes back";
}

TEST_F(ElectionTest, AnIdThatIsNoNumberTakesNoPartInFindingTheLowest) {
    link.localNumber = 3;
    CreateManager();
    EnterRound();
    manager->AddPlayer("x1");  // a peer-link name: the relay only ever stamps member numbers
    Known("7");
    Step();
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u) << "the local id is the lowest number";
    EXPECT_EQ(picks[0].first, ChosenFirst({"x1", "7", "3"}, picks[0].second));
}

TEST_F(ElectionTest, NoElectionBeforeTheLocalPlayerIsInTheRound) {
    link.localNumber = 1;
    CreateManager();
    Known("2");
    Known("3");
    Step(5);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::Ready);
}

// A host whose link was lost comes back after the room chose another: it returns as a client
// and follows the host it finds in the records, never serving a second world.
TEST_F(ElectionTest, AHostThatLostItsLinkReturnsAsAClientOfTheNewHost) {
    link.localNumber = 1;
    CreateManager();
    EnterRound();
    Known("2");
    Known("3");
    manager->SetServerPlayer("1");
    ASSERT_EQ(record->mServerOrClient, ZTServerOrClient::Server);

    link.ConnectionLost.Raise("closed by the relay: timed out");
    EXPECT_EQ(record->mServerOrClient, ZTServerOrClient::Client);
    EXPECT_EQ(manager->serverPeerId, "null");
    const std::size_t picks = Picks().size();
    Known("2");
    Known("3", ZTServerOrClient::Server);  // the room's new host
    Step();
    EXPECT_EQ(manager->serverPeerId, "3");
    EXPECT_EQ(record->mServerOrClient, ZTServerOrClient::Client);
    EXPECT_EQ(Picks().size(), picks) << "no election while a host is claimed";
}

}  // namespace
