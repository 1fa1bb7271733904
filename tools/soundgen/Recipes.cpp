// Recipes: the synthesis of each clip. Every recipe is deterministic (fixed seeds).
#include "Recipes.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Equal temperament around A4 = 440 Hz: 3 gives about 523 Hz (C5), -12 gives 220 Hz. Negative
// values go below A4.
float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A soft square-plus-sine note, the voice of the jingles.
Buffer Note(float hz, float seconds, float squareMix = 0.3f) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    // Each oscillator carries its own phase from sample to sample, so sine and square need
    // separate objects, each called once per sample. Sharing one would advance it twice as fast.
    Oscillator a, b;
    LowPass soften;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The two weights add up to 1, so squareMix changes the tone without raising the possible
        // peak. The default 0.3 means 70 percent sine and 30 percent square.
        const float v = (1.0f - squareMix) * a.Sine(hz) + squareMix * b.Square(hz);
        out[i] = soften.Process(v, 3500.0f) * Envelope(t, 0.01f, seconds, 1.6f);
    }
    return out;
}

// The last step for a finished clip. The fades come first so that the peak is measured on what
// remains after them. The buffer is taken by value, so the caller's copy is untouched.
Buffer Finish(Buffer b, float peak = 0.8f) {
    FadeEdges(b, 0.004f);
    Normalise(b, peak);
    return b;
}

// A loop of filtered noise whose level and colour drift slowly: wind, surf, fire beds.
Buffer NoiseBed(float seconds, float cutLo, float cutHi, float swellHz, std::uint32_t seed, float gust) {
    Noise n(seed);
    // Two low-pass stages in a row with the same cutoff cut the highs more steeply than one would.
    // Each needs its own filter state.
    LowPass lp, lp2;
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The product of two sines stays between -1 and 1, so s stays between 0 and 1. The second
        // runs at 0.37 of the first rate, which keeps the swells from being evenly spaced. The
        // same s drives cutoff and level, so louder moments are also brighter.
        const float s = 0.5f + 0.5f * std::sin(2.0f * kPi * swellHz * t) *
                                   std::sin(2.0f * kPi * swellHz * 0.37f * t + 1.0f);
        const float cutoff = cutLo + (cutHi - cutLo) * s;
        // The gain runs from 1 - gust up to 1. With gust 0.7 the quietest moment still has 0.3 of
        // the level, and gust 0 would give a steady bed.
        out[i] = lp2.Process(lp.Process(n.White(), cutoff), cutoff) * (1.0f - gust + gust * s);
    }
    return out;
}

Buffer RoundWin() {
    // Starts empty and relies on Mix to lengthen it as each note is laid in. The jingles and
    // layered effects below are built the same way.
    Buffer out;
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // Notes start 0.14 s apart, so each 0.35 s note rings into the next. The last one starts at
    // 0.42 s and is held for 1.1 s.
    for (int k = 0; k < 4; ++k)
        Mix(out, Note(NoteHz(notes[k]), k == 3 ? 1.1f : 0.35f), 0.14f * static_cast<float>(k), 0.7f);
    // G5 and E5 come in together with the final C6 at 0.42 s, at half its gain, and turn the end
    // into a chord. If the note spacing changes, these start times must change too.
    Mix(out, Note(NoteHz(10), 1.0f, 0.1f), 0.42f, 0.35f);
    Mix(out, Note(NoteHz(7), 1.0f, 0.1f), 0.42f, 0.35f);
    return Finish(out);
}

Buffer RoundLose() {
    Buffer out;
    const int notes[] = {2, 1, 0, -3};  // a slow sad fall
    // The table is lowered by an octave here, so 2 becomes -10, about 247 Hz, and -3 becomes -15,
    // about 185 Hz. Notes last 0.4 s but start every 0.32 s, so neighbours overlap by 0.08 s.
    for (int k = 0; k < 4; ++k)
        Mix(out, Note(NoteHz(notes[k] - 12), k == 3 ? 1.0f : 0.4f, 0.45f), 0.32f * static_cast<float>(k),
            0.7f);
    return Finish(out);
}

