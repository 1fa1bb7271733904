// Panels: layout in the toolkit's virtual units (1280 x 720, origin at the screen's centre, y up).
#include "Panels.h"

#include <string>
#include <utility>

#include "scenekit/Node.h"
#include "scenekit/Ui.h"

namespace panelgen {
namespace {

using scenekit::Json;
using scenekit::Node;
namespace ui = scenekit::ui;
using namespace ui;  // the widget kit

// Labels of the templates are centred in their box unless they say otherwise.
constexpr const char* kCentre = "Center";

// Everything sits on one panel over a dimmed screen; the dim takes the presses that miss the
// panel, so nothing of the game underneath is pressed while it is up.
Node Panel(int depth, double w, double h, const std::string& title) {
    Node panel = ui::Panel("Panel", depth);
    // Wider than any phone (720 units high: 2340 x 1080 is 1560 wide), as the menus' blockers are;
    // a 1280-wide dim left the sides of a wide screen bright and pressable.
    Node dim = Sprite("Dim", 0, 0, "White", 2600, 1400, 0, {0.0, 0.0, 0.0, 0.6});
    dim.Component("UICollider");
    panel.Child(std::move(dim));
    ui::AddBacking(panel, w, h, 1);
    panel.Child(Label("Title", 0, h / 2 - 55, title, kGold, 44, w - 80, 4, 1, kCentre));
    return panel;
}

// A check box: the box, its tick (the toggle's check sprite) and its caption to the right.
Node Switch(const std::string& name, double x, double y, const std::string& checkPath) {
    Node box = At(name, x, y);
    box.Component("UICollider");
    Json t = Json::Object();
    t.Set("startsChecked", true);
    t.Set("checkSprite", checkPath);
    box.Component("UIToggle", std::move(t));
    box.Child(Sprite("Box", 0, 0, "Checkbox", 44, 44, 3));
    box.Child(Sprite("Check", 0, 0, "CheckboxOn", 44, 44, 4));
    return box;
}

Node TextField(const std::string& name, double x, double y, double w, const std::string& labelPath,
               const std::string& placeholder, int maxChars) {
    Node input = ui::TextField(name, x, y, w, 46, labelPath, maxChars);
    // The label's text at start is the field's placeholder, shown while nothing is typed.
    input.Child(Label("Label", 0, 0, placeholder, ui::kPlaceholder, 20, w - 24, 5, 1, kCentre));
    return input;
}

}  // namespace

Json PauseMenuTemplate() {
    ui::LayerScope layer(kPauseLayer);
    Node root = ui::Root("PauseMenu", 20);
    root.Component("PauseMenu");
    Node panel = Panel(30, 460, 470, "PAUSED");
    const char* buttons[][3] = {{"Resume", "ButtonGreen", "Resume"},
                                {"Settings", "Button", "Settings"},
                                {"LeaveRound", "Button", "Leave round"},
                                {"Quit", "ButtonRed", "Quit game"}};
    double y = 110;
    for (const auto& b : buttons) {
        // Greyed when off, as "Leave round" is where there is no round to leave.
        panel.Child(BackgroundButton(b[0], 0, y, 320, 66, b[1], b[2], 28, "ButtonPressed", kCentre,
                                     "ButtonDisabled"));
        y -= 84;
    }
    panel.Child(Label("Hint", 0, -205, "Esc to resume", kPale, 18, 400, 4, 1, kCentre));
    root.Child(std::move(panel));
    return root.Take();
}

Json SettingsPanelTemplate() {
    ui::LayerScope layer(kSettingsLayer);
    Node root = ui::Root("SettingsPanel", 21);
    root.Component("SettingsPanel");
    Node panel = Panel(40, 820, 640, "SETTINGS");
    const double labelX = -330, controlX = 90;
    auto caption = [&](const std::string& name, double y, const std::string& text) {
        panel.Child(Label(name, labelX + 110, y, text, kPale, 24, 220, 4, 1, "Left"));
    };
    caption("NameCaption", 190, "Name");
    panel.Child(TextField("Name", controlX, 190, 420, "SettingsPanel/Panel/Name/Label", "New Player", 16));

    caption("SensitivityCaption", 120, "Look sensitivity");
    // The slider's own sprite is its track: the thumb is placed along it, presses are read on it.
    Node slider = Sprite("Sensitivity", controlX - 30, 120, "SliderTrack", 360, 20, 3);
    slider.Component("UICollider");
    Json s = Json::Object();
    s.Set("foreground", "SettingsPanel/Panel/Sensitivity/Fill");
    s.Set("thumb", "SettingsPanel/Panel/Sensitivity/Thumb");
    slider.Component("UISlider", std::move(s));
    // Keeps the slider on the stored value whoever writes it (this panel or the bot battle's slider).
    slider.Component("SensitivitySliderInit");
    slider.Child(Sprite("Fill", 0, 0, "SliderFill", 360, 20, 4, kWhite, "Filled"));
    slider.Child(Sprite("Thumb", 0, 0, "SliderThumb", 40, 40, 5, kWhite, "Simple"));
    panel.Child(std::move(slider));
    panel.Child(Label("SensitivityValue", controlX + 200, 120, "", kWhite, 22, 80, 4, 1, kCentre));

    caption("QualityCaption", 50, "Picture quality");
    const char* quality[] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i)
        panel.Child(BackgroundButton(std::string("Quality") + quality[i], controlX - 140 + i * 140.0, 50, 130,
                                     54, "Button", quality[i], 22, "ButtonPressed", kCentre));

    caption("MusicCaption", -20, "Music");
    panel.Child(Switch("Music", controlX - 180, -20, "SettingsPanel/Panel/Music/Check"));
    caption("SoundCaption", -90, "Sound");
    panel.Child(Switch("Sound", controlX - 180, -90, "SettingsPanel/Panel/Sound/Check"));

    caption("RelayCaption", -160, "Relay addresses");
    panel.Child(TextField("Relay", controlX, -160, 420, "SettingsPanel/Panel/Relay/Label",
                          "this computer (host:port or US=host:port,...)", 200));
    panel.Child(Label("RelayStatus", controlX, -200, "", {1.0, 0.55, 0.45}, 16, 420, 4, 1, kCentre));
    panel.Child(
        BackgroundButton("Done", 0, -260, 260, 62, "ButtonGreen", "Done", 28, "ButtonPressed", kCentre));
    root.Child(std::move(panel));
    return root.Take();
}

}  // namespace panelgen
