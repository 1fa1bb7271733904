// The controller under the round's rules: out of play, dead, and the sprint potion's flag.
#include "ControlsFixture.h"
#include "controls/ZTControlsRoundLink.h"
#include "round/ZTGame.h"
#include "round/ZTInput.h"

namespace {

class ZTControlsRoundLinkTest : public ControlsFixture {
  protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        UseRoundForControls();
        cb::GameObject* rules = cb::GameObject::Create(world, "GameController");
        input = rules->AddComponent<ZTInput>();
        game = rules->AddComponent<ZTGame>();
        Settle();
    }
    ZTInput* input = nullptr;
    ZTGame* game = nullptr;
};

TEST_F(ZTControlsRoundLinkTest, OutOfPlayNothingMovesAndARunningJumpIsCancelled) {
    cb::Prefs::SetInt("OnJump", 1);
    Step();
    ASSERT_TRUE(controls->isJumping);
    for (ZTGameState state : {ZTGameState::GamePause, ZTGameState::GameOver}) {
        game->m_Gamestate = state;
        const cb::Vector3 from = Position();
        Stick(0.0f, 1.0f);
        Step(10);
        EXPECT_FALSE(controls->isJumping);
        EXPECT_EQ(controls->actionState, playerActionState::idle);
        EXPECT_NEAR(Flat(Position() - from), 0.0f, 1e-5f);
        Stick(0.0f, 0.0f);
    }
    game->m_Gamestate = ZTGameState::InGame;
    Stick(0.0f, 1.0f);
    Step(5);
    EXPECT_EQ(controls->actionState, playerActionState::walk);
}

TEST_F(ZTControlsRoundLinkTest, TheSprintPotionsFlagIsTakenOnce) {
    input->m_bRun = true;
    Step();
    EXPECT_FALSE(input->m_bRun);
    EXPECT_EQ(controls->moveSpeed, 5.1f);
    EXPECT_EQ(controls->climbSpeed, 0.15f);
    StepSeconds(10.1f);
    EXPECT_EQ(controls->moveSpeed, 3.0f);
    EXPECT_EQ(controls->climbSpeed, 0.1f);
}

}  // namespace
