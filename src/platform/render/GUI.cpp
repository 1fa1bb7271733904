// GUI: the immediate-mode calls of OnGUI, drawn into the frame's GUI list.
#include "platform/render/GUI.h"

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace cb {

Color GUI::color = Color::white();

namespace {
DrawList2D* gList = nullptr;

Color Tint(Color c) {
    return Color(c.r * GUI::color.r, c.g * GUI::color.g, c.b * GUI::color.b, c.a * GUI::color.a);
}

TextStyle ToTextStyle(const GUIStyle& s) {
    TextStyle t;
    t.font = s.font;
    t.size = s.fontSize;
    t.color = Tint(s.textColor);
    t.alignment = s.alignment;
    t.verticalAlignment = s.verticalAlignment;
    t.wrap = s.wordWrap;
    return t;
}

void Background(const Rect& r, const GUIStyle& style) {
    if (gList && style.background.texture) gList->DrawSprite(r, style.background, Tint(Color::white()));
}

void Content(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (!gList || text.empty()) return;
    float p = style.padding;
    gList->DrawText(Rect(r.x + p, r.y + p, r.width - 2 * p, r.height - 2 * p), text, ToTextStyle(style));
}
}  // namespace

GUIStyle& GUI::boxStyle() {
    static GUIStyle style = [] {
        GUIStyle s;
        s.alignment = TextAlignment::Center;
        s.verticalAlignment = TextVerticalAlignment::Middle;
        s.padding = 4.0f;
        return s;
    }();
    return style;
}

GUIStyle& GUI::labelStyle() {
    static GUIStyle style = [] {
        GUIStyle s;
        s.wordWrap = true;
        return s;
    }();
    return style;
}

Vector2 GUIStyle::CalcSize(std::string_view text) const {
    TextLayout layout = DrawList2D::LayoutText(text, ToTextStyle(*this));
    Vector2 size(layout.extent.x + 2 * padding, layout.extent.y + 2 * padding);
    return Vector2(std::max(size.x, background.size.x), std::max(size.y, background.size.y));
}

Vector2 GUIStyle::CalcSize(const Texture& picture) const {
    Vector2 size(static_cast<float>(picture.width()) + 2 * padding,
                 static_cast<float>(picture.height()) + 2 * padding);
    return Vector2(std::max(size.x, background.size.x), std::max(size.y, background.size.y));
}

void GUI::DrawTexture(const Rect& position, const Texture& picture) {
    if (gList) gList->DrawTexture(position, picture, Tint(Color::white()));
}

void GUI::DrawTexture(const Rect& position, const Sprite& picture) {
    if (gList && picture.texture) gList->DrawSprite(position, picture, Tint(Color::white()));
}

void GUI::Box(const Rect& position, const Texture& picture) {
    // A box with a picture shows the picture as its background, as the crosshair bars use it.
    if (gList) gList->DrawTexture(position, picture, Tint(Color::white()));
}

void GUI::Box(const Rect& position, std::string_view text) {
    Box(position, text, boxStyle());
}

void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!gList) return;
    if (style.background.texture)
        Background(position, style);
    else
        gList->DrawRect(position, Tint(Color(0.0f, 0.0f, 0.0f, 0.55f)));
    Content(position, text, style);
}

void GUI::Label(const Rect& position, std::string_view text) {
    Label(position, text, labelStyle());
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    Background(position, style);
    Content(position, text, style);
}

DrawList2D* GUI::currentList() {
    return gList;
}

void GUI::BeginPass(DrawList2D* list) {
    gList = list;
    color = Color::white();
}

void GUI::EndPass() {
    gList = nullptr;
}

}  // namespace cb
