// WordFilter: splits the scene-set word list and masks those words in players' text.
#include "progress/WordFilter.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

#include "platform/engine/TypeRegistry.h"

namespace {

constexpr char kWordSeparator = '@';
constexpr std::string_view kMask = "***";

// A text as its case-folded code points, with the byte offset where each one starts (and one past
// the end), so that a match found among code points maps back onto the original UTF-8 bytes.
struct FoldedText {
    std::vector<UChar32> points;
    std::vector<std::size_t> offsets;
};

// Simple case folding maps every code point to exactly one, so positions stay aligned ("ÉCOLE" and
// "école" fold alike, as do "ПЛОХО" and "плохо"). A byte that is not valid UTF-8 stands for itself
// (a value outside Unicode), so it matches only the same byte.
FoldedText Fold(std::string_view text) {
    FoldedText out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        out.offsets.push_back(static_cast<std::size_t>(i));
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        out.points.push_back(c < 0 ? 0x110000 + bytes[start] : u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    out.offsets.push_back(text.size());
    return out;
}

// First code-point index at or after `from` where `word` occurs in `text`; npos if none.
std::size_t FindFolded(const FoldedText& text, const FoldedText& word, std::size_t from) {
    const std::size_t n = word.points.size();
    if (n == 0 || n > text.points.size()) return std::string_view::npos;
    for (std::size_t p = from; p + n <= text.points.size(); ++p) {
        if (std::equal(word.points.begin(), word.points.end(),
                       text.points.begin() + static_cast<std::ptrdiff_t>(p)))
            return p;
    }
    return std::string_view::npos;
}

}  // namespace

void WordFilter::Awake() {
    mInstance = this;
}

void WordFilter::Start() {
    WF_DirtyWordList.clear();
    std::string_view rest = WF_DirtyWordStr;
    while (true) {
        const std::size_t at = rest.find(kWordSeparator);
        WF_DirtyWordList.emplace_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
}

void WordFilter::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

std::string WordFilter::FilterString(std::string_view orStr) const {
    std::string text(orStr);
    for (const std::string& word : WF_DirtyWordList) {
        if (!word.empty()) text = MyReplace(text, word, kMask);
    }
    return text;
}

// Iterative form of "before the match, strTo, then the same on the rest": same result, and no
// recursion depth that grows with the number of matches in a long line.
std::string WordFilter::MyReplace(std::string_view strSource, std::string_view strRe,
                                  std::string_view strTo) {
    const FoldedText source = Fold(strSource);
    const FoldedText word = Fold(strRe);
    if (word.points.empty()) return std::string(strSource);
    std::string out;
    std::size_t from = 0;  // code-point index
    for (std::size_t p = FindFolded(source, word, from); p != std::string_view::npos;
         p = FindFolded(source, word, from)) {
        out.append(strSource.substr(source.offsets[from], source.offsets[p] - source.offsets[from]));
        out.append(strTo);
        from = p + word.points.size();
    }
    out.append(strSource.substr(source.offsets[from]));
    return out;
}

void WordFilter::Register() {
    cb::RegisterComponent<WordFilter>("WordFilter").Field("WF_DirtyWordStr", &WordFilter::WF_DirtyWordStr);
}
