// The menu fixture: the client's registrations, in-memory settings and toolkit taps.
#include "MenuFixture.h"

#include "Client.h"
#include "ScriptTouch.h"
#include "frontend/MainMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UILabel.h"

namespace cb::client {

// Gives a test its own world on top of process-wide state: settings, input, screen size and the
// log switch are put in a known condition before the component types are registered. Teardown
// clears the world before it closes the settings. Loading a scene and tapping both go through the
// fixed-length frame step, so game time moves only when a test asks for it.
void MenuFixture::SetUp() {
    Prefs::UseMemory();
    Input::Reset();
    Screen::SetSize(1280, 720);
    MainMenuDirector::switchLogOffAtStart = false;
    Log::SetEnabled(true);
    RegisterGameTypes();
}

void MenuFixture::TearDown() {
    world.Clear();
    Input::Reset();
    Prefs::Close();
    Log::SetEnabled(true);
}

void MenuFixture::Load(const std::string& scene) {
    std::string error;
    // A failed assertion returns from Load alone, so the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    Step();
}

void MenuFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
}

::testing::AssertionResult MenuFixture::Tap(const std::string& path) {
    GameObject* target = world.Find(path);
    if (!target) return ::testing::AssertionFailure() << "no active object " << path << " in " << Scene();
    std::string why;
    auto point = TouchPointOf(*target, why);
    if (!point) return ::testing::AssertionFailure() << path << " cannot be touched: " << why;
    Input::BeginTouch(0, *point);
    Step();
    Input::EndTouch(0);
    Step(2);
    return ::testing::AssertionSuccess();
}

bool MenuFixture::Active(const std::string& path) const {
    GameObject* object = world.Find(path);
    return object && object->activeInHierarchy();
}

std::string MenuFixture::LabelText(const std::string& path) const {
    GameObject* object = world.Find(path);
    auto* label = object ? object->GetComponent<UILabel>() : nullptr;
    // A missing object and an object without a label give the same text, whose path shows up in
    // the failed comparison.
    return label ? label->text() : "<no label at " + path + ">";
}

}  // namespace cb::client
