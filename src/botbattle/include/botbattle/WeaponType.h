// WeaponType: the gun in the free-run soldier's hand; travels as a decimal integer in the team record.
#pragma once

#include <cstdint>

// A received value outside the members is kept as it came.
enum class WeaponType : std::int32_t {
    Nil = 0,
    Deagle = 1,
    M67 = 2,
    STW_25 = 3,
    M87T = 4,
    MP5KA4 = 5,
    RPG = 6,
    AWP = 7,
    BallisticKnife = 8,
};
