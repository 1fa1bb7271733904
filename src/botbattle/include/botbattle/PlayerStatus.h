// PlayerStatus: what the free-run soldier is doing; travels as a decimal integer in the team record.
#pragma once

#include <cstdint>

// No member 0. A received value outside the members is kept as it came.
enum class PlayerStatus : std::int32_t { idle = 1, walk = 2, fire = 3, dead = 4, knifeFire = 5 };
