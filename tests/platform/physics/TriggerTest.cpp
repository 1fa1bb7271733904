// Trigger pairs: enter and exit once each, who needs a body, and what leaving the world does.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;
using Events = std::vector<std::string>;

// Builds small physics worlds, moves or drops objects through trigger volumes, and compares the
// enter and exit strings that each TriggerLog gathered with an exact expected list. The shared
// fixture supplies a floor, a fire trigger and a player, with a log on both sides so that either
// end of a pair can be checked. Tests change the scene, step the world and then read the logs; a
// few read them straight after a change, to show that the exit does not wait for a step. Comparing
// whole lists catches repeated, missing and misordered events alike.
constexpr float kDt = 0.02f;

class TriggerTest : public ::testing::Test {
  protected:
    // Stays the first member: the initialisers below run in declaration order and build their
    // objects in this world.
    World world;
    GameObject* floor = Floor(world);
    // A fire area two units ahead of the player.
    GameObject* fire = Box(world, "Fire", {0, 1, 4}, {4, 2, 2}, 0, true);
    TriggerLog* fireLog = fire->AddComponent<TriggerLog>();
    GameObject* player = Player(world, {0, 1.1f, 0});
    TriggerLog* playerLog = player->AddComponent<TriggerLog>();
    CharacterController* cc = player->GetComponent<CharacterController>();

    // Moves first and steps second, so each step judges the pair at the new position. The distance
    // is perFrame times frames: 0.1 over 30 frames takes the player from z = 0 to z = 3.
    void WalkZ(float perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc->Move({0, 0, perFrame});
            world.Step(kDt);
        }
    }
};

TEST_F(TriggerTest, WalkingThroughFiresEnterOnceAndExitOnceOnBothSides) {
    WalkZ(0.1f, 30);  // to z = 3: the capsule's front is inside the area
    EXPECT_EQ(fireLog->events, Events({"enter:Player"}));
    EXPECT_EQ(playerLog->events, Events({"enter:Fire"}));
    // Now 45 frames in all, z = 4.5, still overlapping the area centred on z = 4.
    WalkZ(0.1f, 15);  // through it
    EXPECT_EQ(fireLog->events, Events({"enter:Player"})) << "no repeat while inside";
    // Stays are a separate counter, which keeps the events list short enough to compare exactly.
    EXPECT_GT(fireLog->stays, 0);
    // 85 frames in all, z = 8.5, well past the area.
    WalkZ(0.1f, 40);  // and out the far side
    EXPECT_EQ(fireLog->events, Events({"enter:Player", "exit:Player"}));
    EXPECT_EQ(playerLog->events, Events({"enter:Fire", "exit:Fire"}));
}

TEST_F(TriggerTest, StandingStillInsideFiresNothingMore) {
    WalkZ(0.1f, 35);
    // The controller is not moved here; 500 steps of 0.02 make ten simulated seconds of plain
    // overlap.
    for (int i = 0; i < 500; ++i) world.Step(kDt);
    EXPECT_EQ(fireLog->events, Events({"enter:Player"}));
}

TEST_F(TriggerTest, APairNeedsABodyOrAController) {
    // Two static colliders overlapping a trigger: nothing fires.
    GameObject* rock = Box(world, "Rock", {0, 1, 4}, {1, 1, 1});
    auto* rockLog = rock->AddComponent<TriggerLog>();
    // The rock shares the fire's centre, so the silence comes from the missing body and not from a
    // missed overlap.
    Frames(world, 5);
    EXPECT_TRUE(fireLog->events.empty());
    EXPECT_TRUE(rockLog->events.empty());
    // A kinematic body makes the rock a mover.
    auto* rb = rock->AddComponent<Rigidbody>();
    // Kinematic keeps the rock from falling, so having a body is the only difference between the
    // two checks.
    rb->isKinematic = true;
    // Nothing moves in between: an overlap that already exists must still produce its enter.
    Frames(world, 2);
    EXPECT_EQ(fireLog->events, Events({"enter:Rock"}));
    EXPECT_EQ(rockLog->events, Events({"enter:Fire"}));
}

TEST_F(TriggerTest, AFallingBodyPassesThroughATrigger) {
    GameObject* water = Box(world, "Water", {10, 3, 0}, {3, 1, 3}, 0, true);
    auto* waterLog = water->AddComponent<TriggerLog>();
    GameObject* crate = Crate(world, {10, 6, 0});
    Frames(world, 200);
    EXPECT_EQ(waterLog->events, Events({"enter:Crate", "exit:Crate"}));
    // Coming to rest near the floor shows that the trigger reported the crate without holding it
    // up.
    EXPECT_NEAR(crate->transform->position().y, 0.25f, 0.02f);
}

