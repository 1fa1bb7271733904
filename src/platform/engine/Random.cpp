// Random: xoshiro128** over the current world's state, so sequences are the same on every machine.
#include "platform/engine/Random.h"

#include "WorldState.h"

namespace cb {

namespace {
// Draws numbers from four words of state held in the current world and shapes them into ranges,
// points and rotations. Everything goes through Next, so each call moves the one shared sequence
// on, and the same seed with the same calls repeats it.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint32_t Next() {
    std::uint32_t* s = detail::Current().random.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    // The order matters: later lines use words already changed by earlier ones.
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    // SplitMix32 spreads the seed so that nearby seeds give unrelated sequences; never all zero.
    std::uint32_t* s = detail::Current().random.s;
    std::uint32_t z = seed;
    for (int i = 0; i < 4; ++i) {
        z += 0x9E3779B9u;
        std::uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        s[i] = x ^ (x >> 16);
    }
    // From an all-zero state the generator would return 0 for ever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the lower bound without using a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // With a span of 10, 2^32 leaves a remainder of 6, so limit is 4294967290 and the last six
    // values are drawn again.
    std::uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // Dividing by 2^32 - 1 makes both 0 and 1 possible results.
    return static_cast<float>(Next() / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z. About half the points fall outside the
        // sphere, so the number of draws varies.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Points close to the centre are drawn again, as their direction would be imprecise.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

Quaternion Random::rotation() {
    for (;;) {
        Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float n = Quaternion::Dot(q, q);
        // Accepting only points inside the four-dimensional ball makes the normalised rotations
        // uniform; corners of the cube would otherwise be favoured.
        if (n > 1e-4f && n <= 1.0f) return q.normalized();
    }
}

}  // namespace cb
