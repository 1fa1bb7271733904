// Builders of widget-toolkit objects for the menu generators: an interface root with its camera,
// panels, labels, sprites, buttons, check boxes and text fields, in virtual units of a 1280 x 720
// interface (origin at the screen's centre, y up).
#pragma once

#include <string>
#include <utility>

#include "scenekit/Node.h"

namespace scenekit::ui {

// Every menu widget lives on one layer, the only one the menu's camera draws.
inline constexpr int kLayer = 5;
inline constexpr int kMask = 1 << kLayer;

inline const Rgba kWhite{1.0, 1.0, 1.0};
inline const Rgba kGold{1.0, 0.85, 0.25};
inline const Rgba kPale{0.85, 0.90, 1.0};
inline const Rgba kDim{0.62, 0.68, 0.78};
inline const Rgba kSlab{0.10, 0.12, 0.18};
inline const Rgba kRed{1.0, 0.45, 0.40};

inline Node At(const std::string& name, double x = 0, double y = 0, int layer = kLayer) {
    Node n(name);
    n.Layer(layer).At(x, y, 0);
    return n;
}

inline Json LabelFields(const std::string& text, const Rgba& color, int size, double width, int depth,
                        int lines = 1) {
    Json f = Json::Object();
    f.Set("text", text);
    f.Set("font", size >= 30 ? "DejaVuSans-Bold" : "DejaVuSans");
    f.Set("fontSize", size);
    f.Set("color", Color(color));
    f.Set("width", width);
    f.Set("height", size * 1.4 * lines);
    f.Set("depth", depth);
    f.Set("overflowMethod", "ShrinkContent");
    f.Set("maxLineCount", lines);
    return f;
}

inline Node Label(const std::string& name, double x, double y, const std::string& text, const Rgba& color,
                  int size, double width, int depth = 6, int lines = 1) {
    Node n = At(name, x, y);
    n.Component("UILabel", LabelFields(text, color, size, width, depth, lines));
    return n;
}

inline Json SpriteFields(const std::string& sprite, double w, double h, int depth,
                         const Rgba& color = kWhite) {
    Json f = Json::Object();
    f.Set("spriteName", sprite);
    f.Set("type", "Sliced");
    f.Set("width", w);
    f.Set("height", h);
    f.Set("depth", depth);
    f.Set("color", Color(color));
    return f;
}

inline Node Sprite(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
                   int depth, const Rgba& color = kWhite) {
    Node n = At(name, x, y);
    n.Component("UISprite", SpriteFields(sprite, w, h, depth, color));
    return n;
}

// A picture widget (map pictures, guide pages).
inline Node Picture(const std::string& name, double x, double y, const std::string& picture, double w,
                    double h, int depth) {
    Node n = At(name, x, y);
    Json f = Json::Object();
    f.Set("mainTexture", picture);
    f.Set("width", w);
    f.Set("height", h);
    f.Set("depth", depth);
    n.Component("UITexture", std::move(f));
    return n;
}

// A button: its face is the button's own sprite (pressed and normal follow the finger), its text
// the child "Label"; the hit box is the face. The caller adds the component a click reaches.
inline Node Button(const std::string& name, double x, double y, double w, double h, const std::string& text,
                   int size = 28, const std::string& sprite = "Button") {
    Node b = At(name, x, y);
    b.Component("UISprite", SpriteFields(sprite, w, h, 4));
    b.Component("UICollider");
    Json image = Json::Object();
    image.Set("normalSprite", sprite);
    image.Set("pressedSprite", "ButtonPressed");
    b.Component("UIImageButton", std::move(image));
    b.Child(Label("Label", 0, 0, text, kWhite, size, w - 28, 5));
    return b;
}

// A button whose click goes to one component with a `buttonName` field.
inline Node NamedButton(const std::string& name, double x, double y, double w, double h,
                        const std::string& text, const std::string& component, const std::string& buttonName,
                        int size = 28, const std::string& sprite = "Button") {
    Node b = Button(name, x, y, w, h, text, size, sprite);
    Json f = Json::Object();
    f.Set("buttonName", buttonName);
    b.Component(component, std::move(f));
    return b;
}

// A check box with its tick as the child "Checkmark"; `group` > 0 makes boxes of one group exclusive.
inline Node CheckBox(const std::string& name, double x, double y, const std::string& text,
                     const std::string& path, bool checked, int group = 0, double labelWidth = 150) {
    Node c = At(name, x, y);
    c.Component("UISprite", SpriteFields("Checkbox", 44, 44, 4));
    Json box = Json::Object();
    box.Set("size", Json::Numbers({54.0 + labelWidth, 54.0}));
    box.Set("center", Json::Numbers({labelWidth / 2.0, 0.0}));
    c.Component("UICollider", std::move(box));
    Json t = Json::Object();
    t.Set("group", group);
    t.Set("startsChecked", checked);
    t.Set("optionCanBeNone", group == 0);
    t.Set("checkSprite", path + "/Checkmark");
    c.Component("UIToggle", std::move(t));
    c.Child(Sprite("Checkmark", 0, 0, "CheckboxOn", 44, 44, 5));
    Node label = Label("Label", 34 + labelWidth / 2.0, 0, text, kPale, 22, labelWidth, 5);
    c.Child(std::move(label));
    return c;
}

// A text field: a framed box, the text in the child "Label".
inline Node Input(const std::string& name, double x, double y, double w, const std::string& text,
                  int maxChars) {
    Node input = At(name, x, y);
    input.Component("UISprite", SpriteFields("InputField", w, 52, 4));
    input.Component("UICollider");
    Json in = Json::Object();
    in.Set("maxChars", maxChars);
    input.Component("UIInput", std::move(in));
    input.Child(Label("Label", 0, 0, text, kWhite, 24, w - 24, 5));
    return input;
}

inline Node Panel(const std::string& name, int depth, bool active = true) {
    Node p = At(name);
    Json f = Json::Object();
    f.Set("depth", depth);
    p.Component("UIPanel", std::move(f));
    if (!active) p.Active(false);
    return p;
}

inline Node Camera(const std::string& name, int depth, int mask) {
    Node cam = At(name);
    Json f = Json::Object();
    f.Set("cullingMask", mask);
    f.Set("depth", depth);
    cam.Component("UICamera", std::move(f));
    return cam;
}

// The top of an interface: the toolkit's root and its camera "Camera".
inline Node Root(const std::string& name) {
    Node root(name);
    root.Layer(kLayer);
    Json f = Json::Object();
    f.Set("manualHeight", 720);
    f.Set("manualWidth", 1280);
    root.Component("UIRoot", std::move(f));
    root.Child(Camera("Camera", 5, kMask));
    return root;
}

// A full-screen backdrop: a dark slab with a lighter band across the middle.
inline Node Backdrop(const std::string& name, const Rgba& color) {
    Node b = At(name);
    b.Child(Sprite("Fill", 0, 0, "White", 2600, 1400, 0, color));
    b.Child(Sprite("Band", 0, 0, "White", 2600, 480, 1, {color.r + 0.05, color.g + 0.05, color.b + 0.07}));
    return b;
}

}  // namespace scenekit::ui