// A voiced groan: a falling saw through two formant filters.
Buffer Groan(float startHz, float endHz, float seconds, float f1, float f2) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    Oscillator osc, vib;
    BandPass a, b;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float k = t / seconds;
        // Pitch falls in a straight line while a 6 Hz vibrato moves it by 2 percent. For 210 to 90
        // Hz, the halfway point is 150 Hz, swinging between 147 and 153.
        const float hz = (startHz + (endHz - startHz) * k) * (1.0f + 0.02f * vib.Sine(6.0f));
        const float src = osc.Saw(hz);
        // Both formant filters are fed the same saw side by side, not one after the other; in
        // series they would remove most of each other's band. The second is held at 0.6 so the
        // lower formant leads.
        out[i] =
            (a.Process(src, f1, 6.0f) + 0.6f * b.Process(src, f2, 8.0f)) * Envelope(t, 0.03f, seconds, 1.2f);
    }
    return Finish(out);
}

Buffer DieVoice() {
    return Groan(210.0f, 90.0f, 0.8f, 700.0f, 1150.0f);
}
// Lower than DieVoice in both pitch and formants, and slightly longer, so the two deaths can be
// told apart by ear.
Buffer EnemyDie() {
    return Groan(160.0f, 60.0f, 0.9f, 550.0f, 900.0f);
}

// The shared recipe for hits, steps and clicks. It is already passed through Finish, so
// noiseAmount sets the balance of grit against body rather than the final loudness, and callers
// can mix it at a predictable level.
Buffer Thump(float hz, float seconds, float noiseAmount, std::uint32_t seed) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    Oscillator osc;
    Noise n(seed);
    LowPass lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The pitch starts at three times hz and drops quickly towards it, which gives the punch.
        // For 90 Hz it begins at 270 and is near 156 after 25 ms. The body fades at rate 18 and
        // the grit at 60, so the noise is heard only at the onset.
        const float body = osc.Sine(hz * (1.0f + 2.0f * std::exp(-t * 40.0f))) * std::exp(-t * 18.0f);
        const float grit = lp.Process(n.White(), 2500.0f) * std::exp(-t * 60.0f);
        out[i] = body + noiseAmount * grit;
    }
    return Finish(out);
}

Buffer BeAttacked() {
    return Thump(90.0f, 0.3f, 1.2f, 11);
}
Buffer BulletHit() {
    return Thump(180.0f, 0.15f, 2.0f, 12);
}
Buffer Footstep() {
    return Thump(70.0f, 0.14f, 0.8f, 13);
}

// Returned without Finish, because BeAttackedByFire still mixes a thump into it and levels the
// result once.
Buffer Sizzle(float seconds, std::uint32_t seed) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    Noise n(seed);
    HighPass hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // About 15 samples in 10,000 are made six times louder, which gives the separate crackles.
        // The random draw happens on every sample, crackle or not, so the noise sequence does not
        // depend on the outcome.
        const float crackle = n.Uniform(0.0f, 1.0f) > 0.9985f ? 6.0f : 1.0f;
        out[i] = hp.Process(n.White(), 3000.0f) * crackle * Envelope(t, 0.02f, seconds, 1.5f);
    }
    return out;
}

Buffer BeAttackedByFire() {
    Buffer out = Sizzle(0.55f, 21);
    Mix(out, Thump(120.0f, 0.2f, 0.3f, 22), 0.0f, 0.4f);
    return Finish(out);
}

