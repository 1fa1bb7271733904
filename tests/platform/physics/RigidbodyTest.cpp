// Rigid bodies: throwing, coming to rest, forces, gravity, kinematic bodies, frozen rotation,
// the layer matrix and reproducible steps.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;

// Runs rigid bodies through the world step and compares their motion with simple mechanics or with
// the place where they must come to rest. Most tests drop or push crates above the shared floor,
// whose top is at y = 0, and advance in steps of 0.02 s. Fields, forces and layers are set before
// the steps that should feel them. The last test needs no fixture: it runs one scene twice and
// compares the results.
class RigidbodyTest : public ::testing::Test {
  protected:
    World world;
    // Members are initialised in the order of declaration, so world must stay above this line.
    GameObject* floor = Floor(world);
};

TEST_F(RigidbodyTest, AThrownBoxLandsAndComesToRest) {
    GameObject* box = Crate(world, {0, 1.5f, 0}, 0.5f, 1.0f);
    auto* rb = box->GetComponent<Rigidbody>();
    // A weapon thrown forward and a little up, as the use button does.
    rb->AddForce(Vector3(0, 0.3f, 1).normalized() * 4.0f, ForceMode::Impulse);
    // No step has run yet. The impulse of 4 on mass 1 gives a forward speed of 4 / sqrt(1.09),
    // about 3.83.
    EXPECT_GT(rb->velocity().z, 3.0f) << "an impulse changes the velocity at once";
    Frames(world, 400);
    const Vector3 p = box->transform->position();
    EXPECT_GT(p.z, 0.5f) << "it flew forward";
    EXPECT_NEAR(p.y, 0.25f, 0.02f) << "it lies on the floor";
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    // Lying flat: its up axis is one of the box's axes.
    const Vector3 up = box->transform->up();
    // The box may have tumbled onto any face, so up can point along x, y or z in either direction;
    // the largest component is then close to 1.
    const float flat = std::max({std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)});
    EXPECT_GT(flat, 0.99f);
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedVelocity;  // after one step of 0.02 s, for an input of 10
    } cases[] = {
        {ForceMode::Force, 2.0f, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    // A mass of 2 tells the modes apart: the expected speeds are 0.05, 0.2, 5 and 10. Gravity is
    // off and a new world is used for each case, so nothing else acts on the crate.
    for (const Case& c : cases) {
        World fresh;
        GameObject* box = Crate(fresh, {0, 10, 0}, 0.5f, c.mass);
        auto* rb = box->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, c.mode);
        fresh.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-3f) << int(c.mode);
        // No force is added before this second step, so an accumulator that was not emptied would
        // raise the speed again.
        fresh.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-3f) << "forces last one step only";
    }
}

