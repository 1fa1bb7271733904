// The HUD's message feeds: messages cut into lines that scroll up and age out.
#include <unicode/utf8.h>

#include <cstdint>

#include "frontend/UIDataReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

// Walks the bytes while counting code points; start and i are byte offsets. With length 30, 65
// letters give pieces of 30, 30 and 5. An empty message gives none.
std::deque<std::string> UIDataReaderPieces(const std::string& message, int length) {
    std::deque<std::string> pieces;
    const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
    const auto size = static_cast<int32_t>(message.size());
    int32_t start = 0, i = 0, count = 0;
    // Counting code points keeps a letter of two or more bytes in one piece.
    while (i < size) {
        // Moves i past one code point and never beyond size, even when the text ends in the middle
        // of a letter.
        U8_FWD_1(bytes, i, size);
        if (++count == length) {
            pieces.push_back(
                message.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
            start = i;
            count = 0;
        }
    }
    // Adds the shorter rest; after an exact multiple, such as 60 letters at 30, start equals size
    // and no empty piece follows.
    if (start < size) pieces.push_back(message.substr(static_cast<std::size_t>(start)));
    return pieces;
}

void UIDataReader::RefreshFeed(std::deque<std::string>& source, std::array<std::string, MSG_MAX_LINE>& lines,
                               std::array<int, MSG_MAX_LINE>& ages) {
    constexpr int kLines = MSG_MAX_LINE;
    if (!source.empty()) {
        // Copied before pop_front, which destroys the element.
        const std::string message = source.front();
        source.pop_front();
        std::deque<std::string> pieces = UIDataReaderPieces(message, MSG_MAX_LINELENGTH);
        while (static_cast<int>(pieces.size()) > kLines) pieces.pop_front();  // the last 8 pieces stay
        const int c = static_cast<int>(pieces.size());
        for (int i = c; i < kLines; ++i) {
            lines[static_cast<std::size_t>(i - c)] = lines[static_cast<std::size_t>(i)];
            ages[static_cast<std::size_t>(i - c)] = ages[static_cast<std::size_t>(i)];
        }
        for (int k = 0; k < c; ++k) {
            const auto line = static_cast<std::size_t>(kLines - c + k);
            lines[line] = pieces[static_cast<std::size_t>(k)];
            ages[line] = 0;
        }
    }
    // Each line ages on its own. A new one is already at 1 when first drawn, so it is drawn 256
    // times and cleared on the next call.
    for (int i = 0; i < kLines; ++i) {
        const auto l = static_cast<std::size_t>(i);
        if (++ages[l] > MSG_MAX_TIMECOUNT) {
            lines[l].clear();
            ages[l] = 0;
        }
    }
    std::string text;
    int shown = 0;
    for (int i = 0; i < kLines; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // Cleared lines are skipped, so those left close up in the text although their slots do
        // not move.
        if (line.empty()) continue;
        ++shown;
        text += "\n" + line;
        if (i < kLines - 1) text += "\n";
    }
    if (label) label->SetText(text);
    if (!TextBackSprite) return;
    if (auto* back = TextBackSprite->GetComponent<cb::UISprite>()) back->SetAlpha(shown == 0 ? 0.0f : 1.0f);
    // With no line the height stays as it was, as the back is transparent then; 3 lines give 96.
    if (shown > 0) {
        cb::Vector3 scale = TextBackSprite->transform->localScale();
        scale.y = static_cast<float>(shown * 32);
        TextBackSprite->transform->SetLocalScale(scale);
    }
}