// The grain is mixed into out itself, starting at the given second. EatProp relies on that and
// ignores the return value.
Buffer Crunch(float at, Buffer& out, std::uint32_t seed) {
    Noise n(seed);
    BandPass bp;
    Buffer c(static_cast<std::size_t>(Samples(0.09f)));
    for (std::size_t i = 0; i < c.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // Roughly three samples in ten pass at full level and the rest at a fifth, which roughens
        // the noise into something like biting.
        const float grain = n.Uniform(0.0f, 1.0f) > 0.7f ? 1.0f : 0.2f;
        c[i] = bp.Process(n.White() * grain, 1800.0f, 1.5f) * std::exp(-t * 30.0f);
    }
    Mix(out, c, at);
    return out;
}

Buffer EatProp() {
    Buffer out;
    Crunch(0.0f, out, 31);
    Crunch(0.16f, out, 32);
    // The second crunch ends at 0.25 s, so the chime at 0.28 s is heard on its own. Nineteen
    // semitones above A4 is about 1319 Hz.
    Mix(out, Chime(NoteHz(19), 0.25f), 0.28f, 0.25f);
    return Finish(out);
}

Buffer PotionRefuse() {
    Buffer out;
    // Two low, mostly square buzzes a semitone apart, about 196 then 185 Hz. The first lasts 0.13
    // s and the second starts at 0.16 s, leaving a short gap between them.
    Mix(out, Note(NoteHz(-14), 0.13f, 0.8f), 0.0f);
    Mix(out, Note(NoteHz(-15), 0.2f, 0.8f), 0.16f);
    return Finish(out, 0.6f);
}

Buffer Sweep(float fromHz, float toHz, float seconds, float wobble) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    Oscillator osc, mod;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float k = t / seconds;
        // The glide is exponential, so equal times cover equal musical intervals: from 400 to 1600
        // Hz, halfway is 800, not 1000. Both frequencies must be above zero. wobble is a fraction
        // of the pitch, moving 17 times a second, and 0 turns it off.
        const float hz = fromHz * std::pow(toHz / fromHz, k) * (1.0f + wobble * mod.Sine(17.0f));
        out[i] = osc.Sine(hz) * Envelope(t, 0.01f, seconds, 1.0f);
    }
    return out;
}

Buffer Bubbles(float seconds, int count, std::uint32_t seed) {
    Noise n(seed);
    Buffer out = Silence(seconds);
    for (int k = 0; k < count; ++k) {
        // Starts stop 0.1 s before the end and a bubble lasts at most 0.07 s, so each one fits
        // whole. This needs seconds to be larger than 0.1.
        const float at = n.Uniform(0.0f, seconds - 0.1f);
        const float hz = n.Uniform(350.0f, 900.0f);
        Mix(out, Sweep(hz, hz * 1.8f, n.Uniform(0.03f, 0.07f), 0.0f), at, n.Uniform(0.2f, 0.5f));
    }
    // Holds the clip to the requested length whatever Mix did to the buffer.
    out.resize(static_cast<std::size_t>(Samples(seconds)));
    return out;
}

Buffer PotionOpen() {
    Buffer out;
    Mix(out, Thump(400.0f, 0.08f, 1.5f, 41), 0.0f, 0.8f);  // the cork
    // The bubbles begin at 0.08 s, just as the 0.08 s cork pop ends.
    Mix(out, Bubbles(0.5f, 9, 42), 0.08f, 0.6f);
    return Finish(out);
}

Buffer Whoosh(float seconds, float fromHz, float toHz, std::uint32_t seed) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    Noise n(seed);
    BandPass bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float k = t / seconds;
        // Moves by equal ratios like Sweep: from 300 to 3000 Hz the midpoint is about 949 Hz.
        // Passing a higher start than end makes the whoosh fall, as FootstepWater and BowReload
        // do.
        const float centre = fromHz * std::pow(toHz / fromHz, k);
        // The half sine is 0 at the start, 1 in the middle and back near 0 at the end, so the
        // whoosh swells and dies without a separate envelope.
        out[i] = bp.Process(n.White(), centre, 3.0f) * std::sin(kPi * k);
    }
    return out;
}

