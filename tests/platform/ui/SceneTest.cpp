// A widget interface set up by a scene file: registered fields, references and routing together.
#include "UIFixture.h"

namespace cb::test {
namespace {

// Everything but the click counter comes from the scene text. The checks made before the first
// step cover what loading alone must set up; the touches after it cover routing through the loaded
// camera.
TEST(UIScene, SceneSetWidgetsWorkWithoutCode) {
    World world;
    Input::Reset();
    Screen::SetSize(1280, 720);
    RegisterUiTypes();
    std::string error;
    // The checkSprite path names Mark, which comes later in the text than the toggle that refers
    // to it, so references have to be resolved once the objects exist. Renaming an object on that
    // path breaks the link.
    ASSERT_TRUE(world.LoadSceneText(R"json({"objects": [
      {"name": "UI Root", "components": [{"type": "UIRoot", "fields": {"manualHeight": 720}}],
       "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]},
        {"name": "Panel(Pause)", "components": [{"type": "UIPanel", "fields": {"depth": 2, "alpha": 0.5}}],
         "children": [
          {"name": "Image Button(Resume)", "position": [0, 100, 0], "components": [
            {"type": "UISprite", "fields": {"spriteName": "ButtonNull_2", "width": 200, "height": 80, "depth": 1}},
            {"type": "UICollider"},
            {"type": "UIImageButton", "fields": {"pressedSprite": "ButtonNullS_2"}}],
           "children": [{"name": "Label", "components": [
            {"type": "UILabel", "fields": {"text": "Resume", "fontSize": 32, "color": [1, 1, 0], "maxLineCount": 1}}]}]},
          {"name": "Checkbox_TeamLogo_1", "position": [-100, -100, 0], "components": [
            {"type": "UISprite", "fields": {"spriteName": "PanelBack", "width": 60, "height": 60}},
            {"type": "UICollider"},
            {"type": "UIToggle", "fields": {"group": 3, "startsChecked": true, "checkSprite": "UI Root/Panel(Pause)/Checkbox_TeamLogo_1/Mark"}}],
           "children": [{"name": "Mark", "components": [{"type": "UISprite", "fields": {"spriteName": "apple"}}]}]},
          {"name": "Checkbox_TeamLogo_2", "position": [100, -100, 0], "components": [
            {"type": "UISprite", "fields": {"spriteName": "PanelBack", "width": 60, "height": 60}},
            {"type": "UICollider"},
            {"type": "UIToggle", "fields": {"group": 3}}]}
        ]}
        ]}]})json",
                                    "Menu", &error))
        << error;
    GameObject* button = GameObject::Find("Image Button(Resume)");
    ASSERT_NE(button, nullptr);
    auto* image = button->GetComponent<UIImageButton>();
    int clicks = 0;
    image->onClick.Subscribe([&] { ++clicks; });
    auto* first = GameObject::Find("Checkbox_TeamLogo_1")->GetComponent<UIToggle>();
    auto* second = GameObject::Find("Checkbox_TeamLogo_2")->GetComponent<UIToggle>();
    // No step has run yet, so startsChecked must already have taken effect, and the mark must be
    // visible.
    EXPECT_TRUE(first->isChecked());
    EXPECT_FLOAT_EQ(GameObject::Find("Mark")->GetComponent<UISprite>()->alpha(), 1.0f);
    // The scene gives the button no normal sprite; it takes the name from the UISprite on the same
    // object.
    EXPECT_EQ(image->normalSprite, "ButtonNull_2");
    // The label's own alpha of 1 is multiplied by the panel's 0.5.
    EXPECT_FLOAT_EQ(GameObject::Find("Label")->GetComponent<UILabel>()->finalAlpha(), 0.5f);

    world.Step(1.0f / 60);
    // The screen's centre is (640, 360), so the button at (0, 100) is touched at (640, 460). Press
    // and release get a step each, so that both are seen.
    Input::BeginTouch(0, {640, 460});
    world.Step(1.0f / 60);
    Input::EndTouch(0);
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    // This is (100, -100) from the centre, the second checkbox. Both toggles are in group 3, so
    // checking it unchecks the first, whose mark then fades to 0.
    Input::BeginTouch(0, {740, 260});
    world.Step(1.0f / 60);
    Input::EndTouch(0);
    world.Step(1.0f / 60);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_FLOAT_EQ(GameObject::Find("Mark")->GetComponent<UISprite>()->alpha(), 0.0f);
}

}  // namespace
}  // namespace cb::test
