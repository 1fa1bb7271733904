// The debug wire frames: every line lies on its collider, and each kind is named.
#include "platform/physics/PhysicsDebugDraw.h"

#include <gtest/gtest.h>

#include <map>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;

// Collects the segments that Physics::DrawColliders sends through DrawLine, so that the tests can
// check them against the geometry of the colliders. Each test fills a World, draws once into a new
// Recorder and then walks its lines. The list is not cleared between draws, so a second draw into
// the same recorder would add to the counts.
struct Recorder : PhysicsDebugDraw {
    struct Line {
        Vector3 a, b;
        DebugShapeKind kind;
    };
    std::vector<Line> lines;
    void DrawLine(const Vector3& from, const Vector3& to, DebugShapeKind kind) override {
        lines.push_back({from, to, kind});
    }
};

TEST(PhysicsDebugDraw, BoxEdgesLieOnTheBox) {
    World world;
    GameObject* box = Box(world, "Box", {1, 2, 3}, {2, 4, 6});
    box->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    Recorder rec;
    Physics::DrawColliders(rec);
    ASSERT_EQ(rec.lines.size(), 12u);
    for (const auto& line : rec.lines) {
        EXPECT_EQ(line.kind, DebugShapeKind::Static);
        for (Vector3 p : {line.a, line.b}) {
            // Taking the point back into local space undoes the position and the 90 degree turn.
            // Size {2, 4, 6} then gives half extents 1, 2 and 3, and both ends of an edge must be
            // corners at those distances.
            const Vector3 local = box->transform->InverseTransformPoint(p);
            EXPECT_NEAR(std::fabs(local.x), 1.0f, 1e-3f);
            EXPECT_NEAR(std::fabs(local.y), 2.0f, 1e-3f);
            EXPECT_NEAR(std::fabs(local.z), 3.0f, 1e-3f);
        }
    }
}

TEST(PhysicsDebugDraw, KindsAndRoundShapes) {
    World world;
    Box(world, "Area", {0, 0, 0}, {1, 1, 1}, 0, true);
    GameObject* ball = GameObject::Create(world, "Ball");
    ball->transform->SetPosition({5, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 2;
    ball->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* player = Player(world, {-5, 1, 0});
    Recorder rec;
    Physics::DrawColliders(rec);
    std::map<DebugShapeKind, int> count;
    for (const auto& line : rec.lines) {
        // A kind not yet in the map starts at zero, so a shape that was not drawn fails the counts
        // below.
        ++count[line.kind];
        if (line.kind == DebugShapeKind::Dynamic) {
            EXPECT_NEAR(Vector3::Distance(line.a, {5, 0, 0}), 2.0f, 1e-3f);
        }
        if (line.kind == DebugShapeKind::Character) {
            const Vector3 d = line.a - player->transform->position();
            // These are upper bounds because points on the round caps lie nearer to the axis than
            // the radius of 0.5.
            EXPECT_LE(std::fabs(d.y), 1.0f + 1e-3f);
            EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), 0.5f + 1e-3f);
        }
    }
    // Twelve is the number of edges of one box.
    EXPECT_EQ(count[DebugShapeKind::Trigger], 12);
    EXPECT_EQ(count[DebugShapeKind::Dynamic], 72);
    EXPECT_GT(count[DebugShapeKind::Character], 40);
}

}  // namespace
}  // namespace cb
