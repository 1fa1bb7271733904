// Canvas: supersampled coverage, source-over compositing and stb_truetype text.
#include "Canvas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace spritegen {

namespace {
// Draws shapes and text into a grid of ss by ss samples per pixel, then averages it down to 8-bit
// RGBA. The shape methods hand Fill an inside test and a bounding box; Fill clips the box and
// calls Blend for the samples that pass. Text skips Fill and blends glyph masks directly. Later
// calls paint over earlier ones, and Resolve reads the grid without changing it, so it comes last.
constexpr float kPi = 3.14159265358979f;

// info keeps a pointer into bytes, so the two must stay together and bytes must not be changed
// after loading.
struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Reads each weight from disk once; map nodes don't move, so the returned reference stays valid. A
// font that can't be read ends the program.
const Face& LoadFace(bool bold) {
    static std::map<bool, Face> faces;
    auto it = faces.find(bold);
    if (it != faces.end()) return it->second;
    const char* path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::ifstream in(path, std::ios::binary);
    Face f;
    f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f.bytes.empty() || !stbtt_InitFont(&f.info, f.bytes.data(), 0)) {
        std::fprintf(stderr, "spritegen: cannot read %s (install fonts-dejavu-core)\n", path);
        std::exit(1);
    }
    // Moving the vector hands over its heap block, so the pointer inside info still holds.
    return faces.emplace(bold, std::move(f)).first->second;
}
}  // namespace

Rgba Hex(std::uint32_t rgb, float alpha) {
    return Rgba{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float f) {
    if (f <= 1.0f) return Rgba{c.r * f, c.g * f, c.b * f, c.a};
    return Mix(c, Rgba{1, 1, 1, c.a}, std::min(f - 1.0f, 1.0f));
}

Rgba Paint::At(float y) const {
    // Solid paints have y0 equal to y1 and leave here, before the division.
    if (y1 <= y0) return top;
    return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
}

Canvas::Canvas(int w, int h, int ss)
    : width_(w), height_(h), ss_(ss), samples_(static_cast<std::size_t>(w * ss) * h * ss, Rgba{0, 0, 0, 0}) {}

// c has straight alpha and the stored sample is premultiplied: white at 0.5 over opaque black
// gives 0.5 grey with alpha 1. There is no bounds check; callers clip first.
void Canvas::Blend(int sx, int sy, Rgba c) {
    Rgba& d = samples_[static_cast<std::size_t>(sy) * width_ * ss_ + sx];
    float k = 1.0f - c.a;
    d = Rgba{c.r * c.a + d.r * k, c.g * c.a + d.g * k, c.b * c.a + d.b * k, c.a + d.a * k};
}

// The box must enclose the shape, as samples outside it are not tested. Tests are made at sample
// centres: with ss 4 the first lies at 0.125 pixels. The gradient is vertical, so one colour
// serves a whole row.
void Canvas::Fill(const std::function<bool(float, float)>& inside, float x0, float y0, float x1, float y1,
                  const Paint& p) {
    int sx0 = std::max(0, static_cast<int>(std::floor(x0 * ss_))),
        sy0 = std::max(0, static_cast<int>(std::floor(y0 * ss_)));
    int sx1 = std::min(width_ * ss_, static_cast<int>(std::ceil(x1 * ss_)));
    int sy1 = std::min(height_ * ss_, static_cast<int>(std::ceil(y1 * ss_)));
    for (int sy = sy0; sy < sy1; ++sy) {
        float y = (static_cast<float>(sy) + 0.5f) / ss_;
        Rgba c = p.At(y);
        for (int sx = sx0; sx < sx1; ++sx) {
            float x = (static_cast<float>(sx) + 0.5f) / ss_;
            if (inside(x, y)) Blend(sx, sy, c);
        }
    }
}

void Canvas::Rect(float x, float y, float w, float h, const Paint& p) {
    Fill([](float, float) { return true; }, x, y, x + w, y + h, p);
}

void Canvas::RoundRect(float x, float y, float w, float h, float r, const Paint& p) {
    // A radius over half the shorter side is cut down, which turns the ends into half circles.
    r = std::min({r, w / 2, h / 2});
    Fill(
        [=](float px, float py) {
            float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
            float dx = px - cx, dy = py - cy;
            return dx * dx + dy * dy <= r * r;
        },
        x, y, x + w, y + h, p);
}

void Canvas::Circle(float cx, float cy, float r, const Paint& p) {
    Ellipse(cx, cy, r, r, p);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Paint& p) {
    Fill(
        [=](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0f;
        },
        cx - rx, cy - ry, cx + rx, cy + ry, p);
}

void Canvas::Ring(float cx, float cy, float r0, float r1, const Paint& p) {
    Fill(
        [=](float x, float y) {
            float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d >= r0 * r0 && d <= r1 * r1;
        },
        cx - r1, cy - r1, cx + r1, cy + r1, p);
}

void Canvas::Polygon(const std::vector<Point>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Point& q : pts)
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    Fill(
        [&pts](float x, float y) {
            bool in = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Point &a = pts[i], &b = pts[j];
                // Even-odd rule: each edge crossed to the right of the point flips the answer. The
                // first condition rules out level edges, so b.y - a.y is not zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        },
        x0, y0, x1, y1, p);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float w, const Paint& p) {
    float h = w / 2;
    Fill(
        [=](float x, float y) {
            float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
            // Clamping t gives round ends; a line of zero length becomes a dot.
            float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = x - (x0 + dx * t), ey = y - (y0 + dy * t);
            return ex * ex + ey * ey <= h * h;
        },
        std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, p);
}

void Canvas::Pie(float cx, float cy, float r, float a0, float a1, const Paint& p) {
    Fill(
        [=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) return false;
            // The swapped arguments put 0 at the top and run clockwise: right is pi/2. Angles end
            // at 2 pi, so one slice can't run across the top.
            float a = std::atan2(dx, -dy);
            if (a < 0) a += 2 * kPi;
            return a >= a0 && a <= a1;
        },
        cx - r, cy - r, cx + r, cy + r, p);
}

