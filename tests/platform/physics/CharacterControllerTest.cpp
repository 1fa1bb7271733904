// The character controller: falling, ground, walls, steps, slopes, ceilings, enabling.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;

// Fifty frames make one second, so a loop of 100 frames covers two seconds of movement.
constexpr float kDt = 0.02f;

class CharacterControllerTest : public ::testing::Test {
  protected:
    World world;
    // Declared after world because its initialiser uses it; the order of the two members must
    // stay.
    GameObject* floor = Floor(world);

    // Moves once per frame as the game's controls do: the walking motion, plus gravity while
    // in the air, scaled by the frame time.
    void Walk(CharacterController* cc, Vector3 perSecond, int frames) {
        // Gravity is added as a speed and does not build up, so a fall goes at a constant rate.
        // Whether it applies depends on isGrounded() from the move before. Once grounded, the
        // motion has no downward part, and the controller has to keep finding the floor without
        // being pushed into it.
        for (int i = 0; i < frames; ++i) {
            Vector3 motion = perSecond;
            if (!cc->isGrounded()) motion += Physics::gravity();
            cc->Move(motion * kDt);
            world.Step(kDt);
        }
    }
};

TEST_F(CharacterControllerTest, FallingOntoAFloorEndsGrounded) {
    GameObject* player = Player(world, {0, 5, 0});
    auto* cc = player->GetComponent<CharacterController>();
    EXPECT_FALSE(cc->isGrounded());
    Walk(cc, {0, 0, 0}, 100);
    EXPECT_TRUE(cc->isGrounded());
    // Capsule of height 2 centred on the object: it rests one unit plus the skin above the floor.
    EXPECT_NEAR(player->transform->position().y, 1.0f + cc->skinWidth, 0.02f);
    // Standing still stays grounded and does not sink.
    Walk(cc, {0, 0, 0}, 20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform->position().y, 1.0f + cc->skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, CentreAndScaleShapeTheCapsule) {
    struct Case {
        Vector3 center;
        Vector3 scale;
        // Half the scaled height, plus the skin of 0.08, minus the scaled centre height. Last row:
        // height 2 times 2 gives a half of 2, and the centre is 0.5 times 2, so 2 + 0.08 - 1 =
        // 1.08. Third row: 0.5 + 0.08 - 0 = 0.58.
        float restingY;  // of the object
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 1.08f},
        {{0, 1, 0}, {1, 1, 1}, 0.08f},     // feet at the object's origin, as player templates do
        {{0, 0, 0}, {1, 0.5f, 1}, 0.58f},  // height 1: a sphere of radius 0.5
        {{0, 0.5f, 0}, {2, 2, 2}, 1.08f},  // radius 1, height 4, centre 1 above the origin
    };
    for (const Case& c : cases) {
        World fresh;
        Floor(fresh);
        GameObject* player = Player(fresh, {0, 6, 0});
        player->transform->SetLocalScale(c.scale);
        // A turn about the vertical axis must make no difference to the resting height.
        player->transform->SetRotation(Quaternion::Euler(0, 70, 0));
        auto* cc = player->GetComponent<CharacterController>();
        cc->center = c.center;
        // Gravity is applied in every frame here, even on the ground, so the capsule is pressed
        // into the floor over and over and still must not sink.
        for (int i = 0; i < 200; ++i) {
            cc->Move(Physics::gravity() * kDt);
            fresh.Step(kDt);
        }
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_NEAR(player->transform->position().y, c.restingY, 0.03f) << c.center.y << " " << c.scale.y;
    }
}

