// The two trigger points of the prison: the portal that takes the local player into the arena, and
// the escape points where a robber wins. Both are driven by real trigger contacts.
#include <string>
#include <vector>

#include "RoundFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "round/ZTEntranceDoor.h"
#include "round/ZTEscape.h"
#include "round/ZTGame.h"
#include "round/ZTPlayer.h"

namespace {

class TriggerPointTest : public RoundFixture {
  protected:
    void SetUp() override {
        BuildPrison();
        BuildLocalPlayer("5");
        controller = player->AddComponent<cb::CharacterController>();
        me = player->AddComponent<ZTPlayer>();
        player->tag = "Player";
        game = Make("GameController")->AddComponent<ZTGame>();
        Step();
    }
    // A 2 m trigger cube 6 m east of the player.
    template <class T>
    cb::GameObject* TriggerWith(const std::string& name) {
        cb::GameObject* zone = Make(name, {6.0f, 1.0f, 0.0f});
        zone->transform->SetLocalScale({2.0f, 2.0f, 2.0f});
        zone->AddComponent<cb::BoxCollider>()->isTrigger = true;
        zone->AddComponent<T>();
        Step();
        return zone;
    }
    // Walks a body east into the trigger cube, a metre a frame.
    void WalkIn(cb::CharacterController* body) {
        for (int i = 0; i < 6; ++i) {
            body->Move({1.0f, 0.0f, 0.0f});
            Step();
        }
    }
    // Another body that is not the local player: an avatar-like capsule with a controller.
    cb::CharacterController* Stranger(const std::string& tag) {
        cb::GameObject* other = Make("Stranger", {0.0f, 1.0f, 0.0f});
        other->tag = tag;
        auto* body = other->AddComponent<cb::CharacterController>();
        Step();
        return body;
    }

    cb::CharacterController* controller = nullptr;
    ZTPlayer* me = nullptr;
    ZTGame* game = nullptr;
};

TEST_F(TriggerPointTest, PortalTellsTheSessionWhenThePlayerWalksIn) {
    session->mEDoorOpenOrClose = 0;
    TriggerWith<ZTEntranceDoor>("Portal");
    WalkIn(Stranger("Untagged"));
    EXPECT_EQ(session->entranceCalls, 0) << "only a collider tagged Player opens the arena";
    EXPECT_EQ(session->mEDoorOpenOrClose, 0);

    WalkIn(controller);
    EXPECT_EQ(session->entranceCalls, 1);
    EXPECT_EQ(session->mEDoorOpenOrClose, 1);
    // Standing in the portal is one enter, not one a frame.
    Step(10);
    EXPECT_EQ(session->entranceCalls, 1);
}

struct EscapeCase {
    const char* name;
    ZTGameState state;
    ZTPlayerType role;
    bool wins;
};

class EscapeTest : public TriggerPointTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, OnlyARobberWinsAndOnlyWhileTheRoundIsOn) {
    const EscapeCase& c = GetParam();
    session->AddOther("7");  // someone else is alive: no last-survivor win
    session->mEDoorOpenOrClose = 1;
    record->mConnnectStatus = ZTConnectStatus::InGame;
    TriggerWith<ZTEscape>("EscapePoint");
    game->m_Gamestate = c.state;
    me->m_Playertype = c.role;
    WalkIn(controller);
    EXPECT_EQ(record->mWinOrLose, c.wins ? 0 : 255);
    EXPECT_EQ(record->mConnnectStatus, c.wins ? ZTConnectStatus::EndGame : ZTConnectStatus::InGame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeTest,
    ::testing::Values(EscapeCase{"RobberInGame", ZTGameState::InGame, ZTPlayerType::PlayerRobber, true},
                      EscapeCase{"Paused", ZTGameState::GamePause, ZTPlayerType::PlayerRobber, false},
                      EscapeCase{"Over", ZTGameState::GameOver, ZTPlayerType::PlayerRobber, false},
                      EscapeCase{"Cop", ZTGameState::InGame, ZTPlayerType::PlayerCop, false}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerPointTest, EscapeIgnoresBodiesWithoutTheLocalPlayer) {
    session->AddOther("7");
    session->mEDoorOpenOrClose = 1;
    record->mConnnectStatus = ZTConnectStatus::InGame;
    TriggerWith<ZTEscape>("EscapePoint");
    // Even a body tagged like the player is not the player: the rule looks for its component.
    WalkIn(Stranger("Player"));
    EXPECT_EQ(record->mWinOrLose, 255);
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::InGame);
}

}  // namespace
