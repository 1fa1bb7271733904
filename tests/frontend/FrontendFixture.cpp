// The front-end test scene.
#include "FrontendFixture.h"

#include <fstream>

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "platform/engine/Assets.h"
#include "platform/ui/UI.h"
#include "round/RoundRegistration.h"
#include "session/SessionRegistration.h"

// Sets up and takes down a small world for front-end tests, with in-memory preferences and a
// temporary asset folder of its own. Component types are registered and an empty scene is written
// before that scene is loaded; tests then add just the panels, director or session they need. The
// running test's name is part of the folder name, so the fixture can be constructed only while
// gtest is running a test.
FrontendFixture::FrontendFixture() {
    cb::RegisterUiTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    cb::Prefs::UseMemory();
    previousRoot = cb::Assets::root();
    assets = std::filesystem::temp_directory_path() /
             ("cellbreak-frontend-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(assets / "scenes");
    cb::Assets::SetRoot(assets);
    WriteScene("Test");
    world.LoadSceneNow("Test");
}

// The world goes first, while preferences and assets are still in place. Removing the folder
// reports through an error code, so a failed clean-up doesn't throw out of the destructor.
FrontendFixture::~FrontendFixture() {
    world.Clear();
    cb::Prefs::Close();
    cb::Assets::SetRoot(previousRoot);
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
}

cb::GameObject* FrontendFixture::Panel(const std::string& name) {
    cb::GameObject* panel = cb::GameObject::Create(name);
    Child(Child(panel, "Content"), "Inner");
    return panel;
}

cb::GameObject* FrontendFixture::Child(cb::GameObject* parent, const std::string& name) {
    cb::GameObject* child = cb::GameObject::Create(name);
    child->transform->SetParent(parent->transform, false);
    return child;
}

// A panel without a child named "Content" counts as not visible.
bool FrontendFixture::Visible(cb::GameObject* panel) {
    cb::Transform* content = panel->transform->Find("Content");
    return panel->activeInHierarchy() && content && content->gameObject->activeInHierarchy();
}

void FrontendFixture::CreateDirector() {
    director = cb::GameObject::Create("UIMenuDirector")->AddComponent<UIMenuDirector>();
}

void FrontendFixture::CreateFront() {
    front = cb::GameObject::Create("UIMenuDirectorExt")->AddComponent<UIMenuDirectorExt>();
}

void FrontendFixture::CreateSession() {
    session = cb::GameObject::Create("MultiplayerManager")->AddComponent<ZTMultiplayerManager>();
}

void FrontendFixture::WriteScene(const std::string& name) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load reads it.
    std::ofstream(assets / "scenes" / (name + ".json")) << R"({"scene": ")" << name << R"(", "objects": []})";
}
