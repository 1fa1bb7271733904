/*
 * Builds interface nodes such as labels, sprites, buttons, toggles, text inputs, panels and roots,
 * each carrying the component fields it needs. Small helpers fill a Json object for one component,
 * the widget builders attach it to a node made by At, and the larger widgets add labels and
 * sprites as children. The current layer is shared state: LayerScope changes it, the short form of
 * At reads it, and Root uses it for both its own layer and its camera's mask. A root and its
 * contents therefore have to be built under the same scope. Within a widget, depth decides what is
 * drawn on top.
 */
#include "scenekit/Ui.h"

#include <utility>

namespace scenekit::ui {

namespace {
// Process-wide and read at the moment a node is built. Changing it later does not touch nodes that
// already exist.
int gLayer = kLayer;
}  // namespace

// The old layer is saved before the new one is written, so scopes can be nested and unwind in
// reverse order. Keep the object in a named local: a temporary would be destroyed at the end of
// its statement and restore the layer before anything was built.
LayerScope::LayerScope(int layer) : previous_(gLayer) {
    gLayer = layer;
}

LayerScope::~LayerScope() {
    gLayer = previous_;
}

Node At(const std::string& name, double x, double y) {
    return At(name, x, y, gLayer);
}

// Takes an explicit layer and ignores the current one. z stays 0 because widgets are ordered by
// their depth field, not by distance.
Node At(const std::string& name, double x, double y, int layer) {
    Node n(name);
    n.Layer(layer).At(x, y, 0);
    return n;
}

Json TextFields(const std::string& text, const Rgba& color, int size, double width, int depth, int lines) {
    Json f = Json::Object();
    f.Set("text", text);
    // Sizes of 30 and up switch to the bold face, so going from 29 to 30 changes the weight as
    // well as the size.
    f.Set("font", size >= 30 ? "DejaVuSans-Bold" : "DejaVuSans");
    f.Set("fontSize", size);
    f.Set("color", Color(color));
    f.Set("width", width);
    // Allows 1.4 times the font size per line: size 22 on one line gives 30.8, size 24 on two
    // lines gives 67.2.
    f.Set("height", size * 1.4 * lines);
    f.Set("depth", depth);
    return f;
}

// Adds the fitting rules to the plain text fields. Text too long for the box is shrunk rather than
// allowed to spill, so width and lines act as hard limits. A null alignment leaves the field out
// and the component keeps its own default.
Json LabelFields(const std::string& text, const Rgba& color, int size, double width, int depth, int lines,
                 const char* alignment) {
    Json f = TextFields(text, color, size, width, depth, lines);
    if (alignment) f.Set("alignment", alignment);
    f.Set("overflowMethod", "ShrinkContent");
    f.Set("maxLineCount", lines);
    return f;
}

Node Label(const std::string& name, double x, double y, const std::string& text, const Rgba& color, int size,
           double width, int depth, int lines, const char* alignment) {
    Node n = At(name, x, y);
    n.Component("UILabel", LabelFields(text, color, size, width, depth, lines, alignment));
    return n;
}

Json SpriteFields(const std::string& sprite, double w, double h, int depth, const Rgba& color,
                  const char* type) {
    Json f = Json::Object();
    f.Set("spriteName", sprite);
    // Null means the field is not written at all, which differs from writing an empty type.
    if (type) f.Set("type", type);
    f.Set("width", w);
    f.Set("height", h);
    f.Set("depth", depth);
    f.Set("color", Color(color));
    return f;
}

Node Sprite(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
            int depth, const Rgba& color, const char* type) {
    Node n = At(name, x, y);
    n.Component("UISprite", SpriteFields(sprite, w, h, depth, color, type));
    return n;
}

// Names a texture directly through UITexture, where Sprite names a sprite. No colour is written.
Node Picture(const std::string& name, double x, double y, const std::string& picture, double w, double h,
             int depth) {
    Node n = At(name, x, y);
    Json f = Json::Object();
    f.Set("mainTexture", picture);
    f.Set("width", w);
    f.Set("height", h);
    f.Set("depth", depth);
    n.Component("UITexture", std::move(f));
    return n;
}

// Changes the given button in place, so NamedButton can ignore the returned reference.
Node& ClickTo(Node& button, const std::string& component, const std::string& buttonName) {
    Json f = Json::Object();
    f.Set("buttonName", buttonName);
    return button.Component(component, std::move(f));
}

namespace {
// Holds the two states both button styles need. The disabled sprite is added by the callers, since
// it is optional.
Json ImageButtonFields(const std::string& sprite, const std::string& pressedSprite) {
    Json image = Json::Object();
    image.Set("normalSprite", sprite);
    image.Set("pressedSprite", pressedSprite);
    return image;
}
}  // namespace

// The image sits on the button node itself at depth 4, with the label above it at 5. The label is
// 28 narrower than the button, leaving 14 free on each side.
Node Button(const std::string& name, double x, double y, double w, double h, const std::string& text,
            int size, const std::string& sprite, bool greysOut) {
    Node b = At(name, x, y);
    b.Component("UISprite", SpriteFields(sprite, w, h, 4));
    b.Component("UICollider");
    Json image = ImageButtonFields(sprite, "ButtonPressed");
    if (greysOut) image.Set("disabledSprite", "ButtonDisabled");
    b.Component("UIImageButton", std::move(image));
    b.Child(Label("Label", 0, 0, text, kWhite, size, w - 28, 5));
    return b;
}

Node NamedButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
                 const std::string& component, const std::string& buttonName, int size,
                 const std::string& sprite, bool greysOut) {
    Node b = Button(name, x, y, w, h, text, size, sprite, greysOut);
    ClickTo(b, component, buttonName);
    return b;
}

