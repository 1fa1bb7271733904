// A scene with named panels, the director and the button front, stepped with a fixed delta.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "session/ZTMultiplayerManager.h"

class FrontendFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    FrontendFixture();
    ~FrontendFixture() override;

    // A panel root with one child "Content" (and that child's own child "Inner").
    cb::GameObject* Panel(const std::string& name);
    static cb::GameObject* Child(cb::GameObject* parent, const std::string& name);
    static cb::GameObject* Find(const std::string& name) { return cb::GameObject::Find(name); }
    // Whether anything of the panel can be seen: its node and its content are active.
    static bool Visible(cb::GameObject* panel);
    void CreateDirector();
    void CreateFront();
    void CreateSession();
    // An empty scene file under the fixture's asset folder.
    void WriteScene(const std::string& name);
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    cb::World world;
    UIMenuDirector* director = nullptr;
    UIMenuDirectorExt* front = nullptr;
    ZTMultiplayerManager* session = nullptr;
    std::filesystem::path assets;
    std::filesystem::path previousRoot;
};