TEST_F(CharacterControllerTest, ReportsVelocityOfTheLastMove) {
    // Starts at the resting height, so the sideways move is not mixed with a fall.
    GameObject* player = Player(world, {0, 1.08f, 0});
    auto* cc = player->GetComponent<CharacterController>();
    world.Step(kDt);  // Move reads the frame time of the frame it runs in
    const int flags = cc->Move({0.06f, 0, 0});
    EXPECT_EQ(flags, cc->collisionFlags());
    // 0.06 units in a frame of 0.02 seconds is a velocity of 3 units per second.
    EXPECT_NEAR(cc->velocity().x, 0.06f / kDt, 0.05f);
    EXPECT_NEAR(player->transform->position().x, 0.06f, 1e-3f);
}

TEST_F(CharacterControllerTest, AWallStopsTheCapsuleAndItSlidesAlong) {
    Box(world, "Wall", {0, 1.5f, 3}, {20, 3, 1});  // face at z = 2.5
    struct Case {
        Vector3 velocity;
        // A lower bound when walking towards +x, an upper bound when walking towards -x, and not
        // read for the head-on row. Unhindered, 100 frames at 3 per second would cover 6 units, so
        // a bound of 2 leaves room for what the wall takes away.
        float expectXAtLeast;  // sliding keeps the motion along the wall
    } cases[] = {{{0, 0, 4}, -0.01f}, {{3, 0, 3}, 2.0f}, {{-1, 0, 6}, -1.2f}};
    for (const Case& c : cases) {
        GameObject* player = Player(world, {0, 1.1f, 0}, "Walker");
        auto* cc = player->GetComponent<CharacterController>();
        // Follows the furthest point over all frames, because a capsule that entered the wall and
        // was pushed out again would look fine at the end.
        float maxZ = -100.0f;
        for (int i = 0; i < 100; ++i) {
            Walk(cc, c.velocity, 1);
            maxZ = std::max(maxZ, player->transform->position().z);
        }
        const Vector3 p = player->transform->position();
        EXPECT_LE(maxZ, 2.5f - cc->radius + 1e-3f) << "never inside the wall";
        // The gap left to the wall may be the skin width plus 0.05 at most, so stopping well short
        // of it fails too.
        EXPECT_GT(p.z, 2.5f - cc->radius - cc->skinWidth - 0.05f) << "pressed against it";
        EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
        if (c.velocity.x > 0) {
            EXPECT_GT(p.x, c.expectXAtLeast);
        }
        if (c.velocity.x < 0) {
            EXPECT_LT(p.x, c.expectXAtLeast);
        }
        EXPECT_NEAR(p.y, 1.0f + cc->skinWidth, 0.03f) << "sliding never lifts it up the wall";
        // All cases share one world and one starting place, so the last walker has to be gone at
        // once or it would stand in the next one's way.
        Object::DestroyImmediate(player);
    }
}

TEST_F(CharacterControllerTest, AFastMoveDoesNotTunnelThroughAThinWall) {
    Box(world, "Thin", {0, 1.5f, 3}, {20, 3, 0.05f});
    GameObject* player = Player(world, {0, 1.1f, 0});
    auto* cc = player->GetComponent<CharacterController>();
    // One move of 50 units against a wall 0.05 thick: looking only at the end position would find
    // nothing there, so the path itself has to be tested.
    cc->Move({0, 0, 50});
    EXPECT_LT(player->transform->position().z, 3.0f - cc->radius);
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
}

