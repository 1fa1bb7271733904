// Random: the seedable random numbers of the current world (a xoshiro128** generator, so a seed
// gives the same sequence on every machine).
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace cb {

class Random {
  public:
    static void InitState(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace cb
