// The client's joins with the libraries: every scene's types registered, scripted taps as real
// touches through the widget toolkit, and the platform's text input following the selected field.
#include <gtest/gtest.h>

#include <filesystem>

#include "Client.h"
#include "DemoComponents.h"
#include "ScriptRunner.h"
#include "ScriptTouch.h"
#include "TextInputSwitch.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

namespace cb::client {
namespace {

// Checks the client against the real engine and widget toolkit: the shipped scenes load with its
// type registrations, scripts become touches, and text input follows the selection. Input, screen
// size and the log sink are shared by the whole process, so tests reset what they rely on before
// building a world. Events take effect as frames are stepped, which is why a check follows a Step
// or a script run.
constexpr float kDt = 1.0f / 60.0f;

TEST(ClientTypes, EverySceneOfTheGameLoadsWithTheClientsRegistrations) {
    RegisterGameTypes();
    // Silences the log while the scenes load; the failures that matter come back through `error`.
    Log::SetSink([](LogLevel, std::string_view) {});
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::root() / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        // A new world for each scene, so that nothing left by one can hide a missing type in the
        // next.
        World world;
        Screen::SetSize(1280, 720);
        std::string error, name = entry.path().stem().string();
        EXPECT_TRUE(world.LoadSceneNow(name, &error)) << name << ": " << error;
        world.Step(kDt);
        ++scenes;
    }
    Log::SetSink(nullptr);
    // Without a minimum, an empty folder would pass with no scene tested.
    EXPECT_GE(scenes, 4) << "the scenes folder was not found under " << Assets::root();
}

// A 1280 x 720 screen and an interface of 720 units: one unit is one pixel, (0, 0) the centre.
class ScriptedTaps : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
        // Must come before the scene text is loaded, since its components are looked up by type
        // name.
        RegisterGameTypes();
        std::string error;
        // Hidden spans x 200 to 400 and Cover, at depth 5, spans 150 to 450 and is also taller, so
        // no point of Hidden can be reached. Lever stands outside the UI and has no collider, for
        // the case where no finger is possible.
        ASSERT_TRUE(world.LoadSceneText(R"json({"objects": [
          {"name": "UI", "components": [{"type": "UIRoot"}], "children": [
            {"name": "Camera", "components": [{"type": "UICamera"}]},
            {"name": "Play", "position": [-300, 0, 0], "components": [
              {"type": "UISprite", "fields": {"spriteName": "Button", "width": 200, "height": 80}},
              {"type": "UICollider"},
              {"type": "UIImageButton", "fields": {"pressedSprite": "ButtonPressed"}},
              {"type": "ClickCounter"}]},
            {"name": "Sound", "position": [0, 0, 0], "components": [
              {"type": "UISprite", "fields": {"spriteName": "Checkbox", "width": 60, "height": 60}},
              {"type": "UICollider"},
              {"type": "UIToggle"}]},
            {"name": "Hidden", "position": [300, 0, 0], "components": [
              {"type": "UISprite", "fields": {"spriteName": "Button", "width": 200, "height": 80}},
              {"type": "UICollider"},
              {"type": "ClickCounter"}]},
            {"name": "Cover", "position": [300, 0, 0], "components": [
              {"type": "UISprite", "fields": {"spriteName": "Panel", "width": 300, "height": 200, "depth": 5}},
              {"type": "UICollider"}]}
          ]},
          {"name": "Lever", "components": [{"type": "ClickCounter"}]}
        ]})json",
                                        "Taps", &error))
            << error;
    }
    void TearDown() override { Input::Reset(); }

    // Runs a script as the client does: its steps, then the frames they ask for.
    ScriptRunner::Next Run(const std::string& text, std::string& error) {
        auto script = ParseScript(text, {}, &error);
        if (!script) return ScriptRunner::Next::Failed;
        auto tap = MakeTouchTap(world);
        // Both words go to the same handler, so "click" in a script is a real touch as well.
        ScriptRunner runner(*script, world, {{"tap", tap}, {"click", tap}});
        // Limits how often the script may ask for frames, so one that never finishes fails instead
        // of hanging the test.
        for (int guard = 0; guard < 100; ++guard) {
            long long frames = 0;
            ScriptRunner::Next next = runner.Advance(frames, error);
            // Done and Failed both end the run; only Frames means that the world has to move
            // before the next Advance.
            if (next != ScriptRunner::Next::Frames) return next;
            for (long long i = 0; i < frames; ++i) world.Step(kDt);
        }
        return ScriptRunner::Next::Failed;
    }
    // The path must name an object with a ClickCounter, as neither lookup is checked for null.
    int Clicks(const char* path) { return world.Find(path)->GetComponent<cb::demo::ClickCounter>()->clicks; }

    World world;
};