Buffer PotionUse() {
    Buffer out = Whoosh(0.7f, 300.0f, 3000.0f, 51);
    // Five chimes climb in whole tones from C6, 0.12 s apart. The last starts at 0.48 s and lasts
    // 0.35 s, so the clip runs past the 0.7 s whoosh beneath it.
    for (int k = 0; k < 5; ++k)
        Mix(out, Chime(NoteHz(15 + 2 * k), 0.35f, 0.6f), 0.12f * static_cast<float>(k), 0.12f);
    return Finish(out);
}

Buffer Wind1() {
    // A swell rate of 0.18 Hz is one cycle in about 5.6 s. Wind2 is shorter, darker and faster in
    // its swells, so the two do not rise and fall together.
    Buffer b = NoiseBed(7.0f, 250.0f, 1100.0f, 0.18f, 61, 0.7f);
    MakeLoop(b, 1.0f);
    return Finish(b, 0.5f);
}
Buffer Wind2() {
    Buffer b = NoiseBed(6.0f, 180.0f, 800.0f, 0.23f, 62, 0.8f);
    MakeLoop(b, 1.0f);
    return Finish(b, 0.45f);
}

Buffer Waves(float seconds, std::uint32_t seed) {
    // The rate works out to 1 / seconds, one swell over the clip: 6 s gives about 0.17 Hz. Passing
    // another length stretches the swell along with it.
    Buffer b = NoiseBed(seconds, 300.0f, 1600.0f, 0.5f / seconds * 2.0f, seed, 0.9f);
    // A surf swell: rise, crash, drain.
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(b.size());
        // The squared sine lifts the level from a quarter at both ends to full in the middle. The
        // floor of 0.25 keeps some water audible between waves.
        b[i] *= 0.25f + 0.75f * std::pow(std::sin(kPi * k), 2.0f);
    }
    return Finish(b, 0.55f);
}
Buffer Waves1() {
    return Waves(6.0f, 71);
}
Buffer Waves2() {
    return Waves(5.0f, 72);
}

Buffer WaterBubbles() {
    // Forty bubbles in 3 s often overlap, and Finish brings the sum back to a fixed peak.
    return Finish(Bubbles(3.0f, 40, 81), 0.5f);
}

Buffer Insects() {
    Buffer out(static_cast<std::size_t>(Samples(3.0f)));
    Oscillator carrier, chirp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // Cricket: bursts of four pulses, twice a second.
        const float burst = std::fmod(t, 0.5f) < 0.12f ? 1.0f : 0.0f;
        // Keeping only the positive half of the 33 Hz sine turns it into separate pulses with
        // silence between them. A burst of 0.12 s holds 0.12 * 33, about four of them.
        const float pulse = std::max(0.0f, chirp.Sine(33.0f));
        out[i] = carrier.Sine(4300.0f) * burst * pulse;
    }
    return Finish(out, 0.35f);
}

// Each call is an upward chirp followed by a short, softer drop. The seed fixes the pitches and
// gaps, so another seed gives another bird.
Buffer Bird(std::uint32_t seed, int calls) {
    Noise n(seed);
    Buffer out;
    float at = 0.05f;
    for (int k = 0; k < calls; ++k) {
        const float from = n.Uniform(2200.0f, 3200.0f);
        const float to = from * n.Uniform(1.2f, 1.6f);
        Mix(out, Sweep(from, to, n.Uniform(0.06f, 0.12f), 0.03f), at, 0.6f);
        Mix(out, Sweep(to, from * 0.9f, 0.05f, 0.0f), at + 0.1f, 0.4f);
        // The drop ends 0.15 s after the call starts and the smallest step is 0.18 s, so calls do
        // not run into each other.
        at += n.Uniform(0.18f, 0.32f);
    }
    // Silence adds no sound but lengthens the clip, leaving a pause after the last call.
    Mix(out, Silence(0.2f), at);
    return Finish(out, 0.5f);
}
Buffer Bird1() {
    return Bird(91, 4);
}
Buffer Bird2() {
    return Bird(92, 6);
}

