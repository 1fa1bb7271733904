// Builders of widget-toolkit objects shared by the scene and menu generators: an interface root with
// its camera, panels, labels, sprites, buttons, check boxes and text fields, in virtual units of a
// 1280 x 720 interface (origin at the screen's centre, y up). The bodies are in src/Ui.cpp.
#pragma once

#include <string>

#include "scenekit/Node.h"

namespace scenekit::ui {

// Interface widgets live on one layer, the only one the interface camera draws, unless a
// LayerScope gives them another.
inline constexpr int kLayer = 5;
inline constexpr int kMask = 1 << kLayer;

inline const Rgba kWhite{1.0, 1.0, 1.0};
inline const Rgba kGold{1.0, 0.85, 0.25};
inline const Rgba kPale{0.85, 0.90, 1.0};
inline const Rgba kDim{0.62, 0.68, 0.78};
inline const Rgba kSlab{0.10, 0.12, 0.18};
inline const Rgba kRed{1.0, 0.45, 0.40};
// The text a field shows until something is typed, dimmer than typed text.
inline const Rgba kPlaceholder{0.6, 0.65, 0.75};

// The layer of the widgets built while it lives (kLayer outside every scope): for interfaces, such
// as a lobby or a pop-up template, drawn by a camera of their own.
class LayerScope {
  public:
    explicit LayerScope(int layer);
    ~LayerScope();
    LayerScope(const LayerScope&) = delete;
    LayerScope& operator=(const LayerScope&) = delete;

  private:
    int previous_;
};

// A widget node: the current layer, at (x, y).
Node At(const std::string& name, double x = 0, double y = 0);
Node At(const std::string& name, double x, double y, int layer);

// A label's text, font (bold from size 30), colour and box; `lines` lines high.
Json TextFields(const std::string& text, const Rgba& color, int size, double width, int depth, int lines = 1);
// TextFields that shrink the text to fit `lines` lines; `alignment`, when given, stands before the
// overflow fields.
Json LabelFields(const std::string& text, const Rgba& color, int size, double width, int depth, int lines = 1,
                 const char* alignment = nullptr);
Node Label(const std::string& name, double x, double y, const std::string& text, const Rgba& color, int size,
           double width, int depth = 6, int lines = 1, const char* alignment = nullptr);

// A sprite's fields; a null `type` leaves the toolkit's default (simple).
Json SpriteFields(const std::string& sprite, double w, double h, int depth, const Rgba& color = kWhite,
                  const char* type = "Sliced");
Node Sprite(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
            int depth, const Rgba& color = kWhite, const char* type = "Sliced");

// A picture widget (map pictures, guide pages).
Node Picture(const std::string& name, double x, double y, const std::string& picture, double w, double h,
             int depth);

// Sends the button's clicks to `component` as `buttonName`.
Node& ClickTo(Node& button, const std::string& component, const std::string& buttonName);

// A button: its face is the button's own sprite (pressed and normal follow the finger), its text
// the child "Label"; the hit box is the face. The caller adds the component a click reaches.
// `greysOut`: the face turns grey while the button is disabled.
Node Button(const std::string& name, double x, double y, double w, double h, const std::string& text,
            int size = 28, const std::string& sprite = "Button", bool greysOut = false);

// A button whose click goes to one component with a `buttonName` field.
Node NamedButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
                 const std::string& component, const std::string& buttonName, int size = 28,
                 const std::string& sprite = "Button", bool greysOut = false);

// A button whose face is the child "Background" (a sprite the button, or a panel, can switch) at
// depth 3 and its text the child "Label" at depth 5; the hit box covers the face.
Node BackgroundButton(const std::string& name, double x, double y, double w, double h,
                      const std::string& sprite, const std::string& text, int size,
                      const std::string& pressedSprite, const char* alignment = nullptr,
                      const char* disabledSprite = nullptr);

// A check box with its tick as the child "Checkmark"; `group` > 0 makes boxes of one group exclusive.
Node CheckBox(const std::string& name, double x, double y, const std::string& text, const std::string& path,
              bool checked, int group = 0, double labelWidth = 150);

// A text field: a framed box, the text in the child "Label".
Node Input(const std::string& name, double x, double y, double w, const std::string& text, int maxChars);

// A text field whose box is the child "Background" at depth 3 and whose text is the label at
// `labelPath`; the caller adds that label as the child "Label".
Node TextField(const std::string& name, double x, double y, double w, double h, const std::string& labelPath,
               int maxChars);

Node Panel(const std::string& name, int depth, bool active = true);

// Behind a panel's content: an opaque slab "Backing" inside the rounded rim of the see-through
// panel sprite "Background" (w x h), at `depth` and the one above. `takesTouches`: the slab takes
// the presses that miss the panel's controls.
void AddBacking(Node& panel, double w, double h, int depth, bool takesTouches = false);

Node Camera(const std::string& name, int depth, int mask);

// The top of an interface: the toolkit's root on the current layer and its camera "Camera", which
// draws that layer.
Node Root(const std::string& name, int cameraDepth = 5);
// A root whose screen is the phone's too: its corner widgets keep clear of rounded corners and
// notches.
Node AdaptedRoot(const std::string& name);

// A full-screen backdrop: a dark slab with a lighter band across the middle.
Node Backdrop(const std::string& name, const Rgba& color);

// The panel director and the button front; `loadingRoot` is shown while `interfaceRoot` is put
// away (both empty: a scene without a loading screen).
Node PanelDirector(const std::string& name, const std::string& loadingRoot = "",
                   const std::string& interfaceRoot = "");

}  // namespace scenekit::ui
