// Navigation meshes from boxes and from a scene's colliders: paths bend around walls, cut-off tops
// and closed rooms are never walked to, and only static solid colliders count.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using cb::Vector3;

// Builds navigation meshes from axis-aligned boxes and checks the paths, reachability and errors
// that come back. The first tests fill a NavGeometry by hand: Yard lays a floor, adds boxes
// through AddBox and builds with default settings. The scene test instead places colliders in a
// world, checks which of them CollectNavGeometry picks up, and then queries the mesh of a
// NavMeshSurface. In both cases y is up and the floor's top is at 0, so obstacles are centred at
// half their height.
struct Box {
    Vector3 centre, size;
};

// Turns centre and size into eight corners. The bits of i choose the side: bit 0 for x, bit 1 for
// y, bit 2 for z, so corner 5 (binary 101) is at +x, -y, +z. NavGeometry::AddBox receives bare
// points, so this order must stay as it is.
void AddBox(cb::NavGeometry& g, const Box& b) {
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[static_cast<size_t>(i)] = {b.centre.x + b.size.x * ((i & 1) ? 0.5f : -0.5f),
                                     b.centre.y + b.size.y * ((i & 2) ? 0.5f : -0.5f),
                                     b.centre.z + b.size.z * ((i & 4) ? 0.5f : -0.5f)};
    g.AddBox(c.data());
}

// A floor 30 x 30 (top at y = 0) with the given boxes on it.
std::unique_ptr<cb::NavMesh> Yard(std::initializer_list<Box> boxes, std::string* error = nullptr) {
    cb::NavGeometry g;
    // Centred at -0.5 with height 1, which puts the top at y = 0; the floor reaches from -15 to 15
    // in x and z.
    AddBox(g, {{0, -0.5f, 0}, {30, 1, 30}});
    for (const Box& b : boxes) AddBox(g, b);
    return cb::NavMesh::Build(g, {}, error);
}

// True when the segment a→b (seen from above) passes through the box's footprint.
bool CrossesFootprint(Vector3 a, Vector3 b, const Box& box) {
    // Tests 101 evenly spaced points, ends included. A 12-unit segment is checked every 0.12
    // units, so an overlap shorter than that can be missed.
    for (int i = 0; i <= 100; ++i) {
        const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(i) / 100.0f);
        // Strict comparison: a point exactly on the edge counts as outside. Height is ignored.
        if (std::abs(p.x - box.centre.x) < box.size.x * 0.5f &&
            std::abs(p.z - box.centre.z) < box.size.z * 0.5f)
            return true;
    }
    return false;
}

TEST(NavMesh, PathBendsAroundAWallAndKeepsClearOfIt) {
    // Covers x from -8 to 8 and z from -0.5 to 0.5. The straight line between the two points below
    // runs along x = 0, right through it, but there is room to pass at both ends.
    const Box wall{{0, 1.5f, 0}, {16, 3, 1}};
    auto mesh = Yard({wall});
    ASSERT_NE(mesh, nullptr);
    cb::NavPath path;
    ASSERT_TRUE(mesh->FindPath({0, 0, -6}, {0, 0, 6}, path));
    EXPECT_FALSE(path.partial);
    // Start, end and at least one bend.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would go through the wall";
    EXPECT_NEAR(path.corners.front().z, -6.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 6.0f, 0.3f);
    // The mesh keeps an agent radius from the wall, so even a widened wall is never crossed.
    const Box widened{wall.centre, wall.size + Vector3{0.6f, 0, 0.6f}};
    // Starts at 1 because each segment joins a corner to the one before it. The widened box adds
    // 0.3 on each side, so its footprint is 16.6 by 1.6.
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i], widened)) << "segment " << i;
}

TEST(NavMesh, CutOffSurfacesAndClosedRoomsAreNotDestinations) {
    // A crate too high to climb, and a closed room of four walls.
    const Box crate{{-8, 1, -8}, {3, 2, 3}};
    // After the crate come walls at z = 5 and z = 11 spanning x 4 to 12, and walls at x = 4 and x
    // = 12 spanning z 5 to 11. They meet at the corners and leave no gap around (8, 0, 8).
    auto mesh = Yard({crate,
                      {{8, 1.5f, 5}, {8, 3, 0.5f}},
                      {{8, 1.5f, 11}, {8, 3, 0.5f}},
                      {{4, 1.5f, 8}, {0.5f, 3, 6}},
                      {{12, 1.5f, 8}, {0.5f, 3, 6}}});
    ASSERT_NE(mesh, nullptr);
    const Vector3 open{-8, 0, 8};
    EXPECT_TRUE(mesh->IsReachable({0, 0, 0}, open));
    EXPECT_FALSE(mesh->IsReachable({0, 0, 0}, {8, 0, 8})) << "inside the closed room";
    Vector3 onMesh;
    // Starts 0.1 above the crate's top, so the top would be the nearest surface if it were in the
    // mesh. The radius of 3 is large enough to reach the ground beside the crate.
    ASSERT_TRUE(mesh->SamplePosition({-8, 2.1f, -8}, 3.0f, onMesh));
    EXPECT_LT(onMesh.y, 0.5f) << "the crate's top is dropped; the nearest point is on the ground";
    cb::NavPath path;
    // An unreachable target on the floor still gives true, with a path that leads part of the way.
    // A caller that needs to arrive has to look at partial as well.
    ASSERT_TRUE(mesh->FindPath({0, 0, 0}, {8, 0, 8}, path));
    EXPECT_TRUE(path.partial);
    EXPECT_GT(path.corners.size(), 1u);
    // The floor measures 900, and the boxes must take something away from it. The lower bound
    // catches a build that loses much of the open ground.
    EXPECT_LT(mesh->walkableArea(), 30.0f * 30.0f);
    EXPECT_GT(mesh->walkableArea(), 600.0f);
}

