// DrawList2D: geometry and records of the frame's 2D drawing.
#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace cb {

// Turns the frame's 2D drawing calls into vertices, indices and batches, and keeps a record of
// each call that can be searched by name. Begin must open every frame, since it resets the buffers
// and the clip stack. A drawing call first drops out if it lies outside the current clip, then
// records itself, then adds geometry to the current batch. A batch breaks when the texture or the
// clip changes. Records and batches hold plain texture pointers, so the textures must outlive the
// list's use.
Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that only touch count as empty, and the size is set to zero so that it never goes
    // negative.
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0.0f, 0.0f);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

namespace {
bool Empty(const Rect& r) {
    return r.width <= 0.0f || r.height <= 0.0f;
}

Vertex2D V(float x, float y, float u, float v, Color c) {
    return Vertex2D{Vector2(x, y), Vector2(u, v), c};
}

// Corners go round from (x, y) to (xMax, yMax) and back, y pointing down. AddQuad's index pattern
// relies on this circular order, and so must corners passed to DrawQuad.
void QuadCorners(const Rect& r, const Rect& uv, Color c, Vertex2D (&out)[4]) {
    out[0] = V(r.x, r.y, uv.x, uv.y, c);
    out[1] = V(r.xMax(), r.y, uv.xMax(), uv.y, c);
    out[2] = V(r.xMax(), r.yMax(), uv.xMax(), uv.yMax(), c);
    out[3] = V(r.x, r.yMax(), uv.x, uv.yMax(), c);
}
}  // namespace

void DrawList2D::Begin(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The lowest entry is the whole surface; PopClip refuses to remove it, so an extra pop does no
    // harm.
    clips_.assign(1, Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)));
    items_.clear();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList2D::PushClip(const Rect& rect) {
    // Intersecting with the current clip means a nested clip can only narrow the area, never
    // reopen it.
    clips_.push_back(IntersectRects(clip(), rect));
}

void DrawList2D::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

Rect DrawList2D::clip() const {
    return clips_.empty() ? Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_))
                          : clips_.back();
}

bool DrawList2D::Hidden(const Rect& rect) const {
    return Empty(IntersectRects(rect, clip()));
}

void DrawList2D::Record(DrawItem2D item) {
    // The item keeps its full rectangle as well, so the record tells both what was asked for and
    // what shows.
    item.visible = IntersectRects(item.rect, clip());
    items_.push_back(std::move(item));
}

void DrawList2D::UseBatch(const Texture* texture) {
    // Plain colours use a white texture, which lets them go through the same path as textured
    // quads.
    if (!texture) texture = Texture::White().get();
    Rect c = clip();
    if (!batches_.empty()) {
        DrawBatch2D& last = batches_.back();
        if (last.texture == texture && last.clip == c) return;
        // A batch that has no indices yet is re-aimed instead of being left behind as an empty
        // draw.
        if (last.indexCount == 0) {
            last.texture = texture;
            last.clip = c;
            return;
        }
    }
    // The start is the current end of the index buffer, so indices may only be appended after this
    // call.
    batches_.push_back(DrawBatch2D{texture, c, static_cast<std::uint32_t>(indices_.size()), 0});
}

void DrawList2D::AddQuad(const Vertex2D (&corners)[4], const Texture* texture) {
    UseBatch(texture);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    // Two triangles share the diagonal from corner 0 to corner 2: with base 4 the indices are 4,
    // 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

void DrawList2D::AddTriangleFan(const std::vector<Vertex2D>& fan, const Texture* texture) {
    if (fan.size() < 3) return;
    UseBatch(texture);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), fan.begin(), fan.end());
    // Every triangle shares the first point, so n points give n - 2 triangles.
    for (std::uint32_t i = 1; i + 1 < fan.size(); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
        batches_.back().indexCount += 3;
    }
}

void DrawList2D::DrawRect(const Rect& rect, Color color) {
    // A fully transparent rectangle leaves no record either, unlike a texture or sprite with a
    // transparent tint.
    if (Hidden(rect) || color.a <= 0.0f) return;
    Record(DrawItem2D{DrawItem2D::Kind::Rect, rect, {}, color, nullptr, {}, 0.0f, 1.0f});
    Vertex2D q[4];
    QuadCorners(rect, Rect(0, 0, 1, 1), color, q);
    AddQuad(q, nullptr);
}

void DrawList2D::DrawTexture(const Rect& rect, const Texture& texture, Color tint, const Rect& uv) {
    if (Hidden(rect)) return;
    Record(DrawItem2D{DrawItem2D::Kind::Texture, rect, {}, tint, &texture, texture.name(), 0.0f, 1.0f});
    Vertex2D q[4];
    QuadCorners(rect, uv, tint, q);
    AddQuad(q, &texture);
}

void DrawList2D::DrawSprite(const Rect& rect, const Sprite& sprite, Color tint) {
    if (Hidden(rect) || !sprite.texture) return;
    Record(
        DrawItem2D{DrawItem2D::Kind::Sprite, rect, {}, tint, sprite.texture.get(), sprite.name, 0.0f, 1.0f});
    // Within half a pixel of its own size a sliced sprite needs no stretching, so one quad
    // replaces up to nine.
    bool natural =
        std::fabs(rect.width - sprite.size.x) < 0.5f && std::fabs(rect.height - sprite.size.y) < 0.5f;
    if (sprite.sliced() && !natural) {
        AddSlicedSprite(rect, sprite, tint);
        return;
    }
    Vertex2D q[4];
    QuadCorners(rect, sprite.uv, tint, q);
    AddQuad(q, sprite.texture.get());
}

