// Reading option values the same way in every program (each parses its command line with CLI11).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace cb::cli {

// Decimal only, the whole text: CLI11's own number conversion reads "010" as octal and "0x10" as hex.
template <class T>
bool ParseDecimal(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// CLI11 words a missing value "--frames: 1 required N missing"; said plainly: "--frames needs a value".
// Any other text is returned as it is.
std::string PlainError(const std::string& what);

}  // namespace cb::cli