Buffer FootstepWater() {
    // The band falls from 1500 to 600 Hz for the splash, and three bubbles follow 0.03 s in.
    Buffer out = Whoosh(0.18f, 1500.0f, 600.0f, 101);
    Mix(out, Bubbles(0.2f, 3, 102), 0.03f, 0.5f);
    return Finish(out, 0.6f);
}

Buffer WeaponAttack() {
    return Finish(Whoosh(0.28f, 500.0f, 2200.0f, 111), 0.7f);
}

Buffer BowAttack() {
    // The string is plucked at about 330 Hz, and the whoosh of the arrow starts 0.03 s later so
    // the attack of the pluck stays clear.
    Buffer out = Pluck(NoteHz(-5), 0.45f, 0.996f, 121);
    Mix(out, Whoosh(0.25f, 1200.0f, 3000.0f, 122), 0.03f, 0.5f);
    return Finish(out);
}

Buffer BowReload() {
    Buffer out;
    Mix(out, Whoosh(0.15f, 800.0f, 400.0f, 131), 0.0f, 0.4f);  // the string drawn back
    Mix(out, Thump(900.0f, 0.05f, 1.0f, 132), 0.17f, 0.7f);    // the nock click
    return Finish(out, 0.6f);
}

Buffer WeaponTakeIn() {
    Buffer out = Whoosh(0.16f, 2500.0f, 4000.0f, 141);
    // The clank starts 0.02 s before the whoosh ends, so the slide runs into the metal without a
    // gap.
    Mix(out, Clank(1400.0f, 0.2f, 142), 0.14f, 0.5f);
    return Finish(out, 0.6f);
}

Buffer ValveKnock() {
    Buffer out = Clank(330.0f, 0.6f, 151);
    // The second knock is a little higher, softer and shorter, and starts while the first still
    // rings, so it sounds like a rebound rather than a repeat.
    Mix(out, Clank(345.0f, 0.5f, 152), 0.18f, 0.7f);
    return Finish(out);
}

Buffer GunFire() {
    Buffer out(static_cast<std::size_t>(Samples(0.4f)));
    Noise n(161);
    LowPass lp;
    Oscillator boom;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float crack = n.White() * std::exp(-t * 35.0f);
        // This draws a fresh noise value, separate from the one used for the crack. The low-passed
        // rumble fades at rate 9 against 35, so it remains as the tail once the crack has gone.
        const float body = lp.Process(n.White(), 700.0f) * std::exp(-t * 9.0f) * 2.0f;
        out[i] =
            crack + body + 0.8f * boom.Sine(60.0f * (1.0f + std::exp(-t * 30.0f))) * std::exp(-t * 12.0f);
    }
    return Finish(out, 0.85f);
}

Buffer CoinsIn() {
    Buffer out;
    Mix(out, Chime(NoteHz(14), 0.25f, 1.2f), 0.0f, 0.6f);   // B5
    Mix(out, Chime(NoteHz(19), 0.45f, 1.2f), 0.08f, 0.7f);  // E6
    return Finish(out);
}

Buffer CoinsOut() {
    Buffer out;
    // Falls E6, C6, A5, while CoinsIn rises. Each clank takes its own seed, 171 to 173.
    const int steps[] = {19, 15, 12};
    for (int k = 0; k < 3; ++k)
        Mix(out, Clank(NoteHz(steps[k]), 0.2f, 171 + static_cast<std::uint32_t>(k)),
            0.07f * static_cast<float>(k), 0.5f);
    return Finish(out, 0.7f);
}

Buffer MenuChord(int root, std::uint32_t seed) {
    Noise n(seed);
    Buffer out;
    const int chord[] = {0, 4, 7, 12};
    for (int k = 0; k < 4; ++k)
        Mix(out, Chime(NoteHz(root + chord[k]), 0.9f, 0.8f),
            0.09f * static_cast<float>(k) + n.Uniform(0.0f, 0.02f), 0.4f);
    return Finish(out, 0.6f);
}
Buffer Menu1() {
    return MenuChord(3, 181);
}
Buffer Menu2() {
    return MenuChord(-2, 182);
}
Buffer Menu3() {
    return MenuChord(8, 183);
}

