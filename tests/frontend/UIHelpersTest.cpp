// The small interface helpers on bare objects.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "frontend/BloodScript.h"
#include "frontend/IphoneXUIAdaptCenterNode.h"
#include "frontend/SensitivitySliderInit.h"
#include "frontend/UIEventListenerDemo.h"
#include "frontend/UIWWTeamChangeLabel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UISlider.h"

namespace {

// The preference is written before the component starts. A stored 4.0 puts the slider at its
// middle, 0.5, so the stored number is not the slider value itself.
TEST_F(FrontendFixture, TheSensitivitySliderShowsTheStoredSensitivity) {
    cb::Prefs::SetFloat("Sensitivity", 4.0f);
    cb::GameObject* object = cb::GameObject::Create("Slider");
    auto* slider = object->AddComponent<cb::UISlider>();
    object->AddComponent<SensitivitySliderInit>();
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(FrontendFixture, TheCentreNodeRescalesOnlyOnA2436PixelScreen) {
    for (const auto& [width, scaled] : {std::pair{1920, false}, std::pair{2436, true}}) {
        // The size is set before the node is created, so its first frame sees the right width. At
        // 1920 the scale stays 1.0, at 2436 it takes the node's own 0.9.
        cb::Screen::SetSize(width, 1125);
        auto* node = cb::GameObject::Create("Centre")->AddComponent<IphoneXUIAdaptCenterNode>();
        node->scaleSizeX = 0.9f;
        node->scaleSizeY = 0.8f;
        Step();
        EXPECT_FLOAT_EQ(node->transform->localScale().x, scaled ? 0.9f : 1.0f) << width;
    }
    // The screen size is global, so it is put back for the tests that follow.
    cb::Screen::SetSize(1280, 720);
}

TEST_F(FrontendFixture, ATeamChangeTipClearsOnceItsLabelHasRunPast256Frames) {
    cb::GameObject* object = cb::GameObject::Create("Tip");
    auto* label = object->AddComponent<cb::UILabel>();
    label->SetText("old");
    object->AddComponent<UIWWTeamChangeLabel>();
    Step();
    EXPECT_EQ(label->text(), "");
    Step(299);
    // The text is set after 300 frames and is gone one frame later. The count therefore does not
    // start again with a new text.
    label->SetText("Change team error: too many cops!");
    Step();
    EXPECT_EQ(label->text(), "");
}

TEST_F(FrontendFixture, TheDemoListenerLogsEachGameWideEventItHears) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it is removed before the test ends.
    cb::Log::SetSink([&](cb::LogLevel, std::string_view line) { lines.emplace_back(line); });
    cb::GameObject* object = cb::GameObject::Create("Listener");
    object->AddComponent<UIEventListenerDemo>();
    Step();
    UIMenuDirector::OnGamePaused.Raise();
    UIMenuDirector::OnModSelect.Raise(UIMenuDirector::SceneModTag::SceneModTag_2);
    // An inactive listener must hear nothing: the second pause event adds no third line.
    object->SetActive(false);
    UIMenuDirector::OnGamePaused.Raise();
    cb::Log::SetSink(nullptr);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Receive a game pause event.", "Receive a game Mod Select event."}));
}

// The width is full width times health share times scale: 100 * 50 / 100 * 0.8 = 40. A total of 0
// gives 0 instead of a division by zero.
TEST(BloodScriptBar, TheRedPartFollowsHealthAndAnEmptyTotalDrawsNone) {
    EXPECT_EQ(BloodScript::RedWidth(100.0f, 50, 100, 0.8f), 40);
    EXPECT_EQ(BloodScript::RedWidth(100.0f, 100, 100, 0.8f), 80);
    EXPECT_EQ(BloodScript::RedWidth(100.0f, 50, 0, 0.8f), 0);
}

}  // namespace
