// The ladder latch and climbing: which ladders latch, what lets go, and the climb itself.
#include "ControlsFixture.h"
#include "platform/physics/Collider.h"

namespace {

using S = playerActionState;

// A ladder as the latch sees it: its way up and whether it stands in a wall.
class TestLadder : public cb::Behaviour, public ZTClimbable {
  public:
    cb::Vector3 up{0.0f, 1.0f, 0.0f};
    bool inWall = true;
    cb::Vector3 ClimbDirection() const override { return up; }
    bool IsInWall() const override { return inWall; }
};

class ZTLadderPlayerTest : public ControlsFixture {
  protected:
    // A ladder trigger 2..3 units ahead of the player, tall enough to climb.
    TestLadder* Ladder(const std::string& name, bool inWall = true, const std::string& tag = "Ladder") {
        cb::GameObject* o = Box(name, {0.0f, 3.0f, 2.5f}, {2.0f, 6.0f, 1.0f}, true);
        o->tag = tag;
        auto* ladder = o->AddComponent<TestLadder>();
        ladder->inWall = inWall;
        return ladder;
    }
    // Walks forward until the latch holds (or a second has passed), then lets go of the stick. The
    // climb is slowed so that a frame on the ladder cannot carry the player out of its trigger.
    void WalkIn() {
        controls->climbSpeed = 0.02f;
        Settle();
        Stick(0.0f, 1.0f);
        for (int i = 0; i < 50 && !latch->latchedToLadder; ++i) Step();
        Stick(0.0f, 0.0f);
    }
};

TEST_F(ZTLadderPlayerTest, OnlyATaggedLadderInAWallLatches) {
    struct Case {
        bool inWall;
        const char* tag;
        bool latches;
    } const cases[] = {
        {true, "Ladder", true},
        {false, "Ladder", false},
        {true, "Untagged", false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inWall << " " << c.tag);
        x += 10.0f;
        Stick(0.0f, 0.0f);
        player->transform->SetPosition({x, 1.1f, 0.0f});
        const std::string name = "Ladder" + std::to_string(static_cast<int>(x));
        Ladder(name, c.inWall, c.tag)->transform->SetPosition({x, 3.0f, 2.5f});
        WalkIn();
        EXPECT_EQ(latch->latchedToLadder, c.latches);
        EXPECT_EQ(latch->trigger, c.latches);
        if (c.latches) {
            EXPECT_EQ(latch->ladderName, name);
        }
        Stick(0.0f, 1.0f);
        Step();
        EXPECT_EQ(controls->actionState, c.latches ? S::onladder : S::walk);
        latch->Unlatch();
    }
}

TEST_F(ZTLadderPlayerTest, TheStickClimbsAlongTheLadderByClimbSpeedPerFrameWithoutGravity) {
    TestLadder* ladder = Ladder("WallLadder");
    ladder->up = {0.0f, 2.0f, 0.0f};  // only the direction counts
    WalkIn();
    ASSERT_TRUE(latch->latchedToLadder);
    EXPECT_EQ(latch->currentLadder.get(), ladder);
    EXPECT_EQ(latch->climbDirection.y, 2.0f);

    Stick(0.0f, 0.0f);
    Step();
    const float height = Position().y;
    Step(20);
    // At rest on the ladder: idle and hanging, not falling.
    EXPECT_EQ(controls->actionState, S::idle);
    EXPECT_NEAR(Position().y, height, 1e-3f);

    Stick(0.0f, 1.0f);
    Step(20);
    EXPECT_EQ(controls->actionState, S::onladder);
    EXPECT_NEAR(Position().y - height, 20 * 0.02f, 0.02f);
    EXPECT_NEAR(controls->ladderMovement.y, 0.02f, 1e-5f);

    const float top = Position().y;
    Stick(0.0f, -1.0f);
    Step(10);
    EXPECT_NEAR(Position().y - top, -10 * 0.02f, 0.02f);
}

TEST_F(ZTLadderPlayerTest, HoldingJumpLetsGoAtTheNextPhysicsStep) {
    Ladder("WallLadder");
    WalkIn();
    Stick(0.0f, 1.0f);
    Step(20);
    ASSERT_TRUE(latch->latchedToLadder);
    cb::Input::SetButton("Jump", true);
    Step();
    EXPECT_FALSE(latch->latchedToLadder);
    EXPECT_FALSE(latch->trigger);
    EXPECT_EQ(latch->currentLadder.get(), nullptr);
    cb::Input::SetButton("Jump", false);
    Stick(0.0f, 0.0f);
    const float height = Position().y;
    Step(5);
    EXPECT_LT(Position().y, height);
}

TEST_F(ZTLadderPlayerTest, LeavingAnotherLadderKeepsTheLatch) {
    Ladder("WallLadder");
    TestLadder* other = Ladder("OtherLadder");
    other->transform->SetPosition({10.0f, 3.0f, 10.0f});
    WalkIn();
    ASSERT_TRUE(latch->latchedToLadder);
    latch->OnTriggerExit(other->GetComponent<cb::Collider>());
    EXPECT_TRUE(latch->latchedToLadder);
    latch->OnTriggerExit(cb::GameObject::Find("WallLadder")->GetComponent<cb::Collider>());
    EXPECT_FALSE(latch->latchedToLadder);
}

TEST_F(ZTLadderPlayerTest, ALadderDestroyedWhileLatchedStillGivesItsCopiedDirection) {
    TestLadder* ladder = Ladder("WallLadder");
    WalkIn();
    ASSERT_TRUE(latch->latchedToLadder);
    cb::Object::Destroy(ladder);
    Step();
    EXPECT_EQ(latch->currentLadder.get(), nullptr);
    Stick(0.0f, 1.0f);
    const float height = Position().y;
    Step(10);
    EXPECT_GT(Position().y, height + 0.1f);
}

}  // namespace
