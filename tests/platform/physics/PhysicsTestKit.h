// Small scene builders and a trigger recorder shared by the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cb::testkit {

// Builds the objects that the physics tests share: a builder creates a GameObject in the given
// World, places it, adds its collider and returns it for further changes. Floor and Crate go
// through Box, so a change here reaches them too, while Player gets a CharacterController instead.
// Frames then drives the world, and TriggerLog and ExpectNear serve the checks that follow.
inline GameObject* Box(World& world, const std::string& name, Vector3 position, Vector3 size, int layer = 0,
                       bool trigger = false) {
    GameObject* o = GameObject::Create(world, name);
    o->layer = layer;
    o->transform->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

// A 40 x 1 x 40 floor whose top is at y = 0.
inline GameObject* Floor(World& world) {
    return Box(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
}

inline GameObject* Player(World& world, Vector3 position, const std::string& name = "Player") {
    GameObject* o = GameObject::Create(world, name);
    o->tag = "Player";
    o->transform->SetPosition(position);
    o->AddComponent<CharacterController>();
    return o;
}

// The size is a full edge length, so a default crate at rest on the floor has its centre at y =
// 0.25.
inline GameObject* Crate(World& world, Vector3 position, float size = 0.5f, float mass = 1.0f) {
    GameObject* o = Box(world, "Crate", position, {size, size, size});
    o->AddComponent<Rigidbody>()->mass = mass;
    return o;
}

// Records the trigger hooks an object receives, as "enter:Name" / "exit:Name".
class TriggerLog : public Behaviour {
  public:
    std::vector<std::string> events;
    int stays = 0;
    void OnTriggerEnter(Collider* other) override { events.push_back("enter:" + other->gameObject->name); }
    void OnTriggerExit(Collider* other) override { events.push_back("exit:" + other->gameObject->name); }
    void OnTriggerStay(Collider*) override { ++stays; }
};

// With the default dt, 50 calls simulate one second.
inline void Frames(World& world, int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) world.Step(dt);
}

// The tolerance holds for each axis alone, so the distance between the points may be somewhat
// larger.
inline void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace cb::testkit
