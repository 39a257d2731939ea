#pragma once
// The sound synthesiser the game's clips are made with: oscillators, envelopes, filters,
// sweeps and mixing on float buffers (mono, -1..1, at AudioClip::SAMPLE_RATE). Everything
// random takes a seed, so the same recipe gives the same samples on every run and device.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

constexpr int SAMPLE_RATE = AudioClip::SAMPLE_RATE;
constexpr float TWO_PI = 6.28318530717958647692f;

using Buffer = std::vector<float>;

/// Whole frames in `seconds` (rounded to the nearest frame, never negative).
size_t Frames(double seconds);

/// White noise from a 32-bit xorshift generator.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed = 1) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    /// Next value, uniform in -1..1.
    float Next();
    /// Next value, uniform in 0..1.
    float Next01();

private:
    uint32_t state;
};

enum class Wave { Sine, Triangle, Square, Noise };

/// A phase-accumulating oscillator whose frequency may change every sample, so sweeps and
/// vibrato stay click-free. The square is band-limited (polyBLEP) to keep it soft.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, uint32_t noiseSeed = 1) : wave(wave), noise(noiseSeed) {}
    float Next(float hz);
    /// Writes `count` samples at a steady `hz`.
    void Render(float* out, size_t count, float hz);
    /// Where in its cycle the wave starts, in cycles (only the fraction counts).
    void SetPhase(double cycles) { phase = cycles - std::floor(cycles); }

private:
    Wave wave;
    double phase = 0.0;
    NoiseSource noise;
};

/// Attack, decay, sustain, release. Starts at 0 and is 0 again once released, so a note
/// never begins or ends with a click.
struct Adsr {
    float attack = 0.005f;   ///< seconds from 0 to full level
    float decay = 0.1f;      ///< seconds from full level to sustain
    float sustain = 0.7f;    ///< level held while the note is down, 0..1
    float release = 0.1f;    ///< seconds from the held level to 0 after the note ends

    /// Level at `t` seconds into a note held for `held` seconds.
    float Level(float t, float held) const;
    /// Seconds the note sounds in all: held plus release.
    float Length(float held) const { return held + release; }
};

/// Exponential glide between two positive values over `seconds`: pitch and cutoff sweeps
/// sound even in log space. Holds `to` afterwards.
struct Sweep {
    float from = 440.0f;
    float to = 440.0f;
    float seconds = 1.0f;
    float At(float t) const;
};

/// One-pole filter: gentle 6 dB/octave smoothing or rumble removal.
class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }
    void SetCutoff(float hz);
    float Lowpass(float x);
    float Highpass(float x) { return x - Lowpass(x); }

private:
    float coeff = 0.0f;
    float state = 0.0f;
};

/// Second-order filter (the usual cookbook forms); cutoff may be changed while running.
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass };
    Biquad(Type type, float hz, float q = 0.7071f) : type(type) { Set(hz, q); }
    void Set(float hz, float q);
    float Process(float x);

private:
    Type type;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

/// How a single tone is voiced: oscillator, envelope and colour.
struct Voice {
    Wave wave = Wave::Sine;
    Adsr envelope;
    float gain = 1.0f;
    float detuneCents = 0.0f;   ///< a second oscillator this far sharp, for warmth (0 = none)
    float partialRatio = 0.0f;  ///< an extra sine partial at this frequency ratio (bells, coins)
    float partialGain = 0.0f;
    float partialDecay = 0.0f;  ///< the partial's own fade time constant in seconds (0 = none)
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float lowpassHz = 0.0f;     ///< one-pole smoothing after the oscillators (0 = none)
    uint32_t seed = 1;          ///< for Wave::Noise
};

/// A tone held for `held` seconds (plus the envelope's release), gliding from `hz` to
/// `endHz` over the held time when `endHz` is positive.
Buffer RenderTone(const Voice& voice, float hz, float held, float endHz = 0.0f);

/// A value that changes over time: seconds in, value out.
using Contour = std::function<float(float)>;

/// Noise through a band-pass whose centre follows `centreHz` and whose loudness follows
/// `envelope` (held for `held` seconds): the basis of whooshes, splashes and crackles.
/// Lasts the envelope's length.
Buffer RenderFilteredNoise(const Contour& centreHz, float q, const Adsr& envelope, float held,
                           uint32_t seed);

/// Adds `src × gain` into `dst` from frame `offset`, growing `dst` as needed.
void MixInto(Buffer& dst, const Buffer& src, size_t offset, float gain = 1.0f);
/// Adds `src × gain` into `dst` from frame `offset`, wrapping past the end back to the
/// start: tails that outlast a loop ring on into its beginning.
void MixIntoWrapped(Buffer& dst, const Buffer& src, size_t offset, float gain = 1.0f);
/// Multiplies every sample by `gain`.
void Scale(Buffer& buffer, float gain);
/// Largest absolute sample.
float Peak(const Buffer& buffer);
/// Root mean square.
float Rms(const Buffer& buffer);
/// Scales so the peak is `peak` (silence stays silence).
void Normalize(Buffer& buffer, float peak);
/// Short linear fades at both ends so a clip starts and stops at exactly 0.
void FadeEdges(Buffer& buffer, float inSeconds, float outSeconds);
/// Feedback echo: `repeats` copies, each `delaySeconds` later and `feedback` times quieter.
void Echo(Buffer& buffer, float delaySeconds, float feedback, int repeats);

/// Converts `mono × gain` to 16-bit PCM, rounding and clamping at full scale.
AudioClip ToClip(std::string name, const Buffer& mono, float gain = 1.0f);
/// Interleaves `left × gain` and `right × gain` into a stereo clip (the shorter is padded).
AudioClip ToStereoClip(std::string name, const Buffer& left, const Buffer& right, float gain = 1.0f);

}  // namespace engine::synth
