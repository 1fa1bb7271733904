// Text layout of the 2D draw list: line breaking, wrapping, shrink to fit, alignment and glyph quads.
#include <algorithm>
#include <cmath>

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {
// Turns a string and a style into lines, a size and an extent, then into textured glyph quads. A
// layout splits the text at "\n", wraps each paragraph if asked, and measures the result; shrink
// to fit repeats that whole layout at smaller sizes. Drawing starts from the same layout, so a
// caller that only measures gets the line breaks that would be drawn. The size in the returned
// layout, not the one in the style, is what drawing must use from then on.
constexpr float kMinShrinkSize = 4.0f;

// The default font is dereferenced unchecked, so Font::Default() has to answer a font whenever a
// style names none.
Font& FontOf(const TextStyle& style) {
    return style.font ? *style.font : *Font::Default();
}

// Splits one paragraph (no "\n") into lines no wider than maxWidth, breaking at spaces and, for a
// word that alone is too wide, between characters.
void WrapParagraph(std::string_view text, Font& font, float size, float maxWidth,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t pos = 0;
    // The test is <= so that an empty paragraph, or the empty word after a trailing space, still
    // gets a pass. The last pass sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The second condition takes an empty word on an empty line whatever the width. Spaces at
        // the start of a line vanish this way, while a double space inside a line is kept.
        if (font.LineWidth(candidate, size) <= maxWidth || (line.empty() && word.empty())) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // A word too wide for a line of its own is broken between characters.
            if (font.LineWidth(word, size) <= maxWidth) {
                line = std::string(word);
            } else {
                // With glyphs and spaces 10 px wide and maxWidth 30, "aa bbbb" first gives "aa";
                // the word is 40 px, so "bbb" is pushed and "b" stays in line, where following
                // words can join it. NextCodepoint moves by whole characters, so no UTF-8 sequence
                // is cut.
                for (std::size_t p = 0; p < word.size();) {
                    std::size_t next = p;
                    NextCodepoint(word, next);
                    std::string trial = line + std::string(word.substr(p, next - p));
                    // A line takes its first character even when that alone is wider than
                    // maxWidth; without the empty test, blank lines would be pushed.
                    if (!line.empty() && font.LineWidth(trial, size) > maxWidth) {
                        out.push_back(line);
                        line = std::string(word.substr(p, next - p));
                    } else {
                        line = std::move(trial);
                    }
                    p = next;
                }
            }
        }
        pos = end + 1;
    }
    // Pushed even when empty, so a blank paragraph keeps its height as one line.
    out.push_back(line);
}

TextLayout LayoutAt(std::string_view text, const TextStyle& style, float size, float maxWidth) {
    Font& font = FontOf(style);
    TextLayout layout;
    layout.size = size;
    std::size_t pos = 0;
    // Runs at least once and ends only after the piece behind the last "\n": "" gives one empty
    // line, and "a\n" gives "a" and an empty one. The line count below is therefore never zero.
    while (true) {
        std::size_t end = text.find('\n', pos);
        std::string_view paragraph =
            text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        if (style.wrap && std::isfinite(maxWidth))
            WrapParagraph(paragraph, font, size, maxWidth, layout.lines);
        else
            layout.lines.emplace_back(paragraph);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    float width = 0.0f;
    for (const std::string& line : layout.lines) width = std::max(width, font.LineWidth(line, size));
    float lines = static_cast<float>(layout.lines.size());
    // Spacing goes between lines only: three lines of height 20 with spacing 4 are 3 * 20 + 2 * 4
    // = 68 high.
    layout.extent = Vector2(width, lines * font.LineHeight(size) + (lines - 1) * style.lineSpacing);
    return layout;
}
}  // namespace

TextLayout DrawList2D::LayoutText(std::string_view utf8, const TextStyle& style, float maxWidth,
                                  float maxHeight) {
    TextLayout layout = LayoutAt(utf8, style, style.size, maxWidth);
    if (!style.shrinkToFit) return layout;
    float size = style.size;
    auto fits = [&](const TextLayout& l) {
        // Half a pixel of overflow is tolerated. Width is not tested for wrapped text, since
        // wrapping already worked to maxWidth.
        return l.extent.y <= maxHeight + 0.5f && (style.wrap || l.extent.x <= maxWidth + 0.5f);
    };
    while (!fits(layout) && size > kMinShrinkSize) {
        // Rounding down makes each step a whole size smaller: 16, 14, 12, 11, 10 and so on to 4.
        // Text that is still too big at 4 is returned as it is, and a style that starts at 4 or
        // below is not shrunk.
        size = std::max(kMinShrinkSize, std::floor(size * 0.92f));
        layout = LayoutAt(utf8, style, size, maxWidth);
    }
    return layout;
}

