// Panels: layout in the toolkit's virtual units (1280 x 720, origin at the screen's centre, y up).
#include "Panels.h"

#include <string>
#include <utility>

#include "scenekit/Node.h"

namespace panelgen {
namespace {

using scenekit::Color;
using scenekit::Json;
using scenekit::Node;
using scenekit::Rgba;

const Rgba kWhite{1.0, 1.0, 1.0};
const Rgba kGold{1.0, 0.85, 0.25};
const Rgba kPale{0.85, 0.90, 1.0};
const Rgba kSlab{0.10, 0.12, 0.18};

int gLayer = kPauseLayer;  // the layer of the template being built

Node Ui(const std::string& name, double x = 0, double y = 0) {
    Node n(name);
    n.Layer(gLayer).At(x, y, 0);
    return n;
}

Node Label(const std::string& name, double x, double y, const std::string& text, const Rgba& color, int size,
           double width, int depth = 4, const char* alignment = "Center") {
    Json f = Json::Object();
    f.Set("text", text);
    f.Set("font", size >= 30 ? "DejaVuSans-Bold" : "DejaVuSans");
    f.Set("fontSize", size);
    f.Set("color", Color(color));
    f.Set("width", width);
    f.Set("height", size * 1.4);
    f.Set("depth", depth);
    f.Set("alignment", alignment);
    f.Set("overflowMethod", "ShrinkContent");
    f.Set("maxLineCount", 1);
    Node n = Ui(name, x, y);
    n.Component("UILabel", std::move(f));
    return n;
}

Node Sprite(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
            int depth, const Rgba& color = kWhite, const char* type = "Sliced") {
    Json f = Json::Object();
    f.Set("spriteName", sprite);
    f.Set("type", type);
    f.Set("width", w);
    f.Set("height", h);
    f.Set("depth", depth);
    f.Set("color", Color(color));
    Node n = Ui(name, x, y);
    n.Component("UISprite", std::move(f));
    return n;
}

// Face "Background", text "Label"; the hit box covers the face.
Node Button(const std::string& name, double x, double y, double w, double h, const std::string& sprite,
            const std::string& text, int size) {
    Node b = Ui(name, x, y);
    b.Component("UICollider");
    Json image = Json::Object();
    image.Set("normalSprite", sprite);
    image.Set("pressedSprite", "ButtonPressed");
    b.Component("UIImageButton", std::move(image));
    b.Child(Sprite("Background", 0, 0, sprite, w, h, 3));
    b.Child(Label("Label", 0, 0, text, kWhite, size, w - 24, 5));
    return b;
}

// Everything sits on one panel over a dimmed screen; the dim takes the presses that miss the
// panel, so nothing of the game underneath is pressed while it is up.
Node Root(const std::string& name, int cameraDepth) {
    Node root(name);
    root.Layer(gLayer);
    Json r = Json::Object();
    r.Set("manualHeight", 720);
    r.Set("manualWidth", 1280);
    root.Component("UIRoot", std::move(r));
    Node cam = Ui("Camera");
    Json c = Json::Object();
    c.Set("cullingMask", 1 << gLayer);
    c.Set("depth", cameraDepth);
    cam.Component("UICamera", std::move(c));
    root.Child(std::move(cam));
    return root;
}

Node Panel(int depth, double w, double h, const std::string& title) {
    Node panel = Ui("Panel");
    Json p = Json::Object();
    p.Set("depth", depth);
    panel.Component("UIPanel", std::move(p));
    // Wider than any phone (720 units high: 2340 x 1080 is 1560 wide), as the menus' blockers are;
    // a 1280-wide dim left the sides of a wide screen bright and pressable.
    Node dim = Sprite("Dim", 0, 0, "White", 2600, 1400, 0, {0.0, 0.0, 0.0, 0.6});
    dim.Component("UICollider");
    panel.Child(std::move(dim));
    panel.Child(Sprite("Backing", 0, 0, "White", w - 30, h - 30, 1, kSlab));
    panel.Child(Sprite("Background", 0, 0, "PanelBack", w, h, 2, kSlab));
    panel.Child(Label("Title", 0, h / 2 - 55, title, kGold, 44, w - 80));
    return panel;
}

// A check box: the box, its tick (the toggle's check sprite) and its caption to the right.
Node Switch(const std::string& name, double x, double y, const std::string& checkPath) {
    Node box = Ui(name, x, y);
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
    Node input = Ui(name, x, y);
    input.Component("UICollider");
    Json in = Json::Object();
    in.Set("label", labelPath);
    in.Set("maxChars", maxChars);
    input.Component("UIInput", std::move(in));
    input.Child(Sprite("Background", 0, 0, "InputField", w, 46, 3));
    // The label's text at start is the field's placeholder, shown while nothing is typed.
    input.Child(Label("Label", 0, 0, placeholder, {0.6, 0.65, 0.75}, 20, w - 24, 5));
    return input;
}

}  // namespace

Json PauseMenuTemplate() {
    gLayer = kPauseLayer;
    Node root = Root("PauseMenu", 20);
    root.Component("PauseMenu");
    Node panel = Panel(30, 460, 470, "PAUSED");
    const char* buttons[][3] = {{"Resume", "ButtonGreen", "Resume"},
                                {"Settings", "Button", "Settings"},
                                {"LeaveRound", "Button", "Leave round"},
                                {"Quit", "ButtonRed", "Quit game"}};
    double y = 110;
    for (const auto& b : buttons) {
        panel.Child(Button(b[0], 0, y, 320, 66, b[1], b[2], 28));
        y -= 84;
    }
    panel.Child(Label("Hint", 0, -205, "Esc to resume", kPale, 18, 400));
    root.Child(std::move(panel));
    return root.Take();
}

Json SettingsPanelTemplate() {
    gLayer = kSettingsLayer;
    Node root = Root("SettingsPanel", 21);
    root.Component("SettingsPanel");
    Node panel = Panel(40, 820, 640, "SETTINGS");
    const double labelX = -330, controlX = 90;
    auto caption = [&](const std::string& name, double y, const std::string& text) {
        panel.Child(Label(name, labelX + 110, y, text, kPale, 24, 220, 4, "Left"));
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
    panel.Child(Label("SensitivityValue", controlX + 200, 120, "", kWhite, 22, 80));

    caption("QualityCaption", 50, "Picture quality");
    const char* quality[] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i)
        panel.Child(Button(std::string("Quality") + quality[i], controlX - 140 + i * 140.0, 50, 130, 54,
                           "Button", quality[i], 22));

    caption("MusicCaption", -20, "Music");
    panel.Child(Switch("Music", controlX - 180, -20, "SettingsPanel/Panel/Music/Check"));
    caption("SoundCaption", -90, "Sound");
    panel.Child(Switch("Sound", controlX - 180, -90, "SettingsPanel/Panel/Sound/Check"));

    caption("RelayCaption", -160, "Relay addresses");
    panel.Child(TextField("Relay", controlX, -160, 420, "SettingsPanel/Panel/Relay/Label",
                          "this computer (host:port or US=host:port,...)", 200));
    panel.Child(Label("RelayStatus", controlX, -200, "", {1.0, 0.55, 0.45}, 16, 420));
    panel.Child(Button("Done", 0, -260, 260, 62, "ButtonGreen", "Done", 28));
    root.Child(std::move(panel));
    return root.Take();
}

}  // namespace panelgen
