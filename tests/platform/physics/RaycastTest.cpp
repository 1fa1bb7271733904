// Ray casts: nearest hit, hit details, layer masks, triggers, inactive colliders, compound bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;

// Checks what a ray reports by placing simple shapes at known distances and comparing the hit with
// values worked out by hand. The fixture gives each test a World of its own, and the static
// Physics calls query it without being handed it. Changes to a transform or to collider fields are
// followed by Physics::SyncTransforms or a world step before the next cast, while enabling and
// activating are expected to work without either. Most boxes have an edge of 1, so their front
// face lies 0.5 before their centre.
class RaycastTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(RaycastTest, OnlyTheNearerOfTwoCollidersIsReported) {
    // Made in both orders, so the answer cannot come from creation order.
    for (bool nearFirst : {true, false}) {
        // The fixture's world is still alive here, yet the casts below must meet the boxes in this
        // newer one.
        World fresh;
        GameObject* nearBox = nullptr;
        if (nearFirst) nearBox = Box(fresh, "Near", {0, 0, 5}, {1, 1, 1});
        Box(fresh, "Far", {0, 0, 10}, {1, 1, 1});
        if (!nearFirst) nearBox = Box(fresh, "Near", {0, 0, 5}, {1, 1, 1});

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
        EXPECT_EQ(hit.gameObject, nearBox);
        EXPECT_EQ(hit.collider, nearBox->GetComponent<Collider>());
        // The near box is centred at z = 5 with half an edge of 0.5, so its front face is at 4.5.
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        ExpectNear(hit.point, {0, 0, 4.5f}, 1e-3f);
        ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
        // A collider without a Rigidbody is static, and the hit then carries a null body.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(RaycastTest, MaxDistanceAndDegenerateRays) {
    Box(world, "Wall", {0, 0, 5}, {1, 1, 1});
    // The face is at 4.5, so the two lengths 4.4 and 4.6 bracket it from both sides.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, 4.6f)) << "direction length does not matter";
    // A zero direction, a zero length and a negative length all count as a miss, not as an error.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
}

TEST_F(RaycastTest, LayerMaskSelectsWhatTheRaySees) {
    // A valve in the wall (15) in front of a chest box (18), as the use button sees them.
    GameObject* valve = Box(world, "Valve", {0, 0, 2}, {1, 1, 0.2f}, 15);
    GameObject* chest = Box(world, "Chest", {0, 0, 4}, {1, 1, 1}, 18);
    struct Case {
        int mask;
        GameObject* expected;
    } cases[] = {
        {Physics::DefaultRaycastLayers, valve},
        {LayerBit(15), valve},
        {LayerBit(18), chest},
        {LayerBit(15) | LayerBit(18), valve},
        {LayerBit(16) | LayerBit(17), nullptr},
        {~LayerBit(15), chest},
    };
    // A case with a null expectation must miss, and its hit is then not read. Leaving out layer 15
    // with ~LayerBit(15) lets the ray pass through the valve to the chest, which shows that the
    // mask filters before the nearest hit is chosen.
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, c.mask);
        EXPECT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (found) {
            EXPECT_EQ(hit.gameObject, c.expected) << "mask " << c.mask;
        }
    }
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    // IgnoreRaycastLayer is a layer index, whereas AllLayers below is a bit mask; the two cannot
    // be swapped.
    Box(world, "Hidden", {0, 0, 2}, {1, 1, 1}, Physics::IgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::AllLayers));
}

