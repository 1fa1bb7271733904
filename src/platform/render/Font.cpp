// Font: TrueType faces through stb_truetype, with glyphs baked into shelf-packed page textures.
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {
// Loads TrueType fonts, measures text and bakes glyphs into texture pages on first use. Measuring
// works in the font's own integer units and scales at the end, while Glyph renders at a whole
// pixel size and remembers the result. Glyphs fill a page row by row, and a new page starts when
// the last one is full. The UTF-8 helpers at the end turn text into the code points the rest works
// on.
constexpr int kPageSize = 1024;
// Keeps a blank pixel between glyphs so that filtered sampling does not pick up a neighbour.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 256;  // larger requests are baked at this size; text that big is rare
}  // namespace

// Holds the font data and its caches. stb_truetype keeps a pointer into bytes instead of copying
// it, so bytes must not change or move while info is in use.
struct Font::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<std::uint64_t, GlyphQuad> glyphs;  // by code point and pixel size; nodes stay put
    // Shelf packer state of the last page.
    int penX = 0, penY = 0, rowHeight = 0;

    // stb_truetype looks glyphs and kerning pairs up in the font's tables on every call; text is
    // measured several times a frame, so the answers are kept (in font units).
    mutable std::unordered_map<char32_t, int> glyphIndex;
    mutable std::unordered_map<char32_t, int> advance;
    mutable std::unordered_map<std::uint64_t, int> kerning;

    float Scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }
    int GlyphIndex(char32_t c) const {
        // One call both looks up and inserts; added is true only on the first request, when the
        // font has to be asked.
        auto [it, added] = glyphIndex.try_emplace(c, 0);
        if (added) it->second = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        return it->second;
    }
    int Advance(char32_t c) const {
        auto [it, added] = advance.try_emplace(c, 0);
        if (added) {
            int bearing = 0;
            stbtt_GetGlyphHMetrics(&info, GlyphIndex(c), &it->second, &bearing);
        }
        return it->second;
    }
    int Kern(char32_t a, char32_t b) const {
        // The left character fills the upper 32 bits, so "AV" and "VA" have separate entries.
        auto [it, added] = kerning.try_emplace((std::uint64_t(a) << 32) | b, 0);
        if (added) it->second = stbtt_GetGlyphKernAdvance(&info, GlyphIndex(a), GlyphIndex(b));
        return it->second;
    }
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {}
Font::~Font() = default;

// Returns null if the file cannot be opened or parsed, with the reason in error when the caller
// passed one.
std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (impl->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Keeps what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole path
    // is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return std::shared_ptr<Font>(new Font(std::move(impl), name));
}

namespace {
// Tries the game's own fonts folder before the system one. Default and Bold return references and
// have no way to report failure, so a missing font ends the program here.
std::shared_ptr<Font> LoadGameFont(const char* file) {
    std::string error;
    for (const std::string& dir :
         {(Assets::root() / "fonts").string() + "/", std::string("/usr/share/fonts/truetype/dejavu/")}) {
        if (auto font = Font::Load(dir + file, &error)) return font;
    }
    std::fprintf(stderr, "cellbreak: the font %s is missing (install fonts-dejavu-core): %s\n", file,
                 error.c_str());
    std::abort();
}
}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    // Loaded on the first call and kept for the rest of the run.
    static const std::shared_ptr<Font> font = LoadGameFont("DejaVuSans.ttf");
    return font;
}

const std::shared_ptr<Font>& Font::Bold() {
    static const std::shared_ptr<Font> font = LoadGameFont("DejaVuSans-Bold.ttf");
    return font;
}

float Font::Ascent(float px) const {
    return impl_->ascent * impl_->Scale(px);
}
float Font::Descent(float px) const {
    // stb_truetype gives the descent as a negative number below the baseline; this returns it as a
    // positive distance.
    return -impl_->descent * impl_->Scale(px);
}
float Font::LineHeight(float px) const {
    // Subtracting the negative descent adds it: ascent 1900, descent -480 and gap 0 make 2380
    // units.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

float Font::Kerning(char32_t left, char32_t right, float px) const {
    return static_cast<float>(impl_->Kern(left, right)) * impl_->Scale(px);
}

float Font::LineWidth(std::string_view utf8, float px) const {
    // Summing whole font units and scaling once keeps rounding errors from building up along the
    // line.
    int units = 0;
    char32_t prev = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = NextCodepoint(utf8, pos);
        // Kerning needs a left neighbour, and 0 stands for none yet.
        if (prev) units += impl_->Kern(prev, c);
        units += impl_->Advance(c);
        prev = c;
    }
    return static_cast<float>(units) * impl_->Scale(px);
}

const GlyphQuad& Font::Glyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The clamped size fits in the low 16 bits: 'A' (65) at size 20 gives 65 * 65536 + 20 =
    // 4259860.
    const std::uint64_t key = (std::uint64_t(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;

    Impl& f = *impl_;
    float scale = f.Scale(static_cast<float>(pixelSize));
    GlyphQuad quad;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &bearing);
    quad.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A glyph without pixels, such as a space, takes no room on a page; only its advance is
    // cached.
    if (w > 0 && h > 0) {
        // No room left in this row: start the next one below the tallest glyph of the current row.
        if (pages_.empty() || f.penX + w + kPadding > kPageSize) {
            f.penX = kPadding;
            f.penY += f.rowHeight + kPadding;
            f.rowHeight = 0;
        }
        // Checked after the row change, since the new row may run off the bottom. Only the last
        // page is ever packed, so gaps in earlier pages stay unused.
        if (pages_.empty() || f.penY + h + kPadding > kPageSize) {
            auto page =
                std::make_shared<Texture>(name_ + "#" + std::to_string(pages_.size()), kPageSize, kPageSize);
            pages_.push_back(std::move(page));
            f.penX = kPadding;
            f.penY = kPadding;
            f.rowHeight = 0;
        }
        std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * h);
        stbtt_MakeCodepointBitmap(&f.info, alpha.data(), w, h, w, scale, scale, static_cast<int>(codepoint));
        std::vector<std::uint8_t> rgba(alpha.size() * 4);
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            // White with the coverage as alpha lets a tint set the text colour, and smoothed edges
            // do not darken.
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = alpha[i];
        }
        Texture& page = *pages_.back();
        page.Blit(f.penX, f.penY, w, h, rgba.data());
        quad.page = static_cast<int>(pages_.size()) - 1;
        // The box is relative to the pen position on the baseline with y pointing down, so y is
        // negative for parts above the baseline.
        quad.box = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                        static_cast<float>(h));
        quad.uv = Rect(static_cast<float>(f.penX) / kPageSize, static_cast<float>(f.penY) / kPageSize,
                       static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize);
        f.penX += w + kPadding;
        f.rowHeight = std::max(f.rowHeight, h);
    }
    return impl_->glyphs.emplace(key, quad).first->second;
}

// Writes one to four bytes, the lead byte telling the length and each later one carrying six bits:
// U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character and moves pos past it; pos must be inside the string. Bad input yields
// U+FFFD and moves one byte, so a loop over any text comes to an end.
char32_t NextCodepoint(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
    // such as a stray continuation byte.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask drops the length bits: 0x1F remains for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is read again on its
            // own: C3 41 gives U+FFFD and then 'A'.
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += length;
    return c;
}

}  // namespace cb
