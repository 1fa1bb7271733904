// UILabel: a text widget: font, size, colour, alignment, line count, overflow (shrink to fit),
// optional colour markup and a password mode for text fields.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIWidget.h"

namespace cb {

struct TextStyle;

enum class UITextAlignment { Automatic, Left, Center, Right };
// What happens to a text that does not fit the widget: shrink it, cut it, or grow the widget.
enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

class UILabel : public UIWidget {
  public:
    // "DejaVuSans" or "DejaVuSans-Bold".
    std::string font = "DejaVuSans";
    int fontSize = 20;  // virtual units
    UITextAlignment alignment = UITextAlignment::Automatic;
    UILabelOverflow overflowMethod = UILabelOverflow::ShrinkContent;
    // 0: as many lines as fit; 1: a single line; n: at most n lines.
    int maxLineCount = 0;
    // With markup on, [rrggbb] starts drawing in that colour and [-] returns to the one before;
    // the codes themselves are not shown. Text fields switch it off so that brackets the player
    // types show as typed.
    bool supportEncoding = true;
    // Shows one star per character; a password label is one line.
    bool password = false;
    // In password mode, shows the last character in clear (while the player types it).
    bool showLastPasswordChar = false;
    Color effectColor = Color::clear();  // a shadow colour; clear draws none
    float spacingY = 0.0f;

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    bool multiLine() const { return maxLineCount != 1; }
    // The text as shown: markup taken out and password stars applied.
    std::string processedText() const;
    // Width in virtual units of one line of text at this label's font and size.
    float MeasureLine(const std::string& line) const;
    // Whether a text fits the label's box as one line (width) or wrapped (height).
    bool Fits(const std::string& value) const;
    // The lines the text breaks into at the label's width, and the size of the printed block.
    std::vector<std::string> WrappedLines(const std::string& value) const;
    Vector2 printedSize() const;

    void Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float pixelsPerUnit) override;
    void Update() override;

    static void Register();

  private:
    void ResizeToText();
    void DrawColoured(DrawList2D& list, const Rect& box, const TextStyle& style) const;
    std::string text_;
};

}  // namespace cb
