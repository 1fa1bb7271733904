// The number, vector and rotation texts shared by every prison-escape wire format (player record,
// world state, world events): "." as decimal point whatever the locale, fixed decimals, no grouping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cb {
struct Vector3;
struct Quaternion;
}  // namespace cb

namespace ZTWireText {

// Decimals of a vector component ("(1.50, 0.00, -3.25)") and of a rotation component.
inline constexpr int kVectorDecimals = 2;
inline constexpr int kRotationDecimals = 5;

// Decimal integer: "-" for negatives, no sign for positives, no grouping.
void AppendInt(std::string& out, std::int64_t value);
// Fixed-point decimal with exactly `decimals` digits after the ".", no exponent.
void AppendFixed(std::string& out, float value, int decimals);
// Shortest fixed-point text that reads back to exactly `value`; no exponent.
void AppendDecimal(std::string& out, float value);
// "(" x ", " y ", " z ")" with two decimals per component.
void AppendVector(std::string& out, float x, float y, float z);
// "(" x ", " y ", " z ", " w ")" with five decimals per component.
void AppendRotation(std::string& out, float x, float y, float z, float w);
void AppendVector(std::string& out, const cb::Vector3& v);
void AppendRotation(std::string& out, const cb::Quaternion& q);

// Readers. Each accepts blanks around the number, refuses anything else (an empty text, trailing
// garbage, out-of-range values, "nan", "inf"), and leaves `out` untouched when it refuses.
bool ParseInt(std::string_view text, std::int32_t& out);
bool ParseInt64(std::string_view text, std::int64_t& out);
bool ParseFloat(std::string_view text, float& out);
// Reads the text after the first "(" up to the first ")", split at ","; the first three (vector)
// or four (rotation) parts are the components, later parts are ignored.
bool ParseVector(std::string_view text, float (&out)[3]);
bool ParseRotation(std::string_view text, float (&out)[4]);
bool ParseVector(std::string_view text, cb::Vector3& out);
bool ParseRotation(std::string_view text, cb::Quaternion& out);

// Enumerations travel as their underlying number; reading takes any 32-bit integer, so the
// receiver must treat an unknown value as it would any other untrusted field.
template <class E>
std::int32_t RawEnum(E value) {
    return static_cast<std::int32_t>(value);
}
template <class E>
bool ParseEnum(std::string_view text, E& out) {
    std::int32_t raw = 0;
    if (!ParseInt(text, raw)) return false;
    out = static_cast<E>(raw);
    return true;
}

// Splits `text` at every `separator` and stores the first pieces.size() pieces; answers the number
// of pieces the whole text has, which may exceed pieces.size() (the rest is then not stored).
// A record line of a fixed field count is well formed only when the answer equals that count.
std::size_t SplitFields(std::string_view text, char separator, std::span<std::string_view> pieces);

// Damage message: the attacker's identifier, "@", the damage as a decimal integer ("12@25").
struct Damage {
    std::string attackerId;
    std::int32_t amount = 0;
};
std::string WriteDamageText(std::string_view attackerId, std::int32_t amount);
// Splits at the first "@"; refuses a text without one or whose amount is not a decimal integer.
// The identifier is returned as sent: checking it against the real sender is the receiver's task.
bool ParseDamageText(std::string_view text, Damage& out);

}  // namespace ZTWireText