TEST(NavMesh, BuildRefusesWhatHasNothingToWalk) {
    std::string error;
    EXPECT_EQ(cb::NavMesh::Build({}, {}, &error), nullptr);
    EXPECT_EQ(error, "no geometry");
    cb::NavGeometry bad;
    bad.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 2 points past the two vertices, so the build must refuse it and not read beyond the
    // list.
    bad.triangles = {0, 1, 2};
    EXPECT_EQ(cb::NavMesh::Build(bad, {}, &error), nullptr);
    EXPECT_EQ(error, "a triangle names a missing vertex");
    // A wall alone: no surface wide enough for the agent.
    cb::NavGeometry wall;
    // The top is 0.3 wide. No wording is fixed for this error, just that there is one.
    AddBox(wall, {{0, 1, 0}, {0.3f, 2, 6}});
    EXPECT_EQ(cb::NavMesh::Build(wall, {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(NavMesh, PointsFarOffTheMeshHaveNoPath) {
    auto mesh = Yard({});
    ASSERT_NE(mesh, nullptr);
    cb::NavPath path;
    // The floor ends at x = 15, so this point is 45 units outside. Unlike a closed room, that is
    // no path at all, whichever end it is.
    EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {60, 0, 0}, path));
    EXPECT_FALSE(mesh->FindPath({60, 0, 0}, {0, 0, 0}, path));
    EXPECT_TRUE(path.corners.empty());
    Vector3 onMesh;
    // The floor is 10 below and the search radius is 1; the next query is 0.5 above the floor and
    // succeeds.
    EXPECT_FALSE(mesh->SamplePosition({0, 10, 0}, 1.0f, onMesh));
    EXPECT_TRUE(mesh->SamplePosition({3, 0.5f, 3}, 1.0f, onMesh));
}

class NavSceneTest : public ::testing::Test {
  protected:
    cb::World world;
    void SetUp() override { cb::RegisterPhysicsComponents(); }

    // The collider keeps its default shape, so the scale alone gives the block its size. A block
    // is static and solid until the caller adds a Rigidbody or sets isTrigger.
    cb::GameObject* Block(const std::string& name, Vector3 at, Vector3 scale) {
        cb::GameObject* go = cb::GameObject::Create(name);
        go->transform->SetPosition(at);
        go->transform->SetLocalScale(scale);
        go->AddComponent<cb::BoxCollider>();
        return go;
    }
};

TEST_F(NavSceneTest, OnlyStaticSolidCollidersOnTheMaskShapeTheMesh) {
    Block("Ground", {0, -0.5f, 0}, {30, 1, 30});
    Block("Wall", {0, 1.5f, 0}, {16, 3, 1});
    // Lies across the route from z = 3 to z = 12 walked below, so the path would bend if triggers
    // counted.
    Block("Ghost", {0, 1.5f, 6}, {16, 3, 1})->GetComponent<cb::BoxCollider>()->isTrigger = true;
    cb::GameObject* crate = Block("Crate", {0, 1.5f, -6}, {16, 3, 1});
    crate->AddComponent<cb::Rigidbody>();  // pushed about: not an obstacle to plan around
    // A character with no other collider; it must add no triangles either.
    cb::GameObject* walker = cb::GameObject::Create("Walker");
    walker->AddComponent<cb::CharacterController>();
    cb::GameObject* menu = Block("MenuButton", {0, 1.5f, 10}, {16, 3, 1});
    menu->layer = 8;

    // A box is 12 triangles, two for each of its six faces. Three boxes remain because the
    // trigger, the crate with a Rigidbody and the walker are left out.
    EXPECT_EQ(cb::CollectNavGeometry(world).triangles.size() / 3, 3u * 12u) << "ground, wall, menu button";
    EXPECT_EQ(cb::CollectNavGeometry(world, ~cb::LayerBit(8)).triangles.size() / 3, 2u * 12u);

    cb::GameObject* holder = cb::GameObject::Create("Navigation");
    auto* surface = holder->AddComponent<cb::NavMeshSurface>();
    // Set after the component was added and still expected to shape the mesh, so the build must
    // not happen inside AddComponent.
    surface->layerMask = ~cb::LayerBit(8);
    EXPECT_EQ(cb::NavMeshSurface::Active(), surface);
    ASSERT_NE(surface->mesh(), nullptr);
    cb::NavPath path;
    ASSERT_TRUE(surface->mesh()->FindPath({0, 0, 3}, {0, 0, 12}, path));
    // Two corners mean a straight line: start and end.
    EXPECT_EQ(path.corners.size(), 2u) << "the trigger and the menu layer do not block";
    ASSERT_TRUE(surface->mesh()->FindPath({0, 0, -3}, {0, 0, 3}, path));
    EXPECT_GE(path.corners.size(), 3u) << "the wall does";
    // Switching off the holder takes its surface out of use, so Active has nothing left to return.
    holder->SetActive(false);
    EXPECT_EQ(cb::NavMeshSurface::Active(), nullptr);
}

}  // namespace
