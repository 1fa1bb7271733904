// DrawList2D: the frame's 2D drawing (textured coloured quads, sprites, text) in screen pixels, clipped,
// in painter's order. The widget toolkit and the immediate-mode GUI draw through it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

class Font;
class Texture;
struct Sprite;

// Coordinates: pixels of the render target, origin at its top-left corner, x right, y down.
// Texture coordinates: 0..1, (0, 0) at the top-left pixel of the picture.
// Later draws cover earlier ones; there is no depth sorting here (the caller orders its draws).

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

// How a filled sprite shows a part of itself (a cool-down overlay, a health bar).
enum class FillMethod {
    Horizontal,  // from the left edge (inverted: from the right)
    Vertical,    // from the bottom edge (inverted: from the top)
    Radial360,   // clockwise from twelve o'clock (inverted: counter-clockwise)
};

struct TextStyle {
    Font* font = nullptr;  // null: Font::Default()
    float size = 16.0f;    // pixel height of the em box
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Left;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Top;
    bool wrap = false;         // break lines at spaces (or inside a word too long) to fit the box width
    bool shrinkToFit = false;  // scale the size down (to no less than 4 px) until the text fits the box
    float lineSpacing = 0.0f;  // extra pixels between lines
    // A drop shadow drawn first, offset by `shadowOffset`; a clear colour draws none.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{1.0f, 1.0f};
};

// The result of laying out a text in a box.
struct TextLayout {
    std::vector<std::string> lines;
    float size = 0.0f;  // the pixel size used (smaller than asked after shrink to fit)
    Vector2 extent;     // width of the widest line, height of all lines
};

struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// A record of one draw call as the caller made it, kept for tests and tools. Draws that the clip
// rectangle hides completely are not recorded (and not drawn).
struct DrawItem2D {
    enum class Kind { Rect, Texture, Sprite, Quad, Text };
    Kind kind = Kind::Rect;
    Rect rect;                         // where the caller asked to draw
    Rect visible;                      // `rect` cut to the clip rectangle
    Color color;                       // tint, or text colour
    const Texture* texture = nullptr;  // null for text (its glyph pages are in the batches)
    std::string name;                  // sprite name or texture name; for text: the text itself
    float fontSize = 0.0f;             // text only: the pixel size drawn
    float fillAmount = 1.0f;           // filled sprites only
};

// A run of triangles sharing one texture and one clip rectangle (scissor).
struct DrawBatch2D {
    const Texture* texture = nullptr;
    Rect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList2D {
  public:
    // Empties the list for a target of `width` x `height` pixels; the clip is the whole target.
    void Begin(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Clipping: each pushed rectangle is intersected with the current one.
    void PushClip(const Rect& rect);
    void PopClip();
    Rect clip() const;

    void DrawRect(const Rect& rect, Color color);
    void DrawTexture(const Rect& rect, const Texture& texture, Color tint = Color::white(),
                     const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // Nine-sliced when the sprite has borders and `rect` is not its natural size.
    void DrawSprite(const Rect& rect, const Sprite& sprite, Color tint = Color::white());
    // Shows `amount` (0..1) of the sprite by `method`; amount 1 draws it whole, 0 draws nothing.
    void DrawSpriteFilled(const Rect& rect, const Sprite& sprite, Color tint, FillMethod method, float amount,
                          bool invert = false);
    // Any four corners in order around the quad (for rotated pictures). Null texture: solid colour.
    void DrawQuad(const Vertex2D (&corners)[4], const Texture* texture);
    // Lays the text out in `box` and draws it; returns the layout used.
    TextLayout DrawText(const Rect& box, std::string_view utf8, const TextStyle& style);

    // Layout without drawing. Line breaks ("\n") always break; `maxWidth` applies when wrapping.
    static TextLayout LayoutText(std::string_view utf8, const TextStyle& style,
                                 float maxWidth = std::numeric_limits<float>::infinity(),
                                 float maxHeight = std::numeric_limits<float>::infinity());

    const std::vector<DrawItem2D>& items() const { return items_; }
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch2D>& batches() const { return batches_; }

    // Test helpers: the first recorded item of a kind whose name is `name`, or null.
    const DrawItem2D* FindItem(DrawItem2D::Kind kind, std::string_view name) const;

  private:
    void Record(DrawItem2D item);
    bool Hidden(const Rect& rect) const;
    void AddQuad(const Vertex2D (&corners)[4], const Texture* texture);
    void AddTriangleFan(const std::vector<Vertex2D>& fan, const Texture* texture);
    void UseBatch(const Texture* texture);
    void AddSlicedSprite(const Rect& rect, const Sprite& sprite, Color tint);

    int width_ = 0;
    int height_ = 0;
    std::vector<Rect> clips_;
    std::vector<DrawItem2D> items_;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch2D> batches_;
};

// Intersection of two rectangles; empty (zero size) when they do not overlap.
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace cb
