// Canvas: a small supersampled rasterizer for drawing the game's sprites (shapes, gradients, text).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor < 1 darkens, > 1 lightens towards white

struct Point {
    float x, y;
};

// A fill: solid, or a vertical gradient from `top` at y0 to `bottom` at y1.
struct Paint {
    Rgba top, bottom;
    float y0 = 0, y1 = 0;
    Paint(Rgba solid) : top(solid), bottom(solid) {}  // NOLINT: a colour is a paint
    Paint(Rgba t, Rgba b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
    Rgba At(float y) const;
};

// Coordinates are output pixels (float), origin top-left. Every shape is sampled `ss` x `ss` times
// per pixel and composited source-over, which gives smooth edges for any outline.
class Canvas {
  public:
    Canvas(int width, int height, int supersample = 4);
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(const std::function<bool(float, float)>& inside, float x0, float y0, float x1, float y1,
              const Paint& p);
    void Rect(float x, float y, float w, float h, const Paint& p);
    void RoundRect(float x, float y, float w, float h, float radius, const Paint& p);
    void Circle(float cx, float cy, float r, const Paint& p);
    void Ring(float cx, float cy, float r0, float r1, const Paint& p);
    void Ellipse(float cx, float cy, float rx, float ry, const Paint& p);
    void Polygon(const std::vector<Point>& points, const Paint& p);
    void Line(float x0, float y0, float x1, float y1, float width, const Paint& p);
    // Pie slice from angle a0 to a1 (radians, 0 = up, clockwise).
    void Pie(float cx, float cy, float r, float a0, float a1, const Paint& p);
    // Text centred on (cx, baseline cy) when `centre`, else starting at cx.
    void Text(const std::string& text, float cx, float cy, float px, const Paint& p, bool bold = true,
              bool centre = true);
    float TextWidth(const std::string& text, float px, bool bold = true) const;

    // 8-bit RGBA, straight alpha, top row first.
    std::vector<std::uint8_t> Resolve() const;

  private:
    void Blend(int sx, int sy, Rgba c);
    int width_, height_, ss_;
    std::vector<Rgba> samples_;  // premultiplied
};

}  // namespace spritegen
