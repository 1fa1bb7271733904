// Font: a TrueType face that lays out UTF-8 text and bakes its glyphs into textures on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

class Texture;

// One glyph placed on a line: where to draw it relative to the pen on the baseline (y down),
// which page texture holds it and where.
struct GlyphQuad {
    Rect box;       // pixels, relative to the pen position on the baseline
    Rect uv;        // in the page texture, 0..1, top-left origin
    int page = -1;  // index into Font::pages(); -1 for glyphs with no pixels (space)
    float advance = 0.0f;
};

class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a .ttf file. Null with `error` filled when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    // The game's faces (DejaVu Sans and DejaVu Sans Bold), loaded once. They are looked up in the
    // assets' fonts/ folder first, then in the system's DejaVu folder; the process stops with a
    // clear message when neither has them, since no text could be drawn.
    static const std::shared_ptr<Font>& Default();
    static const std::shared_ptr<Font>& Bold();

    const std::string& name() const { return name_; }

    // Metrics at a pixel size (the height of the em box). All in pixels.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // positive, below the baseline
    float LineHeight(float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    // Width of one line of text (no line breaks are interpreted).
    float LineWidth(std::string_view utf8, float pixelSize) const;

    // The glyph at an integer pixel size, baked into a page on first use. Characters the face lacks
    // are drawn as its missing-glyph box.
    const GlyphQuad& Glyph(char32_t codepoint, int pixelSize);
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::vector<std::shared_ptr<Texture>> pages_;
};

// Decodes the next code point of a UTF-8 text at `pos` and moves `pos` past it. Malformed bytes
// decode as U+FFFD one byte at a time, so no input can stall a loop over a text.
char32_t NextCodepoint(std::string_view utf8, std::size_t& pos);

// Appends code point `c` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace cb
