// WavFile: RIFF chunk walk with every length checked against the bytes that remain.
#include "platform/audio/WavFile.h"

#include <cstring>

namespace cb {
namespace {

// Builds the value from little-endian bytes by shifting, so neither the host's byte order nor the
// pointer's alignment matters. The caller must have checked that four bytes are there.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Lets a rejection be one return statement; the reason is dropped when the caller passed no
// string.
std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWav(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12) return Fail(error, "too short for a RIFF header");
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    WavInfo info;
    bool haveFormat = false;
    std::size_t pos = 12;
    // The first test guards the unsigned subtraction: padding can put pos one past the end. A last
    // chunk of 3 bytes at body 20 in a 23 byte file moves pos to 24.
    while (pos <= bytes.size() && bytes.size() - pos >= 8) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = Read32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the body; a longer chunk is accepted and its
            // extra bytes are ignored.
            if (size < 16 || size > available) return Fail(error, "bad fmt chunk");
            const std::uint8_t* f = bytes.data() + body;
            if (Read16(f) != 1) return Fail(error, "not uncompressed PCM");
            info.channels = Read16(f + 2);
            info.frequency = static_cast<int>(Read32(f + 4));
            info.bitsPerSample = Read16(f + 14);
            if (info.channels < 1 || info.channels > 2) return Fail(error, "unsupported channel count");
            if (info.bitsPerSample != 8 && info.bitsPerSample != 16)
                return Fail(error, "unsupported sample size");
            if (info.frequency < 1000 || info.frequency > 192000)
                return Fail(error, "unsupported sample rate");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size comes from the format, so the data cannot be measured before it is
            // known.
            if (!haveFormat) return Fail(error, "data chunk before fmt chunk");
            // A writer that streamed its output may leave the size too large; the bytes present count.
            const std::size_t dataBytes = size < available ? size : available;
            // The checks on the fmt chunk leave 1 or 2 channels of 1 or 2 bytes, so the divisor is
            // 1 to 4 and not zero.
            const std::size_t frameBytes =
                static_cast<std::size_t>(info.channels) * static_cast<std::size_t>(info.bitsPerSample / 8);
            // A partial frame at the end is dropped: 10 bytes of 16-bit stereo make 2 frames.
            info.frames = dataBytes / frameBytes;
            return info;
        }
        // Skipping a chunk that claims more than remains would leave the buffer, so the walk ends
        // with the error below.
        if (size > available) break;
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
}

}  // namespace cb
