// The look-sensitivity sliders and the phone-layout helpers as the shipped scenes and the settings
// panel carry them: which value a slider shows, who stores a moved one, where the corner widgets
// go on a notched screen and what the menu's centre node, buttons and backdrop do at each width.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "SettingsPanel.h"
#include "controls/Sliderotate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace cb::client {
namespace {

constexpr const char* kBattleSlider = "UI Root/LookSensitivity/Slider";
constexpr const char* kSettingsSlider = "SettingsPanel/Panel/Sensitivity";

class ScreenHelpers : public MenuFixture {
  protected:
    UISlider* SliderAt(const char* path) {
        GameObject* o = world.Find(path);
        return o ? o->GetComponent<UISlider>() : nullptr;
    }
    // The bot battle's look slider, or the settings panel opened over the main menu.
    UISlider* OpenSlider(bool battle) {
        if (battle) {
            Load("FreeRun");
            return SliderAt(kBattleSlider);
        }
        Load("MainMenu");
        if (!SettingsPanel::Open()) return nullptr;
        Step(2);
        return SliderAt(kSettingsSlider);
    }
    void TearDown() override {
        SettingsPanel::Close();
        MenuFixture::TearDown();
    }
};

TEST_F(ScreenHelpers, BothSensitivitySlidersShowTheStoredValueAndStoreAMovedOne) {
    struct Case {
        float stored;
        float shown;
    } const cases[] = {{4.0f, 0.5f}, {1.0f, 0.0f}, {7.0f, 1.0f}, {3.2f, (3.2f - 1.0f) / 6.0f}, {9.0f, 1.0f}};
    for (bool battle : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(battle ? "bot battle" : "settings panel") + " " +
                         std::to_string(c.stored));
            Prefs::SetFloat("Sensitivity", c.stored);
            UISlider* slider = OpenSlider(battle);
            ASSERT_NE(slider, nullptr);
            Step(3);
            EXPECT_NEAR(slider->value(), c.shown, 1e-5f);
            // Merely showing a value outside the slider's range does not overwrite it.
            EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensitivity", 0.0f), c.stored);
            SettingsPanel::Close();
        }
        // Moved to a quarter: stored as 2.5, handed to the live swipe look, and the slider stays.
        UISlider* slider = OpenSlider(battle);
        ASSERT_NE(slider, nullptr);
        slider->SetValue(0.25f);
        Step(5);
        EXPECT_NEAR(Prefs::GetFloat("Sensitivity", 0.0f), 2.5f, 1e-5f);
        EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
        if (battle) {
            auto* look = world.Find("ExampleCharacter")->GetComponent<Sliderotate>();
            EXPECT_NEAR(look->sensitivityX, 2.5f, 1e-5f);
        }
        // Stored by someone else meanwhile: the slider follows.
        Prefs::SetFloat("Sensitivity", 5.5f);
        Step();
        EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
        SettingsPanel::Close();
    }
}

struct Screen2 {
    int width, height;
};

// Corner widgets move inwards by 2.5 % of the interface's width and 3 % of its height, whatever the
// screen; an anchored one (the touch stick) by its anchor's offset.
TEST_F(ScreenHelpers, TheBattleTeamAndRoundScreensMoveTheirCornerWidgetsInwards) {
    struct Case {
        const char* scene;
        const char* path;
        float dx, dy;  // shares of the width and height
    } const cases[] = {
        {"FreeRun", "UI Root/BattleHud/HealthIcon", 0.025f, 0.0f},
        {"FreeRun", "UI Root/BattleHud/Coins", -0.025f, 0.0f},
        {"FreeRun", "UI Root/Bullets", -0.025f, 0.03f},
        {"ZTScene1_1", "UI Root/Panel(RoundHud)/HealthBar", 0.025f, 0.0f},
        {"ZTScene1_1", "UI Root/Panel(RoundHud)/Props", 0.0f, 0.03f},
        {"ZTScene1_1", "UI Root/Image Button(Chat)", -0.025f, 0.0f},
        {"FreeRun3_1", "UI Root/TeamBattleHud/TeamLogo", 0.025f, 0.0f},
        {"FreeRun3_1", "UI Root/SwitchButtonBackground", -0.025f, 0.03f},
    };
    const Vector3 placed[] = {{-330, 320, 0},  {492, 320, 0}, {520, -300, 0}, {-400, 186, 0},
                              {-165, -232, 0}, {570, 250, 0}, {-600, 320, 0}, {520, -240, 0}};
    for (const Screen2 size : {Screen2{1280, 720}, Screen2{2340, 1080}}) {
        Screen::SetSize(size.width, size.height);
        const float height = 720.0f;
        const float width = height * static_cast<float>(size.width) / static_cast<float>(size.height);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(size.width));
            if (Scene() != c.scene) Load(c.scene);
            GameObject* node = world.Find(c.path);
            ASSERT_NE(node, nullptr);
            const Vector3 at = node->transform->localPosition();
            EXPECT_NEAR(at.x, placed[i].x + c.dx * width, 0.01f);
            EXPECT_NEAR(at.y, placed[i].y + c.dy * height, 0.01f);
        }
        Load("FreeRun");
        auto* stick = world.Find("FreeRunJoystick/stick")->GetComponent<UIWidget>();
        EXPECT_NEAR(stick->anchorOffset.x, 170.0f + 0.025f * width, 0.01f);
        EXPECT_NEAR(stick->anchorOffset.y, 170.0f + 0.03f * height, 0.01f);
        Load("MainMenu");  // the next size loads its scenes afresh
    }
}

// The menu is narrowed on the 2436 pixel wide notched phone only; its buttons keep their faces'
// proportions under it, and the backdrops fit their height to the screen's aspect.
TEST_F(ScreenHelpers, TheMenuNarrowsOnlyOnTheNotchedPhoneAndItsButtonsKeepTheirShape) {
    struct Case {
        Screen2 size;
        float menuX;
    } const cases[] = {
        {{1920, 1080}, 1.0f}, {{1280, 720}, 1.0f}, {{2340, 1080}, 1.0f}, {{2436, 1125}, 0.92f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        Screen::SetSize(c.size.width, c.size.height);
        Load("MainMenu");
        Step(2);
        Transform* menu = world.Find("UI Root/Root(Menu)")->transform;
        EXPECT_FLOAT_EQ(menu->localScale().x, c.menuX);
        EXPECT_FLOAT_EQ(menu->localScale().y, 1.0f);
        for (const char* button :
             {"Button(Worldwide)", "Button(Store)", "Button(Settings)", "Button(Follow)"}) {
            GameObject* b = world.Find(std::string("UI Root/Root(Menu)/Panel(MainMenu)/") + button);
            ASSERT_NE(b, nullptr) << button;
            const Vector3 s = b->transform->lossyScale();
            EXPECT_NEAR(s.x / s.y, 1.0f, 1e-4f) << button;
        }
        const float fitted =
            325.0f / 911.0f * static_cast<float>(c.size.width) / static_cast<float>(c.size.height);
        EXPECT_NEAR(world.Find("UI Root/Root(Menu)/Backdrop")->transform->localScale().y, fitted, 1e-5f);
        Load("LoadingToMenu");
        EXPECT_NEAR(world.Find("UI Root/Panel(Loading)/Backdrop")->transform->localScale().y, fitted, 1e-5f);
    }
}

}  // namespace
}  // namespace cb::client
