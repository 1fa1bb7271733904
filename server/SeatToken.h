// Seat tokens: what a client shows to take a place held for it (a redirect, a rejoin).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace cb::relay {

// 128 random bits as hex: a seat cannot be guessed by another client.
inline std::string NewSeatToken() {
    static std::random_device device;
    static const char* const kHex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t v = device();
        for (int j = 0; j < 8; ++j, v >>= 4) token += kHex[v & 15];
    }
    return token;
}

}  // namespace cb::relay
