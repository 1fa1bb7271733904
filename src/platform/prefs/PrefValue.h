// The in-memory form of one stored setting and the map that holds them all.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/prefs/Prefs.h"

namespace cb {

static_assert(sizeof(int) == 4, "stored integers are 32-bit and exposed as int");

// Alternative index + 1 is the PrefType, which is also the type code in the file.
using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType TypeOfValue(const PrefValue& value) {
    return static_cast<PrefType>(value.index() + 1);
}

// Floats compare by bits so that writing -0 over 0, or one NaN over another, still reaches the file.
inline bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Heterogeneous lookup, so reads by string_view allocate nothing.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;
using PrefKeySet = std::unordered_set<std::string, PrefKeyHash, std::equal_to<>>;

}  // namespace cb