TEST_F(TriggerTest, ATriggerOnABodyFollowsIt) {
    // A loose prop: a solid box with a larger trigger around it, falling onto the floor.
    GameObject* prop = Crate(world, {0, 3, 2});
    auto* pickup = prop->AddComponent<SphereCollider>();
    pickup->isTrigger = true;
    // Slightly less than the 2 units between prop and player along z, so the sphere has to meet
    // the side of the capsule.
    pickup->radius = 1.8f;
    Frames(world, 100);
    EXPECT_EQ(playerLog->events, Events({"enter:Crate"})) << "the prop's trigger reached the player";
    EXPECT_EQ(pickup->attachedRigidbody(), prop->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, ATriggerOnAChildOfABodyRidesWithIt) {
    GameObject* prop = Crate(world, {10, 3, 0});
    GameObject* reach = Box(world, "Reach", {0, 0, 0}, {2, 2, 2}, 0, true);
    // Passing false keeps the local position of zero, which centres the trigger on the prop
    // instead of leaving it at the world origin.
    reach->transform->SetParent(prop->transform, false);
    // Set 1.2 off the crate's path, within reach of the trigger but clear of the solid crate.
    GameObject* rock = Box(world, "Rock", {10, 0.5f, 1.2f}, {1, 1, 1});
    auto* rockLog = rock->AddComponent<TriggerLog>();
    Frames(world, 100);
    EXPECT_NEAR(reach->transform->position().y, 0.25f, 0.02f);
    EXPECT_EQ(reach->GetComponent<Collider>()->attachedRigidbody(), prop->GetComponent<Rigidbody>());
    EXPECT_EQ(rockLog->events, Events({"enter:Reach"})) << "a static rock meets the moving trigger";
}

// One way for the player to leave; the name becomes the last part of the test's name.
struct LeaveCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*leave)(GameObject* player, World& world);
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingTheWorldInsideEndsThePairWithOneExit) {
    WalkZ(0.1f, 30);
    // Stops here if the player never got in, since leaving would then prove nothing.
    ASSERT_EQ(fireLog->events, Events({"enter:Player"}));
    GetParam().leave(player, world);
    // Leaves room for an exit that comes with a later step as well as one sent during the call.
    Frames(world, 10);
    EXPECT_EQ(fireLog->events, Events({"enter:Player", "exit:Player"}));
    Frames(world, 10);
    EXPECT_EQ(fireLog->events.size(), 2u) << "nothing after the exit";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"Destroyed", [](GameObject* p, World&) { Object::Destroy(p); }},
        LeaveCase{"Deactivated", [](GameObject* p, World&) { p->SetActive(false); }},
        LeaveCase{"ColliderDisabled",
                  [](GameObject* p, World&) { p->GetComponent<CharacterController>()->SetEnabled(false); }},
        LeaveCase{"ColliderDestroyed",
                  [](GameObject* p, World&) { Object::Destroy(p->GetComponent<CharacterController>()); }},
        LeaveCase{"MovedAway",
                  [](GameObject* p, World&) {
                      // The collider stays enabled here, so the exit has to come from a step that
                      // finds the overlap gone.
                      p->transform->SetPosition({30, 1.1f, 0});
                  }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ADisabledColliderGetsItsOwnExitAndEntersAgainWhenEnabled) {
    WalkZ(0.1f, 30);
    cc->SetEnabled(false);
    EXPECT_EQ(playerLog->events, Events({"enter:Fire", "exit:Fire"})) << "the exit comes at once";
    EXPECT_EQ(fireLog->events, Events({"enter:Player", "exit:Player"}));
    cc->SetEnabled(true);
    Frames(world, 2);
    // Unlike the exit, the new enter is only looked for after stepping.
    EXPECT_EQ(fireLog->events, Events({"enter:Player", "exit:Player", "enter:Player"}));
}

TEST_F(TriggerTest, TheTriggerItselfLeavingEndsThePair) {
    WalkZ(0.1f, 30);
    fire->SetActive(false);
    // Read before any step: the player must hear of the exit although it was the other side that
    // went away.
    EXPECT_EQ(playerLog->events, Events({"enter:Fire", "exit:Fire"}));
    fire->SetActive(true);
    Frames(world, 2);
    EXPECT_EQ(playerLog->events, Events({"enter:Fire", "exit:Fire", "enter:Fire"}));
}