float Canvas::TextWidth(const std::string& text, float px, bool bold) const {
    const Face& f = LoadFace(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, px), w = 0;
    // Each byte is taken as one code point, so the text should be ASCII; kerning is not applied.
    for (char c : text) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<unsigned char>(c), &adv, &lsb);
        w += adv * scale;
    }
    return w;
}

void Canvas::Text(const std::string& text, float cx, float cy, float px, const Paint& p, bool bold,
                  bool centre) {
    const Face& f = LoadFace(bold);
    // Glyphs are rasterized at sample size, so pen and base count samples, not pixels.
    float spx = px * ss_;
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, spx);
    float pen = (centre ? cx - TextWidth(text, px, bold) / 2 : cx) * ss_;
    float base = cy * ss_;
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        int adv = 0, lsb = 0, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(&f.info, c, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&f.info, c, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A space has no bitmap but still moves the pen.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> mask(static_cast<std::size_t>(w) * h);
            stbtt_MakeCodepointBitmap(&f.info, mask.data(), w, h, w, scale, scale, c);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int sx = static_cast<int>(pen) + x0 + x, sy = static_cast<int>(base) + y0 + y;
                    // Blend does not check bounds, so glyphs are clipped here.
                    if (sx < 0 || sy < 0 || sx >= width_ * ss_ || sy >= height_ * ss_) continue;
                    Rgba col = p.At(static_cast<float>(sy) / ss_);
                    col.a *= mask[static_cast<std::size_t>(y) * w + x] / 255.0f;
                    if (col.a > 0) Blend(sx, sy, col);
                }
        }
        pen += adv * scale;
    }
}

std::vector<std::uint8_t> Canvas::Resolve() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    const float n = static_cast<float>(ss_ * ss_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int j = 0; j < ss_; ++j)
                for (int i = 0; i < ss_; ++i) {
                    const Rgba& s =
                        samples_[static_cast<std::size_t>(y * ss_ + j) * width_ * ss_ + x * ss_ + i];
                    sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                }
            float a = sum.a / n;
            std::uint8_t* d = &out[(static_cast<std::size_t>(y) * width_ + x) * 4];
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // The averaged colour is premultiplied, so it is divided by alpha again. Opaque red on
            // 8 of 16 samples averages to 0.5 red and 0.5 alpha, stored as 255 and 128; an
            // untouched pixel becomes zeros instead of 0/0.
            d[0] = byte(a > 0 ? sum.r / n / a : 0);
            d[1] = byte(a > 0 ? sum.g / n / a : 0);
            d[2] = byte(a > 0 ? sum.b / n / a : 0);
            d[3] = byte(a);
        }
    return out;
}

}  // namespace spritegen