TEST_F(RigidbodyTest, GravityCanBeChangedOrSwitchedOff) {
    GameObject* falling = Crate(world, {0, 50, 0});
    GameObject* floating = Crate(world, {5, 50, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    Physics::SetGravity({0, -2, 0});
    EXPECT_EQ(Physics::gravity().y, -2.0f);
    Frames(world, 50);  // one second
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -2.0f, 0.02f);
    // Falling for one second at 2 covers 0.5 * 2 * 1 = 1, from 50 down to 49.
    EXPECT_NEAR(falling->transform->position().y, 49.0f, 0.05f);
    EXPECT_EQ(floating->transform->position().y, 50.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushOthers) {
    GameObject* pusher = Box(world, "Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* crate = Crate(world, {0, 0.25f, 0});
    Frames(world, 10);
    EXPECT_EQ(pusher->transform->position().y, 0.5f) << "no gravity on a kinematic body";
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity().x, 0.0f) << "forces are ignored";
    for (int i = 0; i < 100; ++i) {
        // Each step moves the pusher by 0.03, which is 1.5 per second, and the last one puts it at
        // x = 0.97.
        pusher->transform->SetPosition({-2 + 0.03f * float(i), 0.5f, 0});
        world.Step(0.02f);
    }
    EXPECT_GT(crate->transform->position().x, 1.0f - 0.05f) << "pushed ahead";
    // Touching centres are 0.5 + 0.25 = 0.75 apart, so 0.7 allows an overlap of 0.05.
    EXPECT_GE(crate->transform->position().x, pusher->transform->position().x + 0.7f);
}

TEST_F(RigidbodyTest, FrozenRotationStaysPut) {
    GameObject* box = Crate(world, {0, 3, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->freezeRotation = true;
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    box->transform->SetRotation(start);
    // The torque would spin the crate and landing could tip it; both must leave the rotation alone
    // while the push along x still works.
    rb->AddTorque({5, 5, 5}, ForceMode::Impulse);
    rb->AddForce({3, 0, 0}, ForceMode::Impulse);
    Frames(world, 150);
    EXPECT_LT(Quaternion::Angle(box->transform->rotation(), start), 0.01f);
    EXPECT_GT(box->transform->position().x, 0.5f);
}

TEST_F(RigidbodyTest, TeleportingTheTransformMovesTheBody) {
    GameObject* box = Crate(world, {0, 0.25f, 0});
    Frames(world, 5);
    // The new place is above the floor, so the crate must fall again from y = 4 and not return to
    // its old spot.
    box->transform->SetPosition({7, 4, 0});
    Frames(world, 100);
    ExpectNear(box->transform->position(), {7, 0.25f, 0}, 0.02f);
}

TEST_F(RigidbodyTest, IgnoredLayersFallThrough) {
    floor->layer = 4;
    GameObject* ghost = Crate(world, {0, 1, 0});
    ghost->layer = 5;
    // This crate stays on layer 0 and shows that the floor still holds layers outside the ignored
    // pair.
    GameObject* solid = Crate(world, {3, 1, 0});
    Physics::IgnoreLayerCollision(4, 5);
    Frames(world, 100);
    EXPECT_LT(ghost->transform->position().y, -2.0f);
    EXPECT_NEAR(solid->transform->position().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesAStaticCollider) {
    GameObject* box = Crate(world, {0, 2, 0});
    Frames(world, 10);
    // After ten steps the crate has fallen only about 0.2, so it is still high above the floor and
    // any further fall would show.
    const float y = box->transform->position().y;
    Object::Destroy(box->GetComponent<Rigidbody>());
    Frames(world, 50);
    EXPECT_NEAR(box->transform->position().y, y, 0.05f);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// A small scene with throws, stacks and a walking capsule; positions after two seconds.
std::vector<Vector3> RunScene() {
    // Each run has its own World, so nothing is carried over from one run to the next.
    World world;
    Floor(world);
    std::vector<GameObject*> moving;
    for (int i = 0; i < 8; ++i) {
        // Integer division puts three crates in a row: crate 4 starts at x = 0.3, y = 2.9, z =
        // 0.2. The small offsets make the crates collide as they fall.
        GameObject* box = Crate(world, {float(i % 3) * 0.3f, 0.5f + float(i) * 0.6f, float(i / 3) * 0.2f});
        box->GetComponent<Rigidbody>()->AddForce({0.5f * float(i), 0, -0.2f * float(i)}, ForceMode::Impulse);
        moving.push_back(box);
    }
    GameObject* player = Player(world, {-3, 1.1f, 0});
    moving.push_back(player);
    auto* cc = player->GetComponent<CharacterController>();
    for (int frame = 0; frame < 100; ++frame) {
        Vector3 motion{2, 0, 0.5f};
        // Gravity is added here as a downward speed while the player is off the ground, because
        // the motion passed to Move is built by the caller.
        if (!cc->isGrounded()) motion += Physics::gravity();
        cc->Move(motion * 0.02f);
        world.Step(0.02f);
    }
    std::vector<Vector3> out;
    // The positions are copied out while the world still exists; the object pointers must not
    // outlive it.
    for (GameObject* o : moving) out.push_back(o->transform->position());
    return out;
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSamePositions) {
    const std::vector<Vector3> first = RunScene();
    const std::vector<Vector3> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The comparison is exact on purpose, since a tolerance would hide small differences
        // between the runs.
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
}

}  // namespace
}  // namespace cb