TEST_F(CharacterControllerTest, StepsUpToTheStepOffsetAreClimbed) {
    struct Case {
        float stepHeight;
        bool climbed;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {0.8f, false}};
    for (const Case& c : cases) {
        World fresh;
        Floor(fresh);
        // Centred at half its height, so the box stands on the floor with its top at exactly
        // stepHeight.
        Box(fresh, "Step", {0, c.stepHeight / 2, 7}, {6, c.stepHeight, 10});  // from z = 2 to 12
        GameObject* player = Player(fresh, {0, 1.1f, 0});
        auto* cc = player->GetComponent<CharacterController>();
        // The table relies on this value: 0.25 lies below it and 0.45 above. If the default
        // changed, the rows would no longer test the limit.
        ASSERT_NEAR(cc->stepOffset, 0.3f, 1e-6f);
        // The loop is written out because Walk steps the fixture's world, not this fresh one. 150
        // frames at 3 per second cover 9 units, which ends on top of the step, before its far edge
        // at z = 12.
        for (int i = 0; i < 150; ++i) {
            Vector3 motion{0, 0, 3};
            if (!cc->isGrounded()) motion += Physics::gravity();
            cc->Move(motion * kDt);
            fresh.Step(kDt);
        }
        const Vector3 p = player->transform->position();
        if (c.climbed) {
            EXPECT_GT(p.z, 3.0f) << "step " << c.stepHeight;
            EXPECT_NEAR(p.y, c.stepHeight + 1.0f + cc->skinWidth, 0.05f) << "step " << c.stepHeight;
            EXPECT_TRUE(cc->isGrounded()) << "step " << c.stepHeight;
        } else {
            // A step that is too high acts as a wall: the capsule's centre stays at least a radius
            // in front of its face at z = 2.
            EXPECT_LT(p.z, 2.0f - cc->radius + 1e-3f) << "step " << c.stepHeight;
            EXPECT_NEAR(p.y, 1.0f + cc->skinWidth, 0.05f) << "step " << c.stepHeight;
        }
    }
}

TEST_F(CharacterControllerTest, SlopesBeyondTheLimitAreWalls) {
    struct Case {
        float degrees;
        bool climbed;
    } cases[] = {{20.0f, true}, {35.0f, true}, {60.0f, false}};
    for (const Case& c : cases) {
        World fresh;
        Floor(fresh);
        // A long ramp rising along +z from z = 2.
        GameObject* ramp = Box(fresh, "Ramp", {0, 0, 0}, {6, 0.2f, 20});
        const float rad = c.degrees * Mathf::Deg2Rad;
        // A negative turn about x raises the far end, the one towards +z.
        ramp->transform->SetRotation(Quaternion::Euler(-c.degrees, 0, 0));
        // The 10 is half the ramp's length and 0.1 half its thickness. Moving the centre that far
        // along the slope puts the low end at z = 2, just below floor level, so there is no lip to
        // climb first.
        ramp->transform->SetPosition({0, 10 * std::sin(rad) - 0.1f, 2 + 10 * std::cos(rad)});
        GameObject* player = Player(fresh, {0, 1.1f, 0});
        auto* cc = player->GetComponent<CharacterController>();
        for (int i = 0; i < 150; ++i) {
            Vector3 motion{0, 0, 3};
            if (!cc->isGrounded()) motion += Physics::gravity();
            cc->Move(motion * kDt);
            fresh.Step(kDt);
        }
        // On the flat the centre rests near 1.08. Above 2 it must have climbed; the limit of 1.4
        // allows for a slight rise at the foot of a ramp that is too steep.
        const float y = player->transform->position().y;
        if (c.climbed)
            EXPECT_GT(y, 2.0f) << c.degrees << " degrees";
        else
            EXPECT_LT(y, 1.4f) << c.degrees << " degrees";
    }
}

