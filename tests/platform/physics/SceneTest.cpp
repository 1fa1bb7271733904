// Physics components built from a scene file: registered names and fields, layers, triggers.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace cb {
namespace {

using namespace testkit;

// Loads a whole scene from text and checks by behaviour that the physics components and their
// fields arrived. The test registers the component types, loads the scene, finds objects by name
// and then casts rays and runs steps against them. Positions and sizes here are tied to the
// numbers expected below, so the two must change together.
constexpr const char* kScene = R"({
  "scene": "PhysicsScene",
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
    {"name": "PropChestBox1", "layer": 18, "position": [0, 0.5, 5],
     "components": [{"type": "BoxCollider"}]},
    {"name": "AnimaPool", "tag": "AnimaPoolHealthArea", "position": [0, 1, -5],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 2, 3]}}]},
    {"name": "Apple", "position": [5, 2, 0],
     "components": [{"type": "SphereCollider", "fields": {"radius": 0.25}},
                    {"type": "Rigidbody", "fields": {"mass": 0.2}}]},
    {"name": "Ladder", "position": [-5, 1, 0],
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 2, "direction": 1}}]},
    {"name": "ExampleCharacter", "tag": "Player", "position": [0, 1.1, -5],
     "components": [{"type": "CharacterController", "fields": {"stepOffset": 0.4, "radius": 0.4}}]}
  ]
})";

TEST(PhysicsScene, ComponentsComeFromTheSceneFile) {
    // Registration comes before the load, which has to turn type names such as "BoxCollider" into
    // components.
    RegisterPhysicsComponents();
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(kScene, "PhysicsScene", &error)) << error;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, LayerBit(18)));
    EXPECT_EQ(hit.gameObject->name, "PropChestBox1");
    auto* cc = GameObject::Find("ExampleCharacter")->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_FLOAT_EQ(cc->stepOffset, 0.4f);

    GameObject* pool = GameObject::Find("AnimaPool");
    // The log is attached before the first step because the character already starts inside the
    // pool. It stays there, so one enter and no exit is expected.
    auto* log = pool->AddComponent<TriggerLog>();
    Frames(world, 100);
    EXPECT_EQ(log->events, std::vector<std::string>({"enter:ExampleCharacter"}));
    // The apple falls from y = 2 and rests with its centre one radius above the floor.
    EXPECT_NEAR(GameObject::Find("Apple")->transform->position().y, 0.25f, 0.02f);
    ASSERT_TRUE(Physics::Raycast({-5, 1, -3}, {0, 0, 1}, hit, 10.0f));
    // The ray starts 3 before the ladder's axis, and the radius of 0.2 leaves 2.8.
    EXPECT_NEAR(hit.distance, 2.8f, 1e-3f);
}

}  // namespace
}  // namespace cb
