// Doors, valves and ladder slots: the knock, presence, and the staggered rotation refresh.
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "round/ZTDoor.h"
#include "round/ZTGame.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTStaggeredRefresh.h"
#include "round/ZTValve.h"

namespace {

// Half a degree of tolerance is far below the 90 degree turn of a door, so the open and closed
// poses cannot be confused.
bool Near(const cb::Quaternion& a, const cb::Quaternion& b) {
    return cb::Quaternion::Angle(a, b) < 0.5f;
}

// Sets up two doors with the same id and a third with another, so that a test can show both that a
// knock reaches every matching door and that it leaves the others alone.
class DoorValveTest : public RoundFixture {
  protected:
    void SetUp() override {
        cb::RegisterRenderComponents();  // the valve's model is switched by its renderer's type name
        BuildPrison();
        BuildLocalPlayer();
        doorA = MakeDoor("Doors/A", ZTDoorID::DoorID4);
        doorB = MakeDoor("Doors/B", ZTDoorID::DoorID4);
        other = MakeDoor("Doors/C", ZTDoorID::DoorID5);
        game = Make("GameController")->AddComponent<ZTGame>();
        // Starts the doors, so their open rotation is known before a test reads it. Valves are
        // made later by the tests, which therefore step once more.
        Step();
    }

    ZTDoor* MakeDoor(const std::string& path, ZTDoorID id) {
        cb::GameObject* obj = Make(path);
        obj->tag = "Door";
        // The door starts at 30 degrees and not at zero, so the open pose has to be worked out
        // from the placed rotation.
        obj->transform->SetLocalRotation(cb::Quaternion::Euler({0, 30, 0}));
        ZTDoor* door = obj->AddComponent<ZTDoor>();
        door->m_DoorID = id;
        return door;
    }

    // The id and presence are set before the valve's first frame. With `present` false the valve
    // exists but is not shown, as in a slot where none has been placed.
    ZTValve* MakeValve(const std::string& path, ZTDoorID id, bool present = true) {
        cb::GameObject* obj = Make(path);
        obj->AddComponent<cb::MeshRenderer>();
        ZTValve* valve = obj->AddComponent<ZTValve>();
        valve->m_DoorID = id;
        valve->isVisible = present;
        return valve;
    }

    // Steps until the frame that comes next is in `phase` of the refresh cycle.
    void StepToJustBefore(int phase) {
        while ((cb::Time::frameCount() + 1) % ZT_REFRESH_CYCLE != phase) Step();
    }

