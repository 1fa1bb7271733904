// A floor and a first-person player built in code, stepped with a fixed delta and injected input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "controls/Sliderotate.h"
#include "controls/ZTControlsRound.h"
#include "controls/ZTJoyStickController.h"
#include "controls/ZTLadderPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/Prefs.h"

// Gives each controls test its own world and puts the state shared between tests back to a known
// start. SetUp clears input and the round instance, silences the log, then builds the player with
// a look pivot at eye height and two camera objects under it. Tests set axes or touches first and
// then call Step, since input acts only when a frame runs. Derived fixtures call this SetUp before
// adding components of their own, because they need the player and the look pivot.
class ControlsFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        cb::Input::Reset();
        cb::Prefs::UseMemory();
        cb::Screen::SetSize(1280, 720);
        ZTControlsRound::mInstance = nullptr;
        // The controller reports the missing on-screen stick once per player; the tests steer by axes.
        previousSink_ = cb::Log::SetSink([](cb::LogLevel, std::string_view) {});
        // The box is 1 high and centred at -0.5, so its top is at y = 0.
        floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        player = cb::GameObject::Create(world, "ExampleCharacter");
        player->tag = "Player";
        // The capsule reaches 0.9 below its centre, so it starts 0.2 above the floor and has to
        // drop before it is grounded; Settle waits for that.
        player->transform->SetPosition({0.0f, 1.1f, 0.0f});
        capsule = player->AddComponent<cb::CharacterController>();
        capsule->center = {0.0f, 0.0f, 0.0f};
        capsule->height = 1.8f;
        capsule->radius = 0.4f;
        look = cb::GameObject::Create(world, "LookObject");
        look->tag = "LookObject";
        // Passing false keeps the local pose, so the offset set next is measured from the player's
        // centre.
        look->transform->SetParent(player->transform, false);
        look->transform->SetLocalPosition({0.0f, 0.6f, 0.0f});
        camera = cb::GameObject::Create(world, "Main Camera");
        camera->tag = "MainCamera";
        camera->transform->SetParent(look->transform, false);
        rest = cb::GameObject::Create(world, "OldCamera");
        rest->transform->SetParent(look->transform, false);
        // Added before the controller, so the latch is already on the player when the controller
        // that links to it arrives.
        latch = player->AddComponent<ZTLadderPlayer>();
        controls = player->AddComponent<ZTJoyStickController>();
    }

    void TearDown() override {
        cb::Input::Reset();
        ZTControlsRound::mInstance = nullptr;
        // The sink is global, so the one saved in SetUp goes back for the tests that follow.
        cb::Log::SetSink(previousSink_);
    }

    cb::GameObject* Box(const std::string& name, cb::Vector3 position, cb::Vector3 size,
                        bool trigger = false) {
        cb::GameObject* o = cb::GameObject::Create(world, name);
        o->transform->SetPosition(position);
        auto* box = o->AddComponent<cb::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Adding a half rounds to the nearest frame: 0.3 s gives 15 frames even if the division yields
    // 14.9999.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Lets the player settle on the floor with the stick at rest.
    void Settle() {
        Step(30);
        ASSERT_TRUE(capsule->isGrounded());
    }
    // Axes hold their values over later frames until set again or reset.
    void Stick(float x, float y) {
        cb::Input::SetAxis("Horizontal", x);
        cb::Input::SetAxis("Vertical", y);
    }
    cb::Vector3 Position() const { return player->transform->position(); }
    // Height is left out, so falling or climbing does not count as walking.
    static float Flat(cb::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    cb::World world;
    cb::GameObject* floor = nullptr;
    cb::GameObject* player = nullptr;
    cb::CharacterController* capsule = nullptr;
    cb::GameObject* look = nullptr;
    cb::GameObject* camera = nullptr;
    cb::GameObject* rest = nullptr;
    ZTLadderPlayer* latch = nullptr;
    ZTJoyStickController* controls = nullptr;

  private:
    cb::Log::Sink previousSink_;
};
