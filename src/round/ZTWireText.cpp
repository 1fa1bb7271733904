// Locale-free writing and reading of the numbers, vectors and rotations of the round's wire texts.
#include "round/ZTWireText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/engine/Math.h"

namespace ZTWireText {
namespace {

// Large enough for any float in fixed notation: 39 integer digits, sign, point and decimals.
constexpr std::size_t kNumberBuffer = 64;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads N comma-separated numbers from between the first '(' and the next ')'. Text outside the
// parentheses is ignored, and a failure leaves out untouched.
template <std::size_t N>
bool ParseComponents(std::string_view text, float (&out)[N]) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) return false;
    std::string_view inner = text.substr(open + 1);
    const std::size_t close = inner.find(')');
    if (close == std::string_view::npos) return false;
    inner = inner.substr(0, close);

    // Collected apart from out, so that a bad third number cannot leave the caller with two new
    // values and one old one.
    float parsed[N];
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = inner.find(',');
        const bool last = comma == std::string_view::npos;
        // Too few numbers: "(1, 2)" read for N = 3 has no comma left at i = 1, and 1 + 1 < 3 fails
        // the parse.
        if (last && i + 1 < N) return false;
        // For the last piece comma is npos, so substr takes all that remains. ParseFloat trims the
        // blank that the writer puts after a comma.
        if (!ParseFloat(inner.substr(0, comma), parsed[i])) return false;
        inner = last ? std::string_view{} : inner.substr(comma + 1);
    }
    for (std::size_t i = 0; i < N; ++i) out[i] = parsed[i];
    return true;
}

}  // namespace

void AppendInt(std::string& out, std::int64_t value) {
    char buf[kNumberBuffer];
    // The result needs no check: the longest 64-bit value takes 20 characters of the 64.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Rounds to the given number of decimals. The buffer holds any finite float with up to 23 of them:
// sign, 39 digits and point take 41 of the 64 characters.
void AppendFixed(std::string& out, float value, int decimals) {
    char buf[kNumberBuffer];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // A value that rounds to zero is written as zero: a prop resting a hair below the floor on one
    // host and a hair above it on the next is at the same place.
    const bool zero = std::all_of(buf, res.ptr, [](char c) { return c == '-' || c == '0' || c == '.'; });
    // Drops the sign of a zero: -0.0004 with three decimals is formatted as "-0.000" and appended
    // as "0.000".
    out.append(zero && buf[0] == '-' ? buf + 1 : buf, res.ptr);
}

void AppendDecimal(std::string& out, float value) {
    char buf[kNumberBuffer];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    out.append(buf, res.ptr);
}

// Writes the form that ParseVector reads. The decimals are cut to kVectorDecimals, so a value read
// back is the rounded one.
void AppendVector(std::string& out, float x, float y, float z) {
    out += '(';
    AppendFixed(out, x, kVectorDecimals);
    out += ", ";
    AppendFixed(out, y, kVectorDecimals);
    out += ", ";
    AppendFixed(out, z, kVectorDecimals);
    out += ')';
}

// The order x, y, z, w must stay the same as in ParseRotation, which assigns by position.
void AppendRotation(std::string& out, float x, float y, float z, float w) {
    out += '(';
    AppendFixed(out, x, kRotationDecimals);
    out += ", ";
    AppendFixed(out, y, kRotationDecimals);
    out += ", ";
    AppendFixed(out, z, kRotationDecimals);
    out += ", ";
    AppendFixed(out, w, kRotationDecimals);
    out += ')';
}

void AppendVector(std::string& out, const cb::Vector3& v) {
    AppendVector(out, v.x, v.y, v.z);
}

void AppendRotation(std::string& out, const cb::Quaternion& q) {
    AppendRotation(out, q.x, q.y, q.z, q.w);
}

// The whole text, apart from blanks around it, must be one decimal integer; out changes only on
// success.
bool ParseInt64(std::string_view text, std::int64_t& out) {
    text = TrimBlanks(text);
    // from_chars takes "-" but not "+"; a leading "+" is an ordinary decimal integer too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int64_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflow sets ec, while trailing text as in "12a" shows up as a pointer that stops short
    // of the end.
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Parses wide and then narrows, so 2147483648 passes ParseInt64 but is refused here instead of
// wrapping round.
bool ParseInt(std::string_view text, std::int32_t& out) {
    std::int64_t wide = 0;
    if (!ParseInt64(text, wide)) return false;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(wide);
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    text = TrimBlanks(text);
    // The plus of "+-1" is kept on purpose: from_chars then rejects the text, where stripping it
    // would let -1 through.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0.0f;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return false;
    // Positions and rotations must stay finite: a "nan" or "inf" would poison every transform it reaches.
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// Joins the two with '@', so "p7" and 25 give "p7@25". The id must hold no '@' itself, since
// ParseDamageText cuts at the first one.
std::string WriteDamageText(std::string_view attackerId, std::int32_t amount) {
    std::string out(attackerId);
    out += '@';
    AppendInt(out, amount);
    return out;
}

// The amount is parsed before either field is written, so out stays whole on failure. An empty id,
// as in "@5", is accepted.
bool ParseDamageText(std::string_view text, Damage& out) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    std::int32_t amount = 0;
    if (!ParseInt(text.substr(at + 1), amount)) return false;
    out.attackerId.assign(text.substr(0, at));
    out.amount = amount;
    return true;
}

bool ParseVector(std::string_view text, float (&out)[3]) {
    return ParseComponents(text, out);
}

bool ParseRotation(std::string_view text, float (&out)[4]) {
    return ParseComponents(text, out);
}

bool ParseVector(std::string_view text, cb::Vector3& out) {
    float c[3];
    // The float[3] argument selects the array overload, so this is no recursion.
    if (!ParseVector(text, c)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool ParseRotation(std::string_view text, cb::Quaternion& out) {
    float c[4];
    if (!ParseRotation(text, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Returns how many pieces the text has, which can be more than the span holds. The pieces are
// views into text and live no longer than its characters do. An empty text counts as one empty
// piece.
std::size_t SplitFields(std::string_view text, char separator, std::span<std::string_view> pieces) {
    std::size_t count = 0;
    while (true) {
        const std::size_t cut = text.find(separator);
        // Pieces past the end of the span are counted but not stored: "a;b;c" with room for two
        // stores "a" and "b" and returns 3.
        if (count < pieces.size()) pieces[count] = text.substr(0, cut);
        ++count;
        if (cut == std::string_view::npos) return count;
        // A separator at the very end leaves an empty text, which the next pass counts as a last,
        // empty piece: "a;" gives 2.
        text.remove_prefix(cut + 1);
    }
}

}  // namespace ZTWireText
