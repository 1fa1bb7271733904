// The client's asset templates: the "Joystick" the touch controls load, as an asset and as documented.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

namespace cb {
namespace {

// Checks the joystick template from two sides: its file must equal the JSON block in the toolkit's
// README, and an instance made from it must answer a finger. Slurp gives an empty string for a
// file it cannot open, so the callers' own ASSERTs have to catch that.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(JoystickAsset, IsTheTemplateTheToolkitDocuments) {
    std::string readme = Slurp(std::filesystem::path(CELLBREAK_SOURCE_DIR) / "src/platform/ui/README.md");
    std::size_t section = readme.find("## The \"Joystick\" template");
    ASSERT_NE(section, std::string::npos);
    // The opening fence with its line break is 8 characters, so the search for the closing one
    // starts at open + 8; from `open` itself it would find the opening fence again.
    std::size_t open = readme.find("```json\n", section), close = readme.find("```", open + 8);
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos);
    auto documented = Value::Parse(readme.substr(open + 8, close - open - 8));
    auto asset = Value::Parse(Slurp(Assets::TemplatePath("Joystick").value()));
    ASSERT_TRUE(documented && asset);
    // Compares parsed values, so differences in white space do not matter.
    EXPECT_EQ(*documented, *asset) << "assets/templates/Joystick.json and the ui README differ";
}

TEST(JoystickAsset, LoadedByNameItsStickFollowsAFingerAtTheBottomLeft) {
    World world;
    Input::Reset();
    Screen::SetSize(1280, 720);
    RegisterUiTypes();
    // Makes Load read the asset anew instead of reusing one cached by an earlier test.
    Prefab::ClearCache();
    std::string error;
    Prefab prefab = Prefab::Load("Joystick", &error);
    ASSERT_TRUE(prefab) << error;
    GameObject* made = Object::Instantiate(prefab);
    ASSERT_NE(made, nullptr);
    auto* stick = made->GetComponentInChildren<UIJoystick>();
    ASSERT_NE(stick, nullptr);
    world.Step(1.0f / 60);
    Input::BeginTouch(0, {170, 170});
    world.Step(1.0f / 60);
    Input::MoveTouch(0, {80, 170});  // the full radius to the left
    world.Step(1.0f / 60);
    EXPECT_NEAR(stick->xAxis(), -1.0f, 1e-4f);
    EXPECT_NEAR(stick->yAxis(), 0.0f, 1e-4f);
    Input::EndTouch(0);
    world.Step(1.0f / 60);
    EXPECT_FALSE(stick->held());
    EXPECT_NEAR(stick->xAxis(), 0.0f, 1e-4f) << "a released stick springs back";
    Input::Reset();
}

}  // namespace
}  // namespace cb
