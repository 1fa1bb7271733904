// WavFile: a bounds-checked reader of RIFF/WAVE PCM files, the format of the game's sound clips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cb {

// What the game needs to know of a clip without decoding it for playback.
struct WavInfo {
    int frequency = 0;       // samples per second per channel
    int channels = 0;        // 1 or 2
    int bitsPerSample = 0;   // 8 or 16
    std::size_t frames = 0;  // samples per channel
    float length() const {
        return frequency > 0 ? static_cast<float>(frames) / static_cast<float>(frequency) : 0.0f;
    }
};

// Reads the header of an uncompressed PCM WAV. Any malformed, truncated or unsupported input gives
// nullopt and a reason in `error`; it never reads outside `bytes`.
std::optional<WavInfo> ParseWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace cb
