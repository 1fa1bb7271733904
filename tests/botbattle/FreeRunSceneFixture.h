// FreeRunSceneTest: the fixture of the suites that load a generated free-run arena and step it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "botbattle/BotBattleRegistration.h"
#include "controls/ControlsRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"

namespace {

// The unnamed namespace gives each including source file its own copy. A file that includes this
// header cannot define another kDt in its own unnamed namespace.
constexpr float kDt = 0.02f;

class FreeRunSceneTest : public ::testing::Test {
  protected:
    cb::World world;

    // Preferences are switched to memory and the input cleared before any scene loads, so no test
    // starts from another's saved values or touches.
    void SetUp() override {
        cb::RegisterPhysicsComponents();
        cb::RegisterRenderComponents();
        cb::RegisterUiTypes();
        cb::RegisterAudioTypes();
        cb::RegisterAnimTypes();
        RegisterControlsComponents();
        RegisterBotBattleComponents();
        cb::Prefs::UseMemory();
        cb::Random::InitState(3);
        cb::Screen::SetSize(1280, 720);
        cb::Input::Reset();
    }
    // The preferences close last, because a battle can still store its kills while the world is
    // being cleared.
    void TearDown() override {
        cb::Input::Reset();
        world.Clear();
        cb::Prefab::ClearCache();
        cb::Prefs::Close();
    }
    // ASSERT_TRUE needs a void function and leaves only this one, so after a failed load the
    // calling test carries on.
    void Load(const char* name) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(name, &error)) << error;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Each comparison adds 0 or 1. A prefix takes in numbered templates, so "Enemy" also counts
    // "Enemy1".
    static int Count(const std::string& prefix) {
        int n = 0;
        for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag("EnemyTag"))
            n += go->name.starts_with(prefix);
        for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag("FriendTag"))
            n += go->name.starts_with(prefix);
        return n;
    }
};

}  // namespace