TextLayout DrawList2D::DrawText(const Rect& box, std::string_view utf8, const TextStyle& style) {
    TextLayout layout = LayoutText(utf8, style, box.width, box.height);
    // Nothing is drawn or recorded for clear text, not even its shadow, but the caller still gets
    // the layout.
    if (utf8.empty() || style.color.a <= 0.0f) return layout;
    Font& font = FontOf(style);
    const float size = layout.size;
    const int pixelSize = static_cast<int>(std::lround(size));
    const float lineHeight = font.LineHeight(size) + style.lineSpacing;

    float top = box.y;
    // Text taller than the box spills over both edges equally: 30 px in a 20 px box starts 5 px
    // above it.
    if (style.verticalAlignment == TextVerticalAlignment::Middle)
        top = box.y + (box.height - layout.extent.y) * 0.5f;
    if (style.verticalAlignment == TextVerticalAlignment::Bottom) top = box.yMax() - layout.extent.y;
    // This is the block of all lines, used for the clip test and the record; drawPass aligns each
    // line again by its own width.
    Rect used(box.x, top, layout.extent.x, layout.extent.y);
    if (style.alignment == TextAlignment::Center) used.x = box.x + (box.width - layout.extent.x) * 0.5f;
    if (style.alignment == TextAlignment::Right) used.x = box.xMax() - layout.extent.x;
    if (Hidden(used)) return layout;
    Record(DrawItem2D{DrawItem2D::Kind::Text, used, {}, style.color, nullptr, std::string(utf8), size, 1.0f});

    auto drawPass = [&](Vector2 offset, Color color) {
        // The first baseline is rounded to a whole pixel before the offset is added.
        float baseline = std::round(top + font.Ascent(size)) + offset.y;
        for (const std::string& line : layout.lines) {
            float width = font.LineWidth(line, size);
            float pen = box.x;
            if (style.alignment == TextAlignment::Center) pen = box.x + (box.width - width) * 0.5f;
            if (style.alignment == TextAlignment::Right) pen = box.xMax() - width;
            pen += offset.x;
            char32_t prev = 0;
            for (std::size_t pos = 0; pos < line.size();) {
                char32_t c = NextCodepoint(line, pos);
                if (prev) pen += font.Kerning(prev, c, size);
                const GlyphQuad& g = font.Glyph(c, pixelSize);
                // A glyph without a page draws no quad but still moves the pen.
                if (g.page >= 0) {
                    // Only the drawn position is rounded; pen keeps its fraction, so rounding
                    // errors do not add up along the line.
                    Rect r(std::round(pen) + g.box.x, baseline + g.box.y, g.box.width, g.box.height);
                    Vertex2D q[4] = {{Vector2(r.x, r.y), Vector2(g.uv.x, g.uv.y), color},
                                     {Vector2(r.xMax(), r.y), Vector2(g.uv.xMax(), g.uv.y), color},
                                     {Vector2(r.xMax(), r.yMax()), Vector2(g.uv.xMax(), g.uv.yMax()), color},
                                     {Vector2(r.x, r.yMax()), Vector2(g.uv.x, g.uv.yMax()), color}};
                    if (!Hidden(r)) AddQuad(q, font.pages()[static_cast<std::size_t>(g.page)].get());
                }
                // Advances are scaled from the exact size, glyph pixels from the rounded one.
                pen += g.advance * (size / static_cast<float>(pixelSize));
                prev = c;
            }
            baseline += lineHeight;
        }
    };
    // The shadow pass comes first because later quads cover earlier ones.
    if (style.shadowColor.a > 0.0f) drawPass(style.shadowOffset, style.shadowColor);
    drawPass(Vector2(0.0f, 0.0f), style.color);
    return layout;
}

}  // namespace cb
