// Fuzz target: any bytes as a sound clip file are read or refused, never read past their end, and
// an accepted header describes samples that the bytes really hold.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto info = cb::ParseWav(std::span<const std::uint8_t>(data, size), &error);
    if (!info) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const bool shapeOk = (info->channels == 1 || info->channels == 2) &&
                         (info->bitsPerSample == 8 || info->bitsPerSample == 16) && info->frequency >= 1000 &&
                         info->frequency <= 192000;
    const std::size_t sampleBytes = info->frames * static_cast<std::size_t>(info->channels) *
                                    static_cast<std::size_t>(info->bitsPerSample / 8);
    // The samples follow the RIFF header (12 bytes), a format chunk (at least 24) and their own
    // chunk header (8).
    if (!shapeOk || sampleBytes + 44 > size || !std::isfinite(info->length()) || info->length() < 0.0f)
        __builtin_trap();
    return 0;
}