void DrawList2D::AddSlicedSprite(const Rect& rect, const Sprite& s, Color tint) {
    // Borders shrink in proportion when the rectangle is smaller than the two borders together.
    float sx = std::min(1.0f, rect.width / std::max(s.borderLeft + s.borderRight, 1e-3f));
    float sy = std::min(1.0f, rect.height / std::max(s.borderTop + s.borderBottom, 1e-3f));
    float xs[4] = {rect.x, rect.x + s.borderLeft * sx, rect.xMax() - s.borderRight * sx, rect.xMax()};
    float ys[4] = {rect.y, rect.y + s.borderTop * sy, rect.yMax() - s.borderBottom * sy, rect.yMax()};
    // Texture coordinates per sprite pixel, used to place the border cuts inside the sprite's part
    // of the texture.
    float du = s.size.x > 0 ? s.uv.width / s.size.x : 0.0f;
    float dv = s.size.y > 0 ? s.uv.height / s.size.y : 0.0f;
    // The texture cuts use the unscaled borders, so a shrunken border shows its whole image
    // squeezed, not cropped.
    float us[4] = {s.uv.x, s.uv.x + s.borderLeft * du, s.uv.xMax() - s.borderRight * du, s.uv.xMax()};
    float vs[4] = {s.uv.y, s.uv.y + s.borderTop * dv, s.uv.yMax() - s.borderBottom * dv, s.uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect r(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            // Skips cells without area; a sprite with only left and right borders draws just the
            // three cells of the middle row.
            if (Empty(r)) continue;
            Rect uv(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]);
            Vertex2D q[4];
            QuadCorners(r, uv, tint, q);
            AddQuad(q, s.texture.get());
        }
    }
}

// Draws a share of the sprite, as progress bars and cooldown dials need. Zero draws and records
// nothing, and a full amount goes through DrawSprite with its slicing. Anything between is cut
// from the plain, unsliced image.
void DrawList2D::DrawSpriteFilled(const Rect& rect, const Sprite& sprite, Color tint, FillMethod method,
                                  float amount, bool invert) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || Hidden(rect) || !sprite.texture) return;
    if (amount >= 1.0f) {
        DrawSprite(rect, sprite, tint);
        // The back item is surely this sprite's, because the checks above already ruled out both
        // cases in which DrawSprite returns without recording.
        items_.back().fillAmount = 1.0f;
        return;
    }
    // Records the full rectangle with the amount, not the part that is filled.
    Record(DrawItem2D{
        DrawItem2D::Kind::Sprite, rect, {}, tint, sprite.texture.get(), sprite.name, 0.0f, amount});
    const Rect& uv = sprite.uv;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect r = rect, t = uv;
        if (method == FillMethod::Horizontal) {
            // Rectangle and texture area shrink by the same share, so the image is cropped, not
            // squashed. With width 100 and amount 0.25 it covers 0 to 25, or 75 to 100 when
            // inverted.
            r.width *= amount;
            t.width *= amount;
            if (invert) {
                r.x = rect.xMax() - r.width;
                t.x = uv.xMax() - t.width;
            }
        } else {
            r.height *= amount;
            t.height *= amount;
            if (!invert) {  // from the bottom edge up
                r.y = rect.yMax() - r.height;
                t.y = uv.yMax() - t.height;
            }
        }
        Vertex2D q[4];
        QuadCorners(r, t, tint, q);
        AddQuad(q, sprite.texture.get());
        return;
    }
    // Radial: a fan from the centre, swept from twelve o'clock, with the sweep edge on the rectangle.
    Vector2 c = rect.center();
    auto point = [&](float angle) {
        float dx = std::sin(angle), dy = -std::cos(angle);
        // Stretches the direction until its longer component is 1, which puts the point on the
        // rectangle's edge: at 45 degrees both components become 1, the corner. The divisions by
        // width and height below are sound because Hidden has rejected empty rectangles.
        float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        float px = c.x + dx * k * rect.width * 0.5f, py = c.y + dy * k * rect.height * 0.5f;
        float u = uv.x + (px - rect.x) / rect.width * uv.width;
        float v = uv.y + (py - rect.y) / rect.height * uv.height;
        return V(px, py, u, v, tint);
    };
    const float total = amount * 2.0f * 3.14159265f;
    // The steps grow with the angle, 32 for a full turn; a quarter takes 8 steps of 11.25 degrees.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 32.0f)));
    std::vector<Vertex2D> fan;
    fan.push_back(V(c.x, c.y, uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f, tint));
    for (int i = 0; i <= steps; ++i) {
        float a = total * static_cast<float>(i) / steps;
        // A negative angle sweeps the other way, anticlockwise on screen.
        fan.push_back(point(invert ? -a : a));
    }
    AddTriangleFan(fan, sprite.texture.get());
}

void DrawList2D::DrawQuad(const Vertex2D (&corners)[4], const Texture* texture) {
    // The corners may be rotated or skewed, so clipping and the record use the box around them.
    float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
    for (const Vertex2D& v : corners) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    Rect bounds(x0, y0, x1 - x0, y1 - y0);
    if (Hidden(bounds)) return;
    Record(DrawItem2D{DrawItem2D::Kind::Quad,
                      bounds,
                      {},
                      corners[0].color,
                      texture,
                      texture ? texture->name() : std::string(),
                      0.0f,
                      1.0f});
    AddQuad(corners, texture);
}

// Returns the first match in drawing order, or null. The pointer goes into items_, so another
// drawing call or Begin can invalidate it.
const DrawItem2D* DrawList2D::FindItem(DrawItem2D::Kind kind, std::string_view name) const {
    for (const DrawItem2D& item : items_)
        if (item.kind == kind && item.name == name) return &item;
    return nullptr;
}

}  // namespace cb
