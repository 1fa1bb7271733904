// Synth: oscillators, filters, envelopes and the mixing helpers of the sound recipes.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
// Makes and shapes mono sound as float samples at kSampleRate. The noise, filter and oscillator
// classes answer one sample per call and keep their state between calls, so one object must be fed
// one signal, in time order. The free functions work on whole buffers; Pluck, Clank and Chime
// build such buffers from those classes, and Mix layers them. Sums are not limited here and may
// pass 1, so Normalise belongs after the mixing.
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
}  // namespace

// Zero would be a fixed point of these shifts, which is why the constructor swaps a zero seed for
// 1.
float Noise::White() {
    // xorshift32: good enough for audio noise and fully reproducible.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits become the sample: 0 gives -1 and 0x7FFFFF gives 0.
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float Noise::Uniform(float lo, float hi) {
    return lo + (White() * 0.5f + 0.5f) * (hi - lo);
}

float LowPass::Process(float x, float cutoff) {
    const float c = std::clamp(cutoff, 1.0f, kSampleRate * 0.45f);
    // Share of the gap to the input that is closed per sample; 1000 Hz gives 1 - exp(-0.285),
    // about 0.25.
    const float a = 1.0f - std::exp(-kTwoPi * c / kSampleRate);
    y_ += a * (x - y_);
    return y_;
}

float HighPass::Process(float x, float cutoff) {
    return x - low_.Process(x, cutoff);
}

float BandPass::Process(float x, float centre, float q) {
    const float f = 2.0f * std::sin(kPi * std::clamp(centre, 20.0f, kSampleRate * 0.2f) / kSampleRate);
    const float damp = 1.0f / std::max(q, 0.5f);
    // The update order matters: high uses the old low_ and band_, then low_ takes the band_ just
    // computed.
    const float high = x - low_ - damp * band_;
    band_ += f * high;
    low_ += f * band_;
    return band_;
}

int Samples(float seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}
float Seconds(int sample) {
    return static_cast<float>(sample) / kSampleRate;
}
Buffer Silence(float seconds) {
    return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

// Answers the phase before the step, so a new oscillator starts at 0. A changed hz alters the
// slope, not the position, and floor keeps the phase in 0..1.
float Oscillator::Advance(float hz) {
    const float p = phase_;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return p;
}
float Oscillator::Sine(float hz) {
    return std::sin(kTwoPi * Advance(hz));
}
float Oscillator::Square(float hz, float duty) {
    return Advance(hz) < duty ? 1.0f : -1.0f;
}
float Oscillator::Saw(float hz) {
    return 2.0f * Advance(hz) - 1.0f;
}
float Oscillator::Triangle(float hz) {
    const float p = Advance(hz);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float Envelope(float t, float attack, float length, float releaseCurve) {
    // This test comes first so that the power below does not get a negative base. Attack 0.1,
    // length 1.1 and curve 4 at t = 0.6 give 0.5^4 = 0.0625.
    if (t < 0.0f || t >= length) return 0.0f;
    if (t < attack) return t / attack;
    const float rest = (t - attack) / std::max(length - attack, 1e-4f);
    return std::pow(1.0f - rest, releaseCurve);
}

void FadeEdges(Buffer& b, float seconds) {
    const int n = std::min(Samples(seconds), static_cast<int>(b.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[static_cast<std::size_t>(i)] *= g;
        b[b.size() - 1 - static_cast<std::size_t>(i)] *= g;
    }
}

void MakeLoop(Buffer& b, float crossfadeSeconds) {
    const std::size_t n = std::min(static_cast<std::size_t>(Samples(crossfadeSeconds)), b.size() / 2);
    if (n == 0) return;
    // The last n samples fade out over the first n, which fade in: playing the shortened buffer
    // back to back continues the signal across the seam.
    for (std::size_t i = 0; i < n; ++i) {
        // With 10 samples and n = 3, b[0] becomes the old b[7], which is what followed b[6], the
        // new last sample.
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] = b[i] * g + b[b.size() - n + i] * (1.0f - g);
    }
    b.resize(b.size() - n);
}

void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
    const std::size_t at = static_cast<std::size_t>(std::max(0, Samples(atSeconds)));
    // src must be another buffer than dst: growing dst would also lengthen the loop over src.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void Normalise(Buffer& b, float peak) {
    float loudest = 0.0f;
    for (float s : b) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float g = peak / loudest;
    for (float& s : b) s *= g;
}

Buffer Pluck(float hz, float seconds, float damping, std::uint32_t seed) {
    Noise noise(seed);
    // One period of noise circulates: 440 Hz gives 50 samples. Two is the least that leaves a
    // neighbour to average with.
    const std::size_t period = static_cast<std::size_t>(std::max(2.0f, kSampleRate / hz));
    Buffer line(period);
    for (float& s : line) s = noise.White();
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    std::size_t pos = 0;
    for (float& s : out) {
        const std::size_t next = (pos + 1) % period;
        s = line[pos];
        line[pos] = damping * 0.5f * (line[pos] + line[next]);
        pos = next;
    }
    return out;
}

Buffer Clank(float baseHz, float seconds, std::uint32_t seed) {
    // Ratios of a free metal bar's modes, slightly detuned per seed so two clanks differ.
    static constexpr float kRatios[] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
    Noise noise(seed);
    Buffer out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
    for (int k = 0; k < 5; ++k) {
        const float hz = baseHz * kRatios[k] * noise.Uniform(0.98f, 1.02f);
        const float decay = 6.0f + 5.0f * static_cast<float>(k);
        const float amp = 1.0f / (1.0f + static_cast<float>(k));
        Oscillator osc;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = Seconds(static_cast<int>(i));
            out[i] += amp * std::exp(-decay * t) * osc.Sine(hz);
        }
    }
    // The strike itself: a short noise tick.
    for (int i = 0; i < Samples(0.01f) && i < static_cast<int>(out.size()); ++i)
        out[static_cast<std::size_t>(i)] += 0.6f * noise.White() * (1.0f - Seconds(i) / 0.01f);
    return out;
}

Buffer Chime(float hz, float seconds, float brightness) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
    static constexpr float kPartials[] = {1.0f, 2.0f, 3.0f, 4.2f};
    for (int k = 0; k < 4; ++k) {
        Oscillator osc;
        // Partial strengths at brightness 1 are 1, 0.45, 0.2 and 0.09; at 0 the fundamental alone
        // remains, as pow(0, 0) is 1.
        const float amp = std::pow(0.45f * brightness, static_cast<float>(k));
        const float decay = 3.0f + 2.5f * static_cast<float>(k);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = Seconds(static_cast<int>(i));
            const float attack = std::min(1.0f, t / 0.004f);
            out[i] += amp * attack * std::exp(-decay * t) * osc.Sine(hz * kPartials[k]);
        }
    }
    return out;
}

}  // namespace soundgen