// Game code that destroys or disables things from inside a trigger hook.
class Destroyer : public Behaviour {
  public:
    int enters = 0, exits = 0;
    bool destroyOther = false;
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        if (destroyOther)
            Object::Destroy(other->gameObject);
        else
            other->SetEnabled(false);
    }
    // Counts exits for colliders that the enter hook has just disabled or destroyed.
    void OnTriggerExit(Collider*) override { ++exits; }
};

TEST_F(TriggerTest, HooksMayRemoveTheOtherSide) {
    for (bool destroy : {false, true}) {
        // A new world for each pass keeps props left by the disabling pass out of the destroying
        // pass.
        World fresh;
        Floor(fresh);
        // Wide enough to hold all four crates, at x = -1.5, -0.5, 0.5 and 1.5, so four pairs start
        // together.
        GameObject* area = Box(fresh, "Area", {0, 1, 0}, {10, 2, 10}, 0, true);
        auto* hook = area->AddComponent<Destroyer>();
        hook->destroyOther = destroy;
        // Several props land in the area in the same step.
        for (int i = 0; i < 4; ++i) Crate(fresh, {float(i) - 1.5f, 0.3f, 0});
        Frames(fresh, 5);
        // Removing one crate inside a hook must neither skip nor repeat the events of the others.
        EXPECT_EQ(hook->enters, 4);
        EXPECT_EQ(hook->exits, 4);
    }
}

// Switches the trigger it sits on off from inside its own enter hook.
class SelfDisabler : public TriggerLog {
  public:
    void OnTriggerEnter(Collider* other) override {
        // Logs before disabling, because switching a collider off can deliver the exit at once and
        // the log would then show exit before enter.
        TriggerLog::OnTriggerEnter(other);
        GetComponent<Collider>()->SetEnabled(false);
    }
};

TEST_F(TriggerTest, EveryEnterIsMatchedByOneExitWhenAHookEndsThePair) {
    // Both creation orders, so the hook runs once on the side served first and once on the other.
    for (bool areaFirst : {true, false}) {
        World fresh;
        Floor(fresh);
        GameObject* area = nullptr;
        if (areaFirst) area = Box(fresh, "Area", {0, 1, 0}, {4, 2, 4}, 0, true);
        GameObject* walker = Player(fresh, {0, 1.1f, -3}, "Walker");
        if (!areaFirst) area = Box(fresh, "Area", {0, 1, 0}, {4, 2, 4}, 0, true);
        auto* areaLog = area->AddComponent<SelfDisabler>();
        auto* walkerLog = walker->AddComponent<TriggerLog>();
        // Hides the fixture's cc, so the loop below drives the walker and not the fixture's
        // player.
        auto* cc = walker->GetComponent<CharacterController>();
        // Thirty moves of 0.1 bring the walker from z = -3 to the area's centre.
        for (int i = 0; i < 30; ++i) {
            cc->Move({0, 0, 0.1f});
            fresh.Step(kDt);
        }
        // The cast gives both list entries one type, which the braced list needs.
        for (TriggerLog* log : {static_cast<TriggerLog*>(areaLog), walkerLog}) {
            const auto enters = std::count_if(log->events.begin(), log->events.end(),
                                              [](const std::string& e) { return e.rfind("enter:", 0) == 0; });
            // Whatever is not an enter is an exit, so the two counts must match. One enter and one
            // exit give 2 - 1 = 1; a side that heard nothing gives 0 = 0 and passes too.
            EXPECT_EQ(std::ptrdiff_t(log->events.size()) - enters, enters) << "area first: " << areaFirst;
        }
        EXPECT_EQ(areaLog->events, Events({"enter:Walker", "exit:Walker"}));
    }
}

TEST_F(TriggerTest, IgnoredLayersFireNothing) {
    fire->layer = 12;
    player->layer = 13;
    Physics::IgnoreLayerCollision(12, 13);
    WalkZ(0.1f, 30);
    EXPECT_TRUE(fireLog->events.empty());
    // The player is already inside, so lifting the rule alone must start the pair.
    Physics::IgnoreLayerCollision(12, 13, false);
    Frames(world, 2);
    EXPECT_EQ(fireLog->events, Events({"enter:Player"}));
}

TEST_F(TriggerTest, ARestingBodyStaysInside) {
    GameObject* pool = Box(world, "Pool", {10, 0.5f, 0}, {3, 1, 3}, 0, true);
    auto* poolLog = pool->AddComponent<TriggerLog>();
    GameObject* crate = Crate(world, {10, 1, 0});
    Frames(world, 400);  // long enough for the crate to fall asleep
    // Confirms the crate really sleeps; otherwise the next check would say nothing about sleeping
    // bodies.
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(poolLog->events, Events({"enter:Crate"}));
}

}  // namespace
}  // namespace cb
