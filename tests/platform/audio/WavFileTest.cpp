// WAV header reading: the clips of the game, and malformed files that must be refused safely.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace cb {
namespace {

std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, std::uint32_t dataBytes, std::uint32_t declaredData,
                              bool extraChunk = false) {
    std::vector<std::uint8_t> b;
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put("RIFF");
    u32(0);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    if (extraChunk) {  // an odd-sized chunk before the data, padded to even
        put("LIST");
        u32(3);
        for (std::uint8_t v : {1, 2, 3, 0}) b.push_back(v);
    }
    put("data");
    u32(declaredData);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

TEST(WavFile, ReadsLengthOfPcmClips) {
    auto mono = ParseWav(Wav(1, 1, 22050, 16, 22050 * 2, 22050 * 2));
    ASSERT_TRUE(mono);
    EXPECT_FLOAT_EQ(mono->length(), 1.0f);
    auto stereo = ParseWav(Wav(1, 2, 44100, 16, 44100 * 2, 44100 * 2, true));
    ASSERT_TRUE(stereo);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    // A streamed file may declare more data than it holds: the bytes present count.
    auto truncated = ParseWav(Wav(1, 1, 8000, 8, 4000, 0xFFFFFFFF));
    ASSERT_TRUE(truncated);
    EXPECT_FLOAT_EQ(truncated->length(), 0.5f);
}

TEST(WavFile, RefusesMalformedInput) {
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        Wav(3, 1, 22050, 32, 100, 100),  // float samples
        Wav(1, 6, 22050, 16, 100, 100),  // six channels
        Wav(1, 1, 22050, 24, 100, 100),  // 24-bit
        Wav(1, 1, 10, 16, 100, 100),     // absurd rate
    };
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_FALSE(ParseWav(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    auto cut = Wav(1, 1, 22050, 16, 100, 100);
    cut.resize(30);  // inside the fmt chunk
    EXPECT_FALSE(ParseWav(cut));
    // Every prefix of a good file is refused or read without reading past its end.
    const auto good = Wav(1, 2, 22050, 16, 64, 64, true);
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<std::uint8_t> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        auto info = ParseWav(prefix);
        if (info) {
            EXPECT_LE(info->frames * 4, n);
        }
    }
}

}  // namespace
}  // namespace cb