TEST_F(RaycastTest, TriggersAreSeenOnlyWhenAsked) {
    // The trigger stands in front of the wall, so the object that is hit tells whether triggers
    // were counted.
    Box(world, "Pool", {0, 0, 2}, {1, 1, 1}, 0, true);
    GameObject* wall = Box(world, "Wall", {0, 0, 4}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, wall);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject->name, "Pool");

    // This changes the default for casts that pass no trigger argument. An explicit Ignore still
    // wins over it, as the last cast shows.
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject->name, "Pool");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject, wall);
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
    // The boxes are made out of distance order, so a list in creation order would fail.
    Box(world, "C", {0, 0, 9}, {1, 1, 1});
    Box(world, "A", {0, 0, 3}, {1, 1, 1});
    Box(world, "T", {0, 0, 5}, {1, 1, 1}, 0, true);
    Box(world, "B", {0, 0, 6}, {1, 1, 1});
    // This box spans x = 2.5 to 3.5 and the ray runs along x = 0, so it must be missing from both
    // lists.
    Box(world, "Beside", {3, 0, 6}, {1, 1, 1});

    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "A");
    EXPECT_EQ(hits[1].gameObject->name, "B");
    EXPECT_EQ(hits[2].gameObject->name, "C");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);

    hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f, Physics::AllLayers,
                               QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 4u);
    // The trigger at z = 5 sorts between A at 3 and B at 6; it is not appended after the solid
    // hits.
    EXPECT_EQ(hits[1].gameObject->name, "T");
    // The nearest face is at 2.5, so a length of 2 gives an empty list.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 2.0f).empty());
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersLeaveAtOnce) {
    GameObject* wall = Box(world, "Wall", {0, 0, 3}, {1, 1, 1});
    auto* box = wall->GetComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));

    // There is no step or sync between this call and the cast, so the change must reach the
    // queries by itself. The same holds for SetActive below.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));

    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    wall->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));

    Object::Destroy(wall);
    // Destroy is given a step before the check, unlike the two switches above.
    world.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotSeeIt) {
    // The first-person camera sits inside the player's own capsule.
    GameObject* player = Player(world, {0, 1, 0});
    GameObject* wall = Box(world, "Wall", {0, 1.5f, 4}, {2, 2, 1});
    RaycastHit hit;
    // The player's capsule reaches from y = 0 to y = 2, so an origin at 1.6 is inside it and the
    // ray must go on to the wall.
    ASSERT_TRUE(Physics::Raycast({0, 1.6f, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, wall);
    // From outside the capsule is hit like any collider.
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, player);
    // The ray starts 5 away from the axis and the capsule radius is 0.5. The tolerance is wider
    // here than for boxes.
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
}

TEST_F(RaycastTest, MovedTransformsAreSeen) {
    GameObject* wall = Box(world, "Wall", {0, 0, 3}, {1, 1, 1});
    wall->transform->SetPosition({10, 0, 3});
    // Queries see a moved transform after a sync, and a world step brings them up to date as well,
    // as the second move shows.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    wall->transform->SetPosition({0, 0, 6});
    world.Step(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // Rotation and scale are part of the pose.
    wall->transform->SetLocalScale({1, 1, 4});
    wall->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({-5, 0, 6}, {1, 0, 0}, hit, 10.0f));
    // A z scale of 4 gives a half length of 2, and the quarter turn about y lays it along x. The
    // ray from x = -5 therefore meets the box at -2; without the scale or the turn it would be
    // -0.5.
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f) << "the long side now lies along x";
    // Children follow their parent.
    GameObject* parent = GameObject::Create(world, "Parent");
    GameObject* child = Box(world, "Child", {0, 0, 0}, {1, 1, 1});
    child->transform->SetParent(parent->transform, false);
    child->transform->SetLocalPosition({0, 5, 0});
    // The child's own transform is left alone after this, so the hit at {0, 5, -20} proves that a
    // parent's move reaches the colliders below it.
    parent->transform->SetPosition({0, 0, -20});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 5, -30}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject, child);
}

TEST_F(RaycastTest, ChangedColliderFieldsAreSeen) {
    GameObject* wall = Box(world, "Wall", {0, 0, 3}, {1, 1, 1});
    auto* box = wall->GetComponent<BoxCollider>();
    // Both fields are needed for the expected 3.0: the centre moves to z = 4 and the half depth
    // becomes 1. The new centre alone would give 3.5, the new size alone 2.0.
    box->center = {0, 0, 1};
    box->size = {1, 1, 2};
    world.Step(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    box->isTrigger = true;
    world.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    wall->layer = 18;
    box->isTrigger = false;
    world.Step(0.02f);
    // Testing the old layer as well shows that the collider has left it, not merely joined layer
    // 18.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, LayerBit(0)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, LayerBit(18)));
}

TEST_F(RaycastTest, HitsOnARigidBodyNameTheColliderThatWasMet) {
    GameObject* body = GameObject::Create(world, "Body");
    body->transform->SetPosition({0, 0, 5});
    auto* left = body->AddComponent<BoxCollider>();
    // The offsets put one shape on either side of the body's origin, so the x of a ray decides
    // which collider it can meet.
    left->center = {-2, 0, 0};
    auto* right = body->AddComponent<SphereCollider>();
    right->center = {2, 0, 0};
    auto* rb = body->AddComponent<Rigidbody>();
    rb->useGravity = false;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider, left);
    // Both shapes belong to one body, so the two hits share the rigidbody but differ in collider.
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider, right);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)) << "between the two children";
    EXPECT_EQ(left->attachedRigidbody(), rb);
}

