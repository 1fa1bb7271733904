// UILabel: text layout through the renderer's text engine, in virtual units.
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeRegistry.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"

namespace cb {
namespace {

// Turns a label's text into drawn lines: colour codes are stripped or become per-byte colours, the
// text engine lays the result out, and Draw hands it to the draw list in one call, or piece by
// piece through DrawColoured when codes were present. Measuring works in virtual units, while Draw
// multiplies font size and spacing by pixelsPerUnit. SetText and Update feed the measured size
// back into width and height for the two resizing overflow methods. A font name other than the
// bold one gets the default face.
Font* FaceOf(const std::string& name) {
    return name == "DejaVuSans-Bold" ? Font::Bold().get() : Font::Default().get();
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Takes out [rrggbb] and [-] codes.
std::string StripMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            if (i + 2 < text.size() && text[i + 1] == '-' && text[i + 2] == ']') {
                i += 2;
                continue;
            }
            // A colour code is eight bytes, so the length test must come first to keep the
            // six-digit scan inside the string. Brackets that match neither form, such as "[ok]",
            // stay as ordinary text. Skipping 7 is enough because the loop's own increment passes
            // the closing bracket.
            if (i + 7 < text.size() && text[i + 7] == ']' &&
                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            text.begin() + static_cast<std::ptrdiff_t>(i) + 7, IsHex)) {
                i += 7;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Expects a character that IsHex accepts; other input gives a meaningless number.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// The text without its codes, and the colour of each of its bytes: [rrggbb] starts a colour,
// [-] goes back to the one before.
std::string ColourRuns(const std::string& text, Color base, std::vector<Color>& colours) {
    // The base colour stays at the bottom for the whole scan, so back() is valid at every byte.
    std::vector<Color> stack{base};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            if (i + 2 < text.size() && text[i + 1] == '-' && text[i + 2] == ']') {
                // A surplus [-] is dropped from the text but leaves the base colour in place.
                if (stack.size() > 1) stack.pop_back();
                i += 2;
                continue;
            }
            if (i + 7 < text.size() && text[i + 7] == ']' &&
                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            text.begin() + static_cast<std::ptrdiff_t>(i) + 7, IsHex)) {
                auto channel = [&](std::size_t at) {
                    // For "ff8000" the channels are 255, 8 * 16 + 0 = 128 and 0, giving 1.0, about
                    // 0.5 and 0.0.
                    return static_cast<float>(HexValue(text[at]) * 16 + HexValue(text[at + 1])) / 255.0f;
                };
                // Codes carry no alpha, so coloured runs fade together with the rest of the label.
                stack.push_back({channel(i + 1), channel(i + 3), channel(i + 5), base.a});
                i += 7;
                continue;
            }
        }
        out += text[i];
        // One entry per output byte, not per character: DrawColoured uses the same index for the
        // text and its colours.
        colours.push_back(stack.back());
    }
    return out;
}

// Relies on NextCodepoint to advance pos. Counting bytes instead would show several asterisks for
// one accented letter.
std::size_t CodepointCount(const std::string& text) {
    std::size_t n = 0, pos = 0;
    while (pos < text.size()) {
        NextCodepoint(text, pos);
        ++n;
    }
    return n;
}

}  // namespace

void UILabel::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    MarkAsChanged();
    ResizeToText();
}

std::string UILabel::processedText() const {
    // Codes go before masking, or each of their characters would add an asterisk.
    std::string shown = supportEncoding ? StripMarkup(text_) : text_;
    if (!password) return shown;
    const std::size_t n = CodepointCount(shown);
    if (!showLastPasswordChar || n == 0) return std::string(n, '*');
    // Steps back over UTF-8 continuation bytes to the start of the last character. With "añ"
    // (bytes 61 C3 B1) it moves from index 2 to 1, so the result is "*ñ" and not a broken byte.
    std::size_t last = shown.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(shown[last]) & 0xC0) == 0x80) --last;
    return std::string(n - 1, '*') + shown.substr(last);
}

float UILabel::MeasureLine(const std::string& line) const {
    return FaceOf(font)->LineWidth(line, static_cast<float>(fontSize));
}

// Lays out the value as given: colour codes in it are not stripped here and count as text.
std::vector<std::string> UILabel::WrappedLines(const std::string& value) const {
    TextStyle style;
    style.font = FaceOf(font);
    style.size = static_cast<float>(fontSize);
    style.wrap = multiLine() && !password;
    style.lineSpacing = spacingY;
    return DrawList2D::LayoutText(value, style, width).lines;
}

