// A test fixture over one generated prison scene, named by the test's parameter: every component
// type registered, the settings in memory, a 1280 x 720 screen, fixed 0.02 s frames and taps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SceneRegistration.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"

class GeneratedSceneTest : public ::testing::TestWithParam<const char*> {
  protected:
    // Loads the scene and steps one frame, so every component has started.
    void LoadScene() {
        cb::Prefs::UseMemory();
        cb::Input::Reset();
        cb::Screen::SetSize(1280, 720);
        RegisterSceneComponentsForTests();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
        Step();
    }
    void TearDown() override {
        world.Clear();
        cb::Prefs::Close();
        cb::Input::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    // A tap at a point of the 1280 x 720 interface (origin at the centre, y up).
    void Tap(float x, float y) {
        cb::Input::BeginTouch(0, {640.0f + x, 360.0f + y});
        Step();
        cb::Input::EndTouch(0);
        Step();
    }

    cb::World world;
};