TEST_F(RaycastTest, EachShapeIsMetWhereItsSurfaceIs) {
    GameObject* ball = GameObject::Create(world, "Ball");
    ball->transform->SetPosition({0, 0, 10});
    ball->AddComponent<SphereCollider>()->radius = 2;
    GameObject* pole = GameObject::Create(world, "Pole");
    pole->transform->SetPosition({10, 0, 0});
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->radius = 1;
    capsule->height = 6;  // caps centred at y = -2 and 2
    GameObject* crate = Box(world, "Crate", {-10, 0, 0}, {2, 2, 2});
    crate->transform->SetRotation(Quaternion::Euler(0, 45, 0));
    // A square with half side 1 turned by 45 degrees has its corners this far from the centre,
    // about 1.414, along x and z.
    const float diagonal = std::sqrt(2.0f);
    struct Case {
        Vector3 origin, direction;
        const char* name;
        float distance;
        Vector3 normal;  // zero where the ray meets an edge and either face would do
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Ball", 8.0f, {0, 0, -1}},
        {{0, 2, 0}, {0, 0, 1}, "Ball", 10.0f, {0, 1, 0}},    // grazing the top
        {{10, 0, -5}, {0, 0, 1}, "Pole", 4.0f, {0, 0, -1}},  // the side
        {{10, 10, 0}, {0, -1, 0}, "Pole", 7.0f, {0, 1, 0}},  // the top cap
        {{10, 2.5f, -5}, {0, 0, 1}, "Pole", 5.0f - std::sqrt(0.75f), Vector3(0, 0.5f, -std::sqrt(0.75f))},
        {{-10, 0, -5}, {0, 0, 1}, "Crate", 5.0f - diagonal, Vector3::zero()},  // on an edge
        {{-15, 0, 0.3f}, {1, 0, 0}, "Crate", 5.0f - diagonal + 0.3f, Vector3(-1, 0, 1).normalized()},
    };
    // For the slanted cap hit, y = 2.5 is 0.5 above the cap centre at 2. With radius 1 the surface
    // is sqrt(1 - 0.25), about 0.866, before the axis, which gives a distance of 4.134. For the
    // last crate case, the face obeys |x| + |z| = 1.414 around the centre, so at z = 0.3 it lies
    // 1.114 out and the distance is 3.886.
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 20.0f)) << c.name;
        EXPECT_EQ(hit.gameObject->name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
        // A zero normal in the table marks an edge hit, where the reported normal is not compared.
        if (!(c.normal == Vector3::zero())) ExpectNear(hit.normal, c.normal, 2e-3f);
    }
}

TEST_F(RaycastTest, NonFiniteValuesDoNotReachTheWorld) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* wall = Box(world, "Wall", {0, 0, 3}, {1, 1, 1});
    GameObject* broken = Box(world, "Broken", {5, 0, 3}, {1, 1, 1});
    broken->transform->SetPosition({nan, 0, 3});
    GameObject* crate = Crate(world, {-5, 2, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({0, std::numeric_limits<float>::infinity(), 0});
    GameObject* player = Player(world, {10, 1.1f, 0});
    EXPECT_EQ(player->GetComponent<CharacterController>()->Move({nan, 0, 0}), CollisionNone);
    // Ten steps give a bad value time to spread through the simulation before the other objects
    // are checked.
    Frames(world, 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, wall);
    // One NaN component is enough to make the cast a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {nan, 0, 1}, 10.0f));
    EXPECT_TRUE(std::isfinite(crate->transform->position().x));
    EXPECT_TRUE(std::isfinite(player->transform->position().x));
    // Moved to a non-finite place, a collider stays at its last finite one.
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 10.0f));
    // Made at a non-finite place, it is left out until its place is finite.
    GameObject* late = GameObject::Create(world, "Late");
    late->transform->SetPosition({nan, 0, 0});
    late->AddComponent<BoxCollider>();
    // The collider was added while x was NaN, so correcting the transform is not enough by itself;
    // the sync below brings it in.
    late->transform->SetPosition({-5, 0, 3});
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {0, 0, 1}, 10.0f)) << "not seen before the next sync";
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {0, 0, 1}, 10.0f));
}

TEST_F(RaycastTest, ColliderRaycastAndBounds) {
    GameObject* a = Box(world, "A", {0, 0, 5}, {2, 4, 2});
    Box(world, "B", {0, 0, 2}, {1, 1, 1});
    RaycastHit hit;
    // Box B stands nearer on the same ray, so a cast through the whole world would report it
    // instead of A.
    ASSERT_TRUE(a->GetComponent<Collider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10.0f));
    EXPECT_EQ(hit.gameObject, a) << "only this collider is tested";
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    const Bounds b = a->GetComponent<Collider>()->bounds();
    ExpectNear(b.center, {0, 0, 5}, 1e-3f);
    // Extents are half the size {2, 4, 2}. The looser tolerance leaves room for bounds slightly
    // larger than the shape.
    ExpectNear(b.extents, {1, 2, 1}, 0.05f);
}

}  // namespace
}  // namespace cb
