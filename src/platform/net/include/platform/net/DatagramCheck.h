// Checks a raw ENet datagram before ENet parses it: every command in range, fragment arithmetic sound.
//
// Debian's ENet 1.3.17 predates upstream fixes of its fragment handling, so a host installs this check in
// ENet's intercept hook and drops any datagram it refuses. The check is a pure function over the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cb {

struct DatagramLimits {
    // Largest reassembled packet the host accepts; fragment totals above it are refused.
    std::uint32_t maxPacketSize = 64 * 1024;
    // Largest channel id plus one that the host was created with.
    std::uint8_t channelCount = 2;
};

enum class DatagramVerdict : std::uint8_t {
    Accept,
    TooShort,
    Compressed,  // the hosts use no compressor
    BadCommand,
    Truncated,
    BadChannel,
    BadFragment,
    Oversized,  // a sound fragment of a packet larger than the host accepts
};

const char* DatagramVerdictName(DatagramVerdict verdict);

// On Oversized, `oversizedTotal` (when given) receives the packet size the fragment claims.
DatagramVerdict CheckDatagram(std::span<const std::uint8_t> datagram, const DatagramLimits& limits,
                              std::uint32_t* oversizedTotal = nullptr);

}  // namespace cb