bool UILabel::Fits(const std::string& value) const {
    // Text that doesn't wrap is judged by width alone; height and maxLineCount matter only for
    // wrapped text.
    if (!multiLine() || password) return MeasureLine(value) <= width;
    TextStyle style;
    style.font = FaceOf(font);
    style.size = static_cast<float>(fontSize);
    style.wrap = true;
    style.lineSpacing = spacingY;
    const TextLayout layout = DrawList2D::LayoutText(value, style, width);
    const bool linesOk = maxLineCount <= 0 || static_cast<int>(layout.lines.size()) <= maxLineCount;
    return linesOk && layout.extent.y <= height;
}

Vector2 UILabel::printedSize() const {
    TextStyle style;
    style.font = FaceOf(font);
    style.size = static_cast<float>(fontSize);
    // With ResizeFreely the width is the result being sought, so wrapping at the current width
    // would stop the label from growing past it.
    style.wrap = multiLine() && !password && overflowMethod != UILabelOverflow::ResizeFreely;
    style.lineSpacing = spacingY;
    return DrawList2D::LayoutText(processedText(), style, width).extent;
}

void UILabel::ResizeToText() {
    if (overflowMethod == UILabelOverflow::ResizeFreely) {
        const Vector2 size = printedSize();
        // The floor of 1 keeps an empty label from collapsing to a zero-sized rectangle.
        width = std::max(1.0f, size.x);
        height = std::max(1.0f, size.y);
    } else if (overflowMethod == UILabelOverflow::ResizeHeight) {
        height = std::max(1.0f, printedSize().y);
    }
}

void UILabel::Update() {
    // Measures again on each update, so a font, size or spacing changed directly on the fields
    // takes effect without SetText.
    if (overflowMethod == UILabelOverflow::ResizeFreely || overflowMethod == UILabelOverflow::ResizeHeight)
        ResizeToText();
}

void UILabel::Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float pixelsPerUnit) {
    const std::string shown = processedText();
    if (shown.empty()) return;
    TextStyle style;
    style.font = FaceOf(font);
    style.size = static_cast<float>(fontSize) * pixelsPerUnit;
    // finalAlpha takes the place of color.a rather than multiplying it.
    style.color = {color.r, color.g, color.b, finalAlpha};
    const Vector2 f = PivotFraction(pivot);
    UITextAlignment a = alignment;
    // Follows the pivot's column: fraction 0 gives Left, 0.5 Center and 1 Right.
    if (a == UITextAlignment::Automatic)
        a = f.x < 0.25f ? UITextAlignment::Left
                        : (f.x > 0.75f ? UITextAlignment::Right : UITextAlignment::Center);
    style.alignment = a == UITextAlignment::Left    ? TextAlignment::Left
                      : a == UITextAlignment::Right ? TextAlignment::Right
                                                    : TextAlignment::Center;
    // Pivot fractions grow upward, so a y of 1 means the top edge.
    style.verticalAlignment = f.y > 0.75f   ? TextVerticalAlignment::Top
                              : f.y < 0.25f ? TextVerticalAlignment::Bottom
                                            : TextVerticalAlignment::Middle;
    style.wrap = multiLine() && !password;
    style.shrinkToFit = overflowMethod == UILabelOverflow::ShrinkContent;
    style.lineSpacing = spacingY * pixelsPerUnit;
    if (effectColor.a > 0.0f) {
        style.shadowColor = {effectColor.r, effectColor.g, effectColor.b, effectColor.a * finalAlpha};
        // At least one pixel, so the shadow doesn't vanish on small screens: a scale of 0.5 gives
        // 1 and a scale of 2 gives 2.
        style.shadowOffset = {std::max(1.0f, pixelsPerUnit), std::max(1.0f, pixelsPerUnit)};
    }
    // Without a password, shown differs from text_ only if StripMarkup removed a code, so labels
    // without codes take the plain path below.
    if (supportEncoding && !password && shown != text_) {
        DrawColoured(list, screenRect, style);
        return;
    }
    std::string drawn = shown;
    if (maxLineCount > 1 && style.wrap) {
        // Keep only the lines allowed; the rest is cut, not squeezed.
        auto lines = DrawList2D::LayoutText(shown, style, screenRect.width).lines;
        if (static_cast<int>(lines.size()) > maxLineCount) {
            lines.resize(static_cast<std::size_t>(maxLineCount));
            drawn.clear();
            // Joined with line breaks so that DrawText keeps the breaks found by this layout.
            for (std::size_t i = 0; i < lines.size(); ++i) drawn += (i ? "\n" : "") + lines[i];
        }
    }
    // The pop below repeats this condition; the two must stay in step or the clip stack goes out
    // of balance.
    if (overflowMethod == UILabelOverflow::ClampContent) list.PushClip(screenRect);
    list.DrawText(screenRect, drawn, style);
    if (overflowMethod == UILabelOverflow::ClampContent) list.PopClip();
}