// Unlike Button, the image is a child named "Background" at depth 3, and the node itself holds
// only the collider and the button logic. The caller picks the disabled sprite; null leaves that
// state out.
Node BackgroundButton(const std::string& name, double x, double y, double w, double h,
                      const std::string& sprite, const std::string& text, int size,
                      const std::string& pressedSprite, const char* alignment, const char* disabledSprite) {
    Node b = At(name, x, y);
    b.Component("UICollider");
    Json image = ImageButtonFields(sprite, pressedSprite);
    if (disabledSprite) image.Set("disabledSprite", disabledSprite);
    b.Component("UIImageButton", std::move(image));
    b.Child(Sprite("Background", 0, 0, sprite, w, h, 3));
    b.Child(Label("Label", 0, 0, text, kWhite, size, w - 24, 5, 1, alignment));
    return b;
}

Node CheckBox(const std::string& name, double x, double y, const std::string& text, const std::string& path,
              bool checked, int group, double labelWidth) {
    Node c = At(name, x, y);
    c.Component("UISprite", SpriteFields("Checkbox", 44, 44, 4));
    Json box = Json::Object();
    // The collider reaches over the text so that tapping the words also toggles. With labelWidth
    // 200 it is 254 wide and centred at 100, spanning -27 to 227; the label spans 34 to 234.
    box.Set("size", Json::Numbers({54.0 + labelWidth, 54.0}));
    box.Set("center", Json::Numbers({labelWidth / 2.0, 0.0}));
    c.Component("UICollider", std::move(box));
    Json t = Json::Object();
    t.Set("group", group);
    t.Set("startsChecked", checked);
    // Group 0 means a toggle that stands alone and may be switched off. In any other group one
    // option has to stay chosen.
    t.Set("optionCanBeNone", group == 0);
    // The path must lead to this very node, because the suffix names the "Checkmark" child added
    // below. Rename one and the other has to follow.
    t.Set("checkSprite", path + "/Checkmark");
    c.Component("UIToggle", std::move(t));
    c.Child(Sprite("Checkmark", 0, 0, "CheckboxOn", 44, 44, 5));
    c.Child(Label("Label", 34 + labelWidth / 2.0, 0, text, kPale, 22, labelWidth, 5));
    return c;
}