Buffer Bonfire() {
    Buffer b = NoiseBed(4.0f, 200.0f, 600.0f, 0.6f, 191, 0.4f);
    Noise n(192);
    for (int k = 0; k < 70; ++k)
        Mix(b, Thump(n.Uniform(700.0f, 1800.0f), 0.03f, 2.5f, 193 + static_cast<std::uint32_t>(k)),
            n.Uniform(0.0f, 3.9f), n.Uniform(0.1f, 0.35f));
    // Crackles start by 3.9 s and last 0.03 s, so none is cut here. The length is fixed before
    // MakeLoop so that the loop is made from exactly 4 s.
    b.resize(static_cast<std::size_t>(Samples(4.0f)));
    MakeLoop(b, 0.5f);
    return Finish(b, 0.6f);
}

Buffer ButtonClick() {
    Buffer out = Thump(1200.0f, 0.05f, 0.6f, 201);
    // Thump has already levelled the clip to 0.8; this second pass brings it down to 0.5 so the
    // click stays quieter.
    return Finish(out, 0.5f);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. It holds functions, not sound: nothing is synthesised until an entry is called. The
// recipes are local to this source file, so a new one can be reached from outside only after it
// gets a row here.
const std::vector<Recipe>& AllRecipes() {
    static const std::vector<Recipe> recipes = {
        {"round_win", "round controller: win", RoundWin},
        {"round_lose", "round controller: loss", RoundLose},
        {"robber_die_voice", "local player: death voice", DieVoice},
        {"be_attacked", "local player and soldiers: hit", BeAttacked},
        {"be_attacked_by_fire", "local player: burn", BeAttackedByFire},
        {"eat_prop", "props: picked up", EatProp},
        {"potion_refuse", "round screen: potion clip 0", PotionRefuse},
        {"potion_open", "round screen: potion clip 1", PotionOpen},
        {"potion_use", "round screen: potion clip 2", PotionUse},
        {"feng1", "ambient wind", Wind1},
        {"feng2", "ambient wind", Wind2},
        {"shuipao", "ambient water bubbles", WaterBubbles},
        {"kunchong", "ambient insects", Insects},
        {"niaojiao1", "ambient bird", Bird1},
        {"niaojiao2", "ambient bird", Bird2},
        {"hailang1", "ambient surf", Waves1},
        {"hailang2", "ambient surf", Waves2},
        {"footstep", "controls: PlayerFoot", Footstep},
        {"footstep_water", "controls: PlayerFootInWater", FootstepWater},
        {"weapon_attack", "hand-held weapons: Attack", WeaponAttack},
        {"bow_attack", "bow: bowAttack", BowAttack},
        {"bow_reload", "bow: reloadSound", BowReload},
        {"weapon_take_in", "weapon manager: takeInAudio", WeaponTakeIn},
        {"valve_knock", "use button: doorSound", ValveKnock},
        {"gun_fire", "bots and soldiers: fire", GunFire},
        {"bullet_hit", "BulletHitAudio", BulletHit},
        {"enemy_die", "EnemyDieAudio and avatar deaths", EnemyDie},
        {"coins_in", "growth: coinsIn", CoinsIn},
        {"coins_out", "growth: coinsOut", CoinsOut},
        {"menu_effect_1", "main menu random sound 1", Menu1},
        {"menu_effect_2", "main menu random sound 2", Menu2},
        {"menu_effect_3", "main menu random sound 3", Menu3},
        {"bonfire", "EnvironmentSoundEffect areas (looped)", Bonfire},
        {"button_click", "widget buttons", ButtonClick},
    };
    return recipes;
}

}  // namespace soundgen
