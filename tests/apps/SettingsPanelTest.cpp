// The settings panel over a shipped scene: each widget writes its stored key and takes effect at
// once (renderer quality, sound switches, look sensitivity); a relay text that does not parse is
// refused with its reason and nothing stored.
#include <gtest/gtest.h>

#include <string>

#include "Client.h"
#include "GameSettings.h"
#include "RelayChoice.h"
#include "SettingsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"

namespace cb::client {
namespace {

// Drives the settings panel inside a loaded scene and looks at both ends of each change: the
// stored preference and the live state it should alter. The fixture loads the scene, opens the
// panel and steps a frame after each, so tests start with the panel in place. Widgets are reached
// by their path below the panel and changed through their components, not by simulated touches.
// Preferences and render settings are shared by the whole process, so they are replaced or reset
// around each test.
class SettingsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Preferences are switched to memory before the scene loads, so whatever is read while
        // loading comes from there and not from stored settings.
        Prefs::UseMemory();
        Input::Reset();
        Screen::SetSize(1280, 720);
        RegisterGameTypes();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("ZTScene1_1", &error)) << error;
        world.Step(1.0f / 60);
        ASSERT_TRUE(SettingsPanel::Open());
        world.Step(1.0f / 60);
    }
    void TearDown() override {
        world.Clear();
        Prefs::Close();
        // The quality test changes this shared object, and a later test would otherwise start with
        // its values.
        RenderSettings::current() = RenderSettings();
    }
    template <class T>
    T* At(const std::string& path) {
        // A wrong path or a missing component gives null, which the tests use unchecked.
        GameObject* o = world.Find("SettingsPanel/Panel/" + path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Click(const std::string& path) {
        UIEventListener::Get(world.Find("SettingsPanel/Panel/" + path))->OnClick();
        world.Step(1.0f / 60);
    }
    World world;
};

TEST_F(SettingsPanelTest, QualityButtonsStoreTheLevelAndSetTheRenderer) {
    struct Case {
        const char* button;
        int level;
    };
    // Medium comes last because the shadow distance checked after the loop belongs to level 2. The
    // fallback of 0 matches none of the levels, so a key that was not written fails the check.
    for (const Case& c : {Case{"QualityLow", 1}, Case{"QualityHigh", 3}, Case{"QualityMedium", 2}}) {
        Click(c.button);
        EXPECT_EQ(Prefs::GetInt("GameQualityLevel", 0), c.level) << c.button;
        EXPECT_TRUE(RenderSettings::current().surfaces) << c.button;
        EXPECT_EQ(At<UIImageButton>(c.button)->normalSprite, "ButtonGreen")
            << "the chosen level shows chosen";
    }
    EXPECT_LT(RenderSettings::current().shadowDistance, 40.0f);
    // No button in the loop gives level 0, so it is applied directly.
    ApplyQuality(0);
    EXPECT_FALSE(RenderSettings::current().surfaces) << "the lowest level draws plain colours";
    EXPECT_FALSE(RenderSettings::current().shadows);
}

TEST_F(SettingsPanelTest, MusicAndSoundSwitchesMuteTheLoopsAndTheRest) {
    At<UIToggle>("Music")->SetChecked(false);
    world.Step(1.0f / 60);
    EXPECT_EQ(Prefs::GetInt(kMusicOnKey, 1), 0);
    int loops = 0;
    for (AudioSource* s : world.FindObjectsOfType<AudioSource>()) {
        if (s->loop) ++loops;
        // With music off, a looping source must be muted and a one-shot source must still sound,
        // so the two flags have to agree.
        EXPECT_EQ(s->mute, s->loop) << s->gameObject->name;
    }
    // Without a looping source the check above would pass without showing that anything was muted.
    EXPECT_GT(loops, 0) << "the map has its ambience";
    At<UIToggle>("Sound")->SetChecked(false);
    world.Step(1.0f / 60);
    for (AudioSource* s : world.FindObjectsOfType<AudioSource>()) EXPECT_TRUE(s->mute) << s->gameObject->name;
}

TEST_F(SettingsPanelTest, TheSensitivitySliderStoresTheLookScale) {
    At<UISlider>("Sensitivity")->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensitivity", 0.0f), 7.0f);
    EXPECT_EQ(At<UILabel>("SensitivityValue")->text(), "7.0");
}

TEST_F(SettingsPanelTest, TheNameIsCleanedAndAnUnusableRelayTextIsRefusedWithItsReason) {
    At<UIInput>("Name")->SetValue("Rex_the_Robber");
    At<UIInput>("Relay")->SetValue("nowhere");
    // Stores the typed text while the panel stays open, so that the refusal can still be read from
    // its status label.
    SettingsPanel::mInstance->KeepTypedText();
    EXPECT_EQ(Prefs::GetString("LocalMultiplayerNickName", ""), "RextheRobber") << "no \"_\" reaches a name";
    EXPECT_FALSE(Prefs::HasKey(kRelayAddressKey));
    EXPECT_NE(At<UILabel>("RelayStatus")->text().find("host:port"), std::string::npos);
    At<UIInput>("Relay")->SetValue("US=127.0.0.1:7000");
    // No explicit call to keep the text this time: closing alone has to store it.
    SettingsPanel::Close();
    EXPECT_EQ(Prefs::GetString(kRelayAddressKey, ""), "US=127.0.0.1:7000") << "kept when the panel closes";
}

}  // namespace
}  // namespace cb::client