Node Input(const std::string& name, double x, double y, double w, const std::string& text, int maxChars) {
    Node input = At(name, x, y);
    input.Component("UISprite", SpriteFields("InputField", w, 52, 4));
    input.Component("UICollider");
    Json in = Json::Object();
    in.Set("maxChars", maxChars);
    input.Component("UIInput", std::move(in));
    // The label is a child made here, whereas TextField makes none and points to an existing label
    // by path.
    input.Child(Label("Label", 0, 0, text, kWhite, 24, w - 24, 5));
    return input;
}

Node TextField(const std::string& name, double x, double y, double w, double h, const std::string& labelPath,
               int maxChars) {
    Node input = At(name, x, y);
    input.Component("UICollider");
    Json in = Json::Object();
    // The caller must make sure a label exists at this path; only the background is created here.
    in.Set("label", labelPath);
    in.Set("maxChars", maxChars);
    input.Component("UIInput", std::move(in));
    input.Child(Sprite("Background", 0, 0, "InputField", w, h, 3));
    return input;
}

Node Panel(const std::string& name, int depth, bool active) {
    Node p = At(name);
    Json f = Json::Object();
    f.Set("depth", depth);
    p.Component("UIPanel", std::move(f));
    // Active is called only to switch the panel off; otherwise the node keeps its default state.
    if (!active) p.Active(false);
    return p;
}

// Uses two depths, depth and depth + 1, so the panel's content should start above both. The slab
// is 30 smaller each way, which keeps it 15 inside the frame's edges. With takesTouches its
// collider catches touches that would otherwise reach widgets behind the panel.
void AddBacking(Node& panel, double w, double h, int depth, bool takesTouches) {
    Node backing = Sprite("Backing", 0, 0, "White", w - 30, h - 30, depth, kSlab);
    if (takesTouches) backing.Component("UICollider");
    panel.Child(std::move(backing));
    panel.Child(Sprite("Background", 0, 0, "PanelBack", w, h, depth + 1, kSlab));
}

Node Camera(const std::string& name, int depth, int mask) {
    Node cam = At(name);
    Json f = Json::Object();
    f.Set("cullingMask", mask);
    f.Set("depth", depth);
    cam.Component("UICamera", std::move(f));
    return cam;
}

Node Root(const std::string& name, int cameraDepth) {
    Node root(name);
    root.Layer(gLayer);
    Json f = Json::Object();
    f.Set("manualHeight", 720);
    f.Set("manualWidth", 1280);
    root.Component("UIRoot", std::move(f));
    // The mask has a single bit set: layer 5 gives 32. The camera therefore draws that layer
    // alone, and a node built under another LayerScope would not appear through this root.
    root.Child(Camera("Camera", cameraDepth, 1 << gLayer));
    return root;
}

Node AdaptedRoot(const std::string& name) {
    Node root = Root(name);
    Json adapt = Json::Object();
    adapt.Set("isNeedAdapt", true);
    root.Component("IphoneXUIAdapt", std::move(adapt));
    return root;
}

Node Backdrop(const std::string& name, const Rgba& color) {
    Node b = At(name);
    // At 2600 by 1400 the fill is about twice the 1280 by 720 design size, so it still covers
    // screens of other shapes. Depths 0 and 1 keep it beneath the widgets, which start at 3.
    b.Child(Sprite("Fill", 0, 0, "White", 2600, 1400, 0, color));
    b.Child(Sprite("Band", 0, 0, "White", 2600, 480, 1, {color.r + 0.05, color.g + 0.05, color.b + 0.07}));
    return b;
}

Node PanelDirector(const std::string& name, const std::string& loadingRoot,
                   const std::string& interfaceRoot) {
    Node d(name);
    Json f = Json::Object();
    // An empty path leaves its field out instead of writing an empty string. The node is made
    // without At because it shows nothing and needs no layer or position.
    if (!loadingRoot.empty()) f.Set("mUIRootLoading", loadingRoot);
    if (!interfaceRoot.empty()) f.Set("lUIRootLoading", interfaceRoot);
    d.Component("UIMenuDirector", std::move(f));
    d.Component("UIMenuDirectorExt");
    return d;
}

}  // namespace scenekit::ui
