// Value rules of the saved data: cutting typed names by characters, and store-range arithmetic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first `count` characters of a UTF-8 text. A multi-byte character is never split, so a cut
// name stays valid text on the wire; a stray byte that starts no character counts as one.
std::string KeepFirstCharacters(std::string_view text, std::size_t count);

// a + b held to the 32-bit range of the store instead of overflowing.
int SaturatingAdd(int a, int b);
int SaturatingSub(int a, int b);
