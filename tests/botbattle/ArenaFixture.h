// A fixture over one shipped free-run arena: every type the arenas name registered, settings in
// memory, a seeded random, a 1280 x 720 screen and fixed 0.02 s frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "botbattle/BotBattleRegistration.h"
#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"

class ArenaFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;
    cb::World world;

    void SetUp() override {
        cb::RegisterPhysicsComponents();
        cb::RegisterRenderComponents();
        cb::RegisterUiTypes();
        cb::RegisterAudioTypes();
        cb::RegisterAnimTypes();
        RegisterControlsComponents();  // the soldier's look (Sliderotate)
        RegisterBotBattleComponents();
        RegisterHudComponents();       // the arenas' HUD labels
        RegisterFrontendComponents();  // the panel director and the game-over panel's buttons
        cb::Prefs::UseMemory();
        cb::Random::InitState(3);
        cb::Screen::SetSize(1280, 720);
        cb::Input::Reset();
    }
    void TearDown() override {
        cb::Input::Reset();
        world.Clear();
        cb::Prefab::ClearCache();
        cb::Prefs::Close();
    }
    void Load(const char* name) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(name, &error)) << error;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
};
