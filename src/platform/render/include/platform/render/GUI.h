// GUI: immediate-mode drawing of boxes, pictures and text from OnGUI, in screen pixels.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Sprite.h"

namespace cb {

class Texture;

// Text and background of a GUI element. `CalcSize` gives the natural size of a content.
struct GUIStyle {
    Font* font = nullptr;  // null: Font::Default()
    float fontSize = 16.0f;
    Color textColor = Color::white();
    TextAlignment alignment = TextAlignment::Left;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Top;
    bool wordWrap = false;
    // Drawn stretched (or nine-sliced) under the content; an empty sprite draws none.
    Sprite background;
    float padding = 0.0f;

    Vector2 CalcSize(std::string_view text) const;
    // A picture's natural size plus padding, at least the background's size.
    Vector2 CalcSize(const Texture& picture) const;
};

// Coordinates: pixels, origin at the top-left of the screen, y down, as OnGUI expects.
// Calls outside an OnGUI pass are ignored (there is nothing to draw into).
class GUI {
  public:
    // Tint applied to everything drawn after it is set; reset to white at each pass.
    static Color color;

    static void DrawTexture(const Rect& position, const Texture& picture);
    static void DrawTexture(const Rect& position, const Sprite& picture);
    static void Box(const Rect& position, const Texture& picture);
    static void Box(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);

    // The default styles of Box and Label.
    static GUIStyle& boxStyle();
    static GUIStyle& labelStyle();

    // The pass in progress, set by the renderer around the OnGUI hooks (null outside them).
    static DrawList2D* currentList();
    static void BeginPass(DrawList2D* list);
    static void EndPass();
};

}  // namespace cb
