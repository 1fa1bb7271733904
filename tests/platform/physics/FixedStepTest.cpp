// The physics step runs once per engine fixed step, with a cap on steps after a long frame.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;

class StepCounter : public Behaviour {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(PhysicsFixedStep, OneSimulationStepPerFixedUpdate) {
    World world;
    ASSERT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-6f);
    GameObject* box = Crate(world, {0, 100, 0});
    auto* counter = box->AddComponent<StepCounter>();
    // Frames of varying length: the accumulator turns 1 s into 50 steps of 0.02 s.
    const float frames[] = {0.05f, 0.01f, 0.033f, 0.007f, 0.1f};
    float total = 0.0f;
    while (total < 0.999f)
        for (float dt : frames) {
            world.Step(dt);
            total += dt;
        }
    const float simulated = float(counter->steps) * 0.02f;
    EXPECT_NEAR(simulated, total, 0.02f + 1e-4f);
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f * simulated, 1e-3f);
}

TEST(PhysicsFixedStep, ALongFrameRunsALimitedNumberOfSteps) {
    World world;
    GameObject* box = Crate(world, {0, 100, 0});
    auto* counter = box->AddComponent<StepCounter>();
    world.Step(10.0f);
    EXPECT_GT(counter->steps, 0);
    EXPECT_LT(counter->steps, 500) << "a stall does not replay ten seconds of steps";
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.02f * float(counter->steps), 1e-3f);
}

TEST(PhysicsFixedStep, PausedTimeStopsTheSimulation) {
    World world;
    GameObject* box = Crate(world, {0, 100, 0});
    Time::SetTimeScale(0.0f);
    Frames(world, 20);
    EXPECT_EQ(box->transform->position().y, 100.0f);
}

}  // namespace
}  // namespace cb
