// WordFilter: splits the scene-set word list and masks those words in players' text.
#include "progress/WordFilter.h"

#include "platform/engine/TypeRegistry.h"

namespace {

constexpr char kWordSeparator = '@';
constexpr std::string_view kMask = "***";

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// First position at or after `from` where `word` occurs, comparing lower-case forms; npos if none.
std::size_t FindFolded(std::string_view text, std::string_view word, std::size_t from) {
    if (word.size() > text.size()) return std::string_view::npos;
    for (std::size_t p = from; p + word.size() <= text.size(); ++p) {
        std::size_t i = 0;
        while (i < word.size() && LowerAscii(text[p + i]) == LowerAscii(word[i])) ++i;
        if (i == word.size()) return p;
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
    if (strRe.empty()) return std::string(strSource);
    std::string out;
    std::size_t from = 0;
    for (std::size_t p = FindFolded(strSource, strRe, from); p != std::string_view::npos;
         p = FindFolded(strSource, strRe, from)) {
        out.append(strSource.substr(from, p - from));
        out.append(strTo);
        from = p + strRe.size();
    }
    out.append(strSource.substr(from));
    return out;
}

void WordFilter::Register() {
    cb::RegisterComponent<WordFilter>("WordFilter").Field("WF_DirtyWordStr", &WordFilter::WF_DirtyWordStr);
}
