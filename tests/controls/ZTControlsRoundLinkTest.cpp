// The controller under the round's rules: out of play, dead, and the sprint potion's flag.
#include "ControlsFixture.h"
#include "controls/ZTControlsRoundLink.h"
#include "round/ZTGame.h"
#include "round/ZTInput.h"
#include "round/ZTLadder.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"

namespace {

// Drives the movement controller while a round's rules are in force, and checks which states stop
// it, cut a jump short, start a sprint or let a ladder hold it. The fixture puts the input and
// game components into the world once the controller has been switched to the round's rules. The
// tests then write those components' fields directly and step frames, so that a change shows only
// through what the controller does next.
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
    // Without a jump under way the cancelling below would prove nothing. Only the pause meets it;
    // by the game-over pass the jump is already gone, and that pass checks standing still.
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
    // Walking again with the same stick shows that the round's state held the player, not a
    // controller left stuck.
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
    // Just past the sprint's ten seconds. The climb speed ends at 0.1, not at the 1.0 a new
    // controller starts with.
    StepSeconds(10.1f);
    EXPECT_EQ(controls->moveSpeed, 3.0f);
    EXPECT_EQ(controls->climbSpeed, 0.1f);
}

TEST_F(ZTControlsRoundLinkTest, ADeadPlayerStandsStillAndAJumpCutShortByDeathEndsOnReturn) {
    // Only its life state is wanted here; its own rules would turn a death into the spectator state.
    auto* body = player->AddComponent<ZTPlayer>();
    body->SetEnabled(false);
    Step();
    cb::Prefs::SetInt("OnJump", 1);
    Step(5);
    ASSERT_TRUE(controls->isJumping);
    body->m_Lifestate = ZTLifeState::Died;
    const cb::Vector3 from = Position();
    Stick(0.0f, 1.0f);
    // The arc lasts half a second, so two seconds of being dead outlast it completely.
    StepSeconds(2.0f);
    EXPECT_NEAR(Flat(Position() - from), 0.0f, 1e-5f);
    body->m_Lifestate = ZTLifeState::Live;
    Stick(0.0f, 0.0f);
    Step();
    // The arc's last instant passed while dead; the jump is over all the same, so a new one starts.
    EXPECT_FALSE(controls->isJumping);
    // A touch jump waits for the ground, so the player must have landed before the next press can
    // count.
    Step(60);
    ASSERT_TRUE(capsule->isGrounded());
    cb::Prefs::SetInt("OnJump", 1);
    Step();
    EXPECT_TRUE(controls->isJumping);
}

TEST_F(ZTControlsRoundLinkTest, TheRoundsLadderLatchesOnceItsPropStandsInTheWallAndClimbsItsWayUp) {
    struct Case {
        ZTPropState state;
        bool latches;
    } const cases[] = {
        {ZTPropState::PropInWall, true},
        {ZTPropState::PropInGround, false},
        {ZTPropState::PropNotInUse, false},
    };
    // Ladders of earlier cases stay in the world. Ten units between them keeps these two-unit-wide
    // triggers apart, and x also gives each its own name: Ladder10, Ladder20, Ladder30.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        x += 10.0f;
        cb::GameObject* slot =
            Box("Ladder" + std::to_string(static_cast<int>(x)), {x, 3.0f, 2.5f}, {2.0f, 6.0f, 1.0f}, true);
        slot->tag = "Ladder";
        cb::GameObject* bottom = cb::GameObject::Create(world, "Bottom");
        bottom->transform->SetPosition({x, 0.0f, 3.0f});
        cb::GameObject* top = cb::GameObject::Create(world, "Top");
        top->transform->SetPosition({x, 6.0f, 2.0f});
        slot->AddComponent<ZTProp>()->m_Propstate = c.state;
        auto* ladder = slot->AddComponent<ZTLadder>();
        ladder->ladderBottom = bottom;
        ladder->ladderTop = top;

        // Drops a hold left by the case before; otherwise the walking loop could end at once and
        // report the old latch.
        latch->Unlatch();
        controls->climbSpeed = 0.02f;
        Stick(0.0f, 0.0f);
        player->transform->SetPosition({x, 1.1f, 0.0f});
        Settle();
        Stick(0.0f, 1.0f);
        // Fifty frames are one second, or 3 units at walking speed, while the trigger's near face
        // is 2 units ahead. The cases that must not latch therefore walk right up to it as well.
        for (int i = 0; i < 50 && !latch->latchedToLadder; ++i) Step();
        EXPECT_EQ(latch->latchedToLadder, c.latches);
        if (!c.latches) continue;
        EXPECT_EQ(latch->currentLadder.get(), ladder);
        // Top minus bottom, not normalised: (x, 6, 2) - (x, 0, 3) = (0, 6, -1).
        EXPECT_NEAR(latch->climbDirection.y, 6.0f, 1e-4f);
        EXPECT_NEAR(latch->climbDirection.z, -1.0f, 1e-4f);
        Step();
        // The length is about 6.083, so up.y is 0.986 and the climb 0.0197 a frame. The tolerance
        // still tells that from the 0.02 of a straight ladder.
        const cb::Vector3 up = cb::Vector3{0.0f, 6.0f, -1.0f}.normalized();
        EXPECT_EQ(controls->actionState, playerActionState::onladder);
        EXPECT_NEAR(controls->ladderMovement.y, up.y * 0.02f, 1e-4f);
    }
}

}  // namespace