    ZTDoor* doorA = nullptr;
    ZTDoor* doorB = nullptr;
    ZTDoor* other = nullptr;
    ZTGame* game = nullptr;
};

TEST(ZTStaggeredRefresh, DoorIdsSpreadOverNinePhasesAndTheNullIdNeverRefreshes) {
    struct Case {
        int doorId, phase;
    };
    // The phase is the id divided by 3, rounded down: 14 gives 4, and both 24 and 25 give 8. For
    // 255 it is 85, which a frame number taken modulo the cycle never reaches, so such an object
    // is never refreshed.
    for (Case c : {Case{0, 0}, {2, 0}, {3, 1}, {14, 4}, {24, 8}, {25, 8}, {255, 85}}) {
        SCOPED_TRACE(c.doorId);
        EXPECT_EQ(ZTRefreshPhase(c.doorId), c.phase);
    }
}

TEST_F(DoorValveTest, AKnockOnAnUpValveOpensEveryDoorOfItsIdAtOnce) {
    ZTValve* valve = MakeValve("Dodezez-house1/Valve", ZTDoorID::DoorID4);
    Step();
    const cb::Quaternion closed = doorA->transform->localRotation();
    // Phase 1 (door id 3): knock in a frame just after phase 1 so the valve waits nine frames.
    StepToJustBefore(2);
    // Runs the phase 2 frame, so the valve's own phase 1 has just gone by.
    Step();
    valve->SetDoorValveState();
    EXPECT_EQ(valve->m_Doorvalvestate, ZTDoorValveState::DoorValveDown);
    EXPECT_EQ(doorA->m_Doorstate, ZTDoorState::DoorOpen);
    EXPECT_EQ(doorB->m_Doorstate, ZTDoorState::DoorOpen);
    EXPECT_EQ(other->m_Doorstate, ZTDoorState::DoorClose);
    // No frame has been stepped since the knock, so the door was turned directly and did not wait
    // for its phase.
    EXPECT_TRUE(Near(doorA->transform->localRotation(), doorA->m_OpenRotation));
    EXPECT_NEAR(cb::Quaternion::Angle(closed, doorA->m_OpenRotation), 90.0f, 0.1f);
    EXPECT_TRUE(Near(valve->transform->localRotation(), valve->m_UpRotation));
    // Covers phases 3 to 9 and then 0, none of them the valve's. The next Step reaches phase 1 and
    // turns it.
    Step(8);
    EXPECT_TRUE(Near(valve->transform->localRotation(), valve->m_UpRotation));
    Step();
    EXPECT_TRUE(Near(valve->transform->localRotation(), valve->m_DownRotation));

    // The second knock closes them again.
    valve->SetDoorValveState();
    EXPECT_EQ(doorA->m_Doorstate, ZTDoorState::DoorClose);
    // `closed` was read from door A, but it serves for door B as well because both were placed at
    // the same angle.
    EXPECT_TRUE(Near(doorB->transform->localRotation(), closed));
}

// The valve that was knocked decides by its own new position: down opens the door and up closes
// it. The states of the two valves are not combined.
TEST_F(DoorValveTest, TwoValvesOfOneDoorActAsASwitchPair) {
    ZTValve* first = MakeValve("Dodezez-house1/V1", ZTDoorID::DoorID4);
    ZTValve* second = MakeValve("Dodezez-house1/V2", ZTDoorID::DoorID4);
    Step();
    first->SetDoorValveState();   // first down: open
    second->SetDoorValveState();  // second down: open again, already open
    EXPECT_EQ(doorA->m_Doorstate, ZTDoorState::DoorOpen);
    first->SetDoorValveState();  // first up: close, whatever the second shows
    EXPECT_EQ(doorA->m_Doorstate, ZTDoorState::DoorClose);
}

TEST_F(DoorValveTest, AKnockOnAnAbsentValveChangesNothing) {
    ZTValve* valve = MakeValve("ValveStaticBox/Valve", ZTDoorID::DoorID4, false);
    Step();
    valve->SetDoorValveState();
    EXPECT_EQ(valve->m_Doorvalvestate, ZTDoorValveState::DoorValveUp);
    EXPECT_EQ(doorA->m_Doorstate, ZTDoorState::DoorClose);
}

TEST_F(DoorValveTest, ADoorStateWrittenFromOutsideTurnsTheDoorWithinTenFrames) {
    doorA->m_Doorstate = ZTDoorState::DoorOpen;  // as the world state writes it
    bool turned = false;
    // Any run of one full cycle contains each phase once, so the door's turn must come within it,
    // wherever the count stands.
    for (int i = 0; i < ZT_REFRESH_CYCLE && !turned; ++i) {
        Step();
        turned = Near(doorA->transform->localRotation(), doorA->m_OpenRotation);
    }
    EXPECT_TRUE(turned);
}

TEST_F(DoorValveTest, AValveWithoutADoorTogglesButNeverTurns) {
    ZTValve* valve = MakeValve("Dodezez-house1/Loose", ZTDoorID::DoorIDNULL);
    Step();
    valve->SetDoorValveState();
    EXPECT_EQ(valve->m_Doorvalvestate, ZTDoorValveState::DoorValveDown);
    // Three whole cycles without a turn show that the phase is never reached, not just late. The
    // state itself has still toggled.
    Step(3 * ZT_REFRESH_CYCLE);
    EXPECT_TRUE(Near(valve->transform->localRotation(), valve->m_UpRotation));
    EXPECT_EQ(doorA->m_Doorstate, ZTDoorState::DoorClose);
}

TEST_F(DoorValveTest, APlacedValveTurnsItsBaseIntoWallInTheFrameItIsShown) {
    cb::GameObject* base = Make("ValveStaticBox/Base1");
    auto* baseCollider = base->AddComponent<cb::BoxCollider>();
    auto* baseProp = base->AddComponent<ZTProp>();
    baseProp->m_Propstate = ZTPropState::PropInGround;
    ZTValve* valve = MakeValve("ValveStaticBox/Base1/Valve", ZTDoorID::DoorID4, false);
    // Links the valve to its base, whose collider and prop state are to change when the valve
    // appears.
    valve->m_ParentStatic = base;
    Step();
    auto* renderer = valve->GetComponent<cb::MeshRenderer>();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(baseCollider->enabled());

    valve->isVisible = true;  // the valve-enable event on the host, or the world state
    // A single frame is enough: unlike the rotation, presence does not wait for the valve's phase.
    Step();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_FALSE(baseCollider->enabled());
    EXPECT_EQ(baseProp->m_Propstate, ZTPropState::PropInWall);
}

TEST_F(DoorValveTest, APlacedLadderBecomesClimbable) {
    cb::GameObject* slot = Make("LadderStaticBox/Ladder1", {0, 0, 0});
    auto* prop = slot->AddComponent<ZTProp>();
    prop->m_Propstate = ZTPropState::PropNotInUse;
    ZTLadder* ladder = slot->AddComponent<ZTLadder>();
    ladder->ladderBottom = Make("LadderStaticBox/Ladder1/Bottom", {0, 0, 0});
    ladder->ladderTop = Make("LadderStaticBox/Ladder1/Top", {0, 4, 1});
    EXPECT_EQ(ladder->ClimbDirection().y, 0.0f);  // zero before its first frame
    Step();
    EXPECT_EQ(prop->m_Propstate, ZTPropState::PropNotInUse);
    // The direction runs from bottom to top without being normalised: (0, 4, 1) - (0, 0, 0) keeps
    // its length.
    EXPECT_FLOAT_EQ(ladder->ClimbDirection().y, 4.0f);
    EXPECT_FLOAT_EQ(ladder->ClimbDirection().z, 1.0f);
    // Until this point the slot keeps its unused state even though the ladder component is
    // running; being shown is what changes the state.
    ladder->isVisible = true;
    Step();
    EXPECT_EQ(prop->m_Propstate, ZTPropState::PropInWall);
}

}  // namespace