TEST_F(ScriptedTaps, ATapPressesTheButtonAndFlipsTheToggleAsAFingerWould) {
    auto* button = world.Find("UI/Play")->GetComponent<UIImageButton>();
    int buttonClicks = 0;
    button->onClick.Subscribe([&] { ++buttonClicks; });
    std::string error;
    // Play is touched twice, once by its path and once by its bare name, and Sound once. An even
    // number of taps on the toggle would leave it unchecked again.
    ASSERT_EQ(Run("tap UI/Play\nclick Play\ntap Sound\n", error), ScriptRunner::Next::Done) << error;
    EXPECT_EQ(buttonClicks, 2) << "the toolkit's own click notification fires";
    EXPECT_EQ(Clicks("UI/Play"), 2) << "and the OnClick message reaches the scene's receiver";
    EXPECT_TRUE(world.Find("Sound")->GetComponent<UIToggle>()->isChecked());
    EXPECT_EQ(Input::touchCount(), 0) << "the script's finger is lifted";
}

TEST_F(ScriptedTaps, ATapThatNoFingerCouldMakeIsRefusedWithTheReason) {
    std::string error;
    EXPECT_EQ(Run("step 1\ntap Hidden\n", error), ScriptRunner::Next::Failed);
    EXPECT_NE(error.find("line 2: tap: \"Hidden\" cannot be touched: \"UI/Cover\" lies on top of it"),
              std::string::npos)
        << error;
    EXPECT_EQ(Clicks("Hidden"), 0);

    // Disabling the button also turns its collider off, and that is the reason the refusal gives.
    world.Find("UI/Play")->GetComponent<UIImageButton>()->SetIsEnabled(false);
    EXPECT_EQ(Run("tap Play\n", error), ScriptRunner::Next::Failed);
    EXPECT_NE(error.find("its collider is off"), std::string::npos) << error;
    EXPECT_EQ(Clicks("UI/Play"), 0);

    EXPECT_EQ(Run("tap Nowhere\n", error), ScriptRunner::Next::Failed);
    EXPECT_NE(error.find("no active object \"Nowhere\""), std::string::npos) << error;
}

TEST_F(ScriptedTaps, AnObjectWithoutAWidgetColliderGetsTheMessageDirectly) {
    std::string error;
    ASSERT_EQ(Run("tap Lever\n", error), ScriptRunner::Next::Done) << error;
    EXPECT_EQ(Clicks("Lever"), 1);
    EXPECT_EQ(Input::touchCount(), 0) << "no finger for an object that has no place on the screen";
}

// Writes one word per call into a single string, so a test can check the order of the calls as
// well as their number.
class RecordingTextInput final : public TextInputPlatform {
  public:
    bool ready() const override { return true; }
    void Start() override { calls += "start "; }
    void Stop() override { calls += "stop "; }
    void SetCaret(Vector2 p) override {
        calls += "caret ";
        caret = p;
    }
    std::string calls;
    Vector2 caret;
};

TEST(TextInputSwitchTest, IsOnOnlyWhileATextFieldIsSelected) {
    World world;
    Input::Reset();
    Screen::SetSize(1280, 720);
    RegisterUiTypes();
    // The flag is static and may be left on by an earlier test, while the first frame here is
    // expected to find it off.
    UICamera::SetTextInput(false);
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(R"json({"objects": [
      {"name": "UI", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]},
        {"name": "Name", "position": [0, 100, 0], "components": [
          {"type": "UISprite", "fields": {"spriteName": "InputField", "width": 400, "height": 60}},
          {"type": "UICollider"}, {"type": "UIInput"}],
         "children": [{"name": "Text", "components": [{"type": "UILabel", "fields": {"width": 380, "height": 40}}]}]}
      ]}]})json",
                                    "Field", &error))
        << error;
    auto recorder = std::make_unique<RecordingTextInput>();
    // Taken before the move below, which leaves `recorder` null. The switch owns the object from
    // then on, so the reference is good only while the world keeps that system.
    RecordingTextInput& platform = *recorder;
    auto& sw = world.AddSystem<TextInputSwitch>(std::move(recorder));
    world.Step(kDt);
    EXPECT_EQ(platform.calls, "stop ") << "the first frame switches the platform's default off";
    world.Step(kDt);
    EXPECT_EQ(platform.calls, "stop ") << "nothing changed, nothing switched";

    UICamera::SetSelectedObject(world.Find("Name"));
    world.Step(kDt);
    EXPECT_TRUE(sw.on());
    // The caret is placed before the input starts, so the platform knows the position when it
    // comes up.
    EXPECT_EQ(platform.calls, "stop caret start ");
    // The label's top-left corner: 190 units left of the centre and 20 above the field's middle.
    EXPECT_NEAR(platform.caret.x, 640.0f - 190.0f, 1.0f);
    // The label is 380 by 40 and centred on the field, so its top-left corner lies at 640 - 190 =
    // 450 across and 360 + 100 + 20 = 480 up, with y counted from the bottom.
    EXPECT_NEAR(platform.caret.y, 360.0f + 100.0f + 20.0f, 1.0f);

    UICamera::SetSelectedObject(nullptr);
    world.Step(kDt);
    EXPECT_FALSE(sw.on());
    // Losing the selection adds a single stop and no further caret call.
    EXPECT_EQ(platform.calls, "stop caret start stop ");
}

}  // namespace
}  // namespace cb::client
