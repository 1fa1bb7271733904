// Synth: the small set of sound-making primitives the recipes are built from.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

// A mono buffer of samples in -1..1 at kSampleRate.
using Buffer = std::vector<float>;

// Deterministic noise: the same recipe always gives the same file, so regenerating is a no-op in git.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float White();  // uniform in -1..1
    float Uniform(float lo, float hi);

  private:
    std::uint32_t state_;
};

// One-pole filters; `cutoff` in Hz. Cheap and stable at any cutoff below Nyquist.
class LowPass {
  public:
    float Process(float x, float cutoff);

  private:
    float y_ = 0.0f;
};
class HighPass {
  public:
    float Process(float x, float cutoff);

  private:
    LowPass low_;
};

// A state-variable band-pass with resonance q (>= 0.5); used for formants and whooshes.
class BandPass {
  public:
    float Process(float x, float centre, float q);

  private:
    float low_ = 0.0f, band_ = 0.0f;
};

Buffer Silence(float seconds);
int Samples(float seconds);
float Seconds(int sample);

// Phase-accumulating oscillators: frequency may change every sample without clicks.
class Oscillator {
  public:
    float Sine(float hz);
    float Square(float hz, float duty = 0.5f);
    float Saw(float hz);
    float Triangle(float hz);

  private:
    float Advance(float hz);
    float phase_ = 0.0f;
};

// Attack/decay envelope value at time t of a note lasting `length` seconds.
float Envelope(float t, float attack, float length, float releaseCurve = 4.0f);
// Fades the first and last `seconds` of a buffer so that it starts and ends in silence.
void FadeEdges(Buffer& b, float seconds);
// Makes a buffer loop without a click: the tail is cross-faded into the head.
void MakeLoop(Buffer& b, float crossfadeSeconds);
// Adds `src` into `dst` starting at `atSeconds`, scaled by gain; `dst` grows when needed.
void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
// Scales so that the loudest sample reaches `peak`.
void Normalise(Buffer& b, float peak);

// A plucked string (Karplus-Strong) of the given pitch and length.
Buffer Pluck(float hz, float seconds, float damping, std::uint32_t seed);
// A struck metal object: inharmonic partials with their own decay times.
Buffer Clank(float baseHz, float seconds, std::uint32_t seed);
// A bell-like tone: a few harmonic partials decaying exponentially.
Buffer Chime(float hz, float seconds, float brightness = 1.0f);

}  // namespace soundgen
