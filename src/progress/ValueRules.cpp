// Value rules of the saved data: cutting typed names by characters, and store-range arithmetic.
#include "ValueRules.h"

#include <cstdint>
#include <limits>

namespace {

// Length of the UTF-8 sequence that starts with `lead`, as far as the text allows; 1 for a byte
// that cannot start a sequence.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t len = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        len = 4;
    else if (lead >= 0xE0)
        len = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        len = 2;
    for (std::size_t i = 1; i < len; ++i) {
        if (pos + i >= text.size() || (static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return len;
}

}  // namespace

std::string KeepFirstCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t kept = 0; kept < count && pos < text.size(); ++kept) pos += SequenceLength(text, pos);
    return std::string(text.substr(0, pos));
}

namespace {

int Clamp32(std::int64_t sum) {
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

int SaturatingAdd(int a, int b) {
    return Clamp32(static_cast<std::int64_t>(a) + b);
}

int SaturatingSub(int a, int b) {
    return Clamp32(static_cast<std::int64_t>(a) - b);
}