TEST_F(CharacterControllerTest, ACeilingStopsAJump) {
    Box(world, "Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
    GameObject* player = Player(world, {0, 1.08f, 0});
    auto* cc = player->GetComponent<CharacterController>();
    // Free of obstacles the centre would end at 3.08. With its head one unit higher and the
    // ceiling at 3, it can reach 2 at most, and the lower bound of 1.8 shows that it did rise up
    // to the ceiling.
    const int flags = cc->Move({0, 2, 0});
    EXPECT_TRUE(flags & CollisionAbove);
    EXPECT_LE(player->transform->position().y, 2.0f + 1e-3f);
    EXPECT_GT(player->transform->position().y, 1.8f);
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorBlocks) {
    GameObject* a = Player(world, {0, 1.1f, 0}, "A");
    GameObject* b = Player(world, {0, 1.1f, 3}, "B");
    auto* ca = a->GetComponent<CharacterController>();
    auto* cb = b->GetComponent<CharacterController>();

    // Enabled, B blocks A.
    for (int i = 0; i < 50; ++i) ca->Move({0, 0, 0.1f});
    // Two capsules of radius 0.5 touch when their centres are one unit apart, so A stops near z =
    // 2 with B at 3. Unblocked, 50 moves of 0.1 would have taken it to 5.
    EXPECT_LT(a->transform->position().z, 2.0f + 1e-3f);

    cb->SetEnabled(false);
    // A disabled controller reports no contact and leaves the object where it is, rather than
    // moving it without collisions.
    EXPECT_EQ(cb->Move({5, 0, 0}), CollisionNone);
    EXPECT_EQ(b->transform->position().x, 0.0f);
    EXPECT_FALSE(Physics::Raycast({0, 1.1f, 10}, {0, 0, -1}, 6.0f)) << "rays pass through it";
    for (int i = 0; i < 50; ++i) ca->Move({0, 0, 0.1f});
    // A goes on from about z = 2, so 5 more units carry it well beyond B's place at z = 3.
    EXPECT_GT(a->transform->position().z, 5.0f) << "A walks through where B stands";

    cb->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 1.1f, 10}, {0, 0, -1}, 10.0f));
}

TEST_F(CharacterControllerTest, BlockedByABodyDroppedOntoIt) {
    GameObject* player = Player(world, {0, 1.08f, 0});
    auto* cc = player->GetComponent<CharacterController>();
    // A crate spawned overlapping the capsule pushes it out instead of trapping it.
    Box(world, "Block", {0.6f, 1.0f, 0}, {0.5f, 3, 3});
    // The block's near face is at 0.6 - 0.25 = 0.35, while the capsule reaches to 0.5, an overlap
    // of 0.15. The move alone gives only -0.01, so getting the centre to about -0.15 depends on
    // the push out of the block.
    cc->Move({-0.01f, 0, 0});
    EXPECT_LT(player->transform->position().x, 0.35f - cc->radius + 0.02f);
}

TEST_F(CharacterControllerTest, IgnoresItsOwnObjectsAndTriggers) {
    GameObject* player = Player(world, {0, 1.08f, 0});
    // A body collider on a child of the player and a trigger in the way.
    GameObject* body = Box(world, "Capsule", {0, 0, 0}, {1, 2, 1});
    // With false the child keeps its local position, here zero, so the box sits right around the
    // player's own capsule and would block every move if it counted.
    body->transform->SetParent(player->transform, false);
    Box(world, "Water", {0, 1, 3}, {4, 2, 1}, 0, true);
    auto* cc = player->GetComponent<CharacterController>();
    for (int i = 0; i < 40; ++i) cc->Move({0, 0, 0.15f});
    // 40 moves of 0.15 make exactly 6 units, so even a slight slowdown by the child or the trigger
    // would show.
    EXPECT_NEAR(player->transform->position().z, 6.0f, 1e-2f);
}

TEST_F(CharacterControllerTest, LayerMatrixLetsItPassIgnoredLayers) {
    // The final 9 is the layer, and the wall spans z from 2.5 to 3.5, across the whole path.
    Box(world, "Glass", {0, 1.5f, 3}, {20, 3, 1}, 9);
    GameObject* player = Player(world, {0, 1.08f, 0});
    player->layer = 8;
    auto* cc = player->GetComponent<CharacterController>();
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and asked as (9, 8): the order of the two layers must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    for (int i = 0; i < 40; ++i) cc->Move({0, 0, 0.15f});
    // The full distance is 6 units, so passing 5 means the player went through the wall and out
    // the other side.
    EXPECT_GT(player->transform->position().z, 5.0f);
}

}  // namespace
}  // namespace cb