void UILabel::DrawColoured(DrawList2D& list, const Rect& box, const TextStyle& style) const {
    std::vector<Color> colours;
    const std::string plain = ColourRuns(text_, style.color, colours);
    // Laid out once as a whole, so that colour changes don't affect line breaks. The size used
    // from here on is layout.size, since shrinkToFit may make it differ from style.size.
    TextLayout layout = DrawList2D::LayoutText(plain, style, box.width, box.height);
    if (maxLineCount > 0 && static_cast<int>(layout.lines.size()) > maxLineCount)
        layout.lines.resize(static_cast<std::size_t>(maxLineCount));
    Font* face = style.font;
    const float lineHeight = face->LineHeight(layout.size) + style.lineSpacing;
    // Spacing lies between lines, not after the last: three lines of 20 with spacing 4 take 3 * 24
    // - 4 = 68.
    const float blockHeight = static_cast<float>(layout.lines.size()) * lineHeight - style.lineSpacing;
    float y = style.verticalAlignment == TextVerticalAlignment::Top ? box.y
              : style.verticalAlignment == TextVerticalAlignment::Bottom
                  ? box.yMax() - blockHeight
                  : box.y + (box.height - blockHeight) * 0.5f;
    // Each piece is placed by hand, so wrapping, shrinking and alignment are turned off; otherwise
    // the text engine could shift or resize pieces within their own boxes.
    TextStyle piece = style;
    piece.size = layout.size;
    piece.wrap = false;
    piece.shrinkToFit = false;
    piece.alignment = TextAlignment::Left;
    piece.verticalAlignment = TextVerticalAlignment::Top;
    piece.lineSpacing = 0.0f;
    // Lines hold the plain text in order, less the spaces and line breaks where they were broken.
    std::size_t cursor = 0;
    for (const std::string& line : layout.lines) {
        const float lineWidth = face->LineWidth(line, layout.size);
        float x = style.alignment == TextAlignment::Left    ? box.x
                  : style.alignment == TextAlignment::Right ? box.xMax() - lineWidth
                                                            : box.x + (box.width - lineWidth) * 0.5f;
        std::string segment;
        Color segmentColour = style.color;
        // Draws the pending run and moves x to its end. The box gets 2 extra units of width, but x
        // advances by the measured width alone, so no gap opens between runs. An empty run is a
        // no-op, which covers a line that starts with a colour change.
        auto flush = [&] {
            if (segment.empty()) return;
            piece.color = segmentColour;
            const float w = face->LineWidth(segment, layout.size);
            list.DrawText({x, y, w + 2.0f, lineHeight}, segment, piece);
            x += w;
            segment.clear();
        };
        // Finds each byte again in the plain text to get its colour. If "ab cd" breaks into "ab"
        // and "cd", the cursor stands at 2 after "b" and skips the space to find "c" at 3.
        for (char c : line) {
            while (cursor < plain.size() && plain[cursor] != c) ++cursor;
            const Color colour = cursor < colours.size() ? colours[cursor] : style.color;
            ++cursor;
            // Alpha needs no comparison, as every run takes it from the base colour.
            const bool sameColour =
                colour.r == segmentColour.r && colour.g == segmentColour.g && colour.b == segmentColour.b;
            // Cuts only where a character starts, so each piece is whole UTF-8.
            if (!sameColour && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                flush();
                segmentColour = colour;
            }
            segment += c;
        }
        // The last run has no colour change after it to trigger its drawing.
        flush();
        y += lineHeight;
    }
}

void UILabel::Register() {
    RegisterEnum<UITextAlignment>({{"Automatic", UITextAlignment::Automatic},
                                   {"Left", UITextAlignment::Left},
                                   {"Center", UITextAlignment::Center},
                                   {"Right", UITextAlignment::Right}});
    RegisterEnum<UILabelOverflow>({{"ShrinkContent", UILabelOverflow::ShrinkContent},
                                   {"ClampContent", UILabelOverflow::ClampContent},
                                   {"ResizeFreely", UILabelOverflow::ResizeFreely},
                                   {"ResizeHeight", UILabelOverflow::ResizeHeight}});
    auto b = RegisterComponent<UILabel>("UILabel");
    // The text field is bound to the member itself, not to SetText, so a resizing label filled
    // this way gets its size from Update.
    AddWidgetFields<UILabel>(b)
        .Field("text", &UILabel::text_)
        .Field("font", &UILabel::font)
        .Field("fontSize", &UILabel::fontSize)
        .Field("alignment", &UILabel::alignment)
        .Field("overflowMethod", &UILabel::overflowMethod)
        .Field("maxLineCount", &UILabel::maxLineCount)
        .Field("supportEncoding", &UILabel::supportEncoding)
        .Field("password", &UILabel::password)
        .Field("effectColor", &UILabel::effectColor)
        .Field("spacingY", &UILabel::spacingY);
}

}  // namespace cb
