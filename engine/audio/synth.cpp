/*
 * Builds sounds as float buffers and turns them into 16-bit clips. RenderTone and
 * RenderFilteredNoise each make a new buffer from oscillators or noise, filters and an envelope;
 * the mixing functions add such buffers together, and ToClip or ToStereoClip does the final
 * rounding. Oscillators and filters carry their phase and history from one call to the next, which
 * lets a sound be rendered in blocks without clicks. Random numbers come from seeds, so the same
 * inputs give the same samples.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

size_t Frames(double seconds) {
    // Written as a negated test so that NaN gives 0, as zero and negative times do.
    if (!(seconds > 0.0)) return 0;
    return static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}

float NoiseSource::Next() { return Next01() * 2.0f - 1.0f; }

// Steps a 32-bit xorshift generator. Zero would map to itself, so the state must be non-zero. The
// top 24 bits fit a float exactly, so the result runs from 0 up to, but not including, 1.
float NoiseSource::Next01() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

namespace {

// Smooths the jump of a square wave over one sample either side of it.
float PolyBlep(double t, double dt) {
    // With dt = 0 neither branch is taken, so nothing is divided by zero. At t = 0 the result is
    // -1, which pulls a square's +1 to 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// Sine by table with linear interpolation: error below 1e-6, many times faster than sin().
constexpr int SINE_TABLE_SIZE = 4096;

// Holds one entry more than a cycle, so that SineOfPhase can read table[i + 1] at i = 4095 without
// wrapping. The phase it is given must be at least 0 and below 1.
const std::array<float, SINE_TABLE_SIZE + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SINE_TABLE_SIZE + 1> t{};
        for (int i = 0; i <= SINE_TABLE_SIZE; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / SINE_TABLE_SIZE));
        return t;
    }();
    return table;
}

float SineOfPhase(double phase) {
    const auto& table = SineTable();
    const double pos = phase * SINE_TABLE_SIZE;
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

}  // namespace

float Oscillator::Next(float hz) {
    float v = 0.0f;
    Render(&v, 1, hz);
    return v;
}

void Oscillator::Render(float* out, size_t count, float hz) {
    constexpr double PER_SAMPLE = 1.0 / SAMPLE_RATE;
    double dt = static_cast<double>(hz) * PER_SAMPLE;
    // Half a cycle per sample is the highest pitch the sample rate can hold. The cap also means
    // that one subtraction in `advance` is enough to keep the phase below 1.
    dt = dt > 0.0 ? std::min(dt, 0.5) : 0.0;  // also catches NaN
    // One loop per wave, so the choice is made once per block rather than per sample.
    double p = phase;
    auto advance = [&p, dt] {
        p += dt;
        if (p >= 1.0) p -= 1.0;
    };
    switch (wave) {
        case Wave::Sine:
            for (size_t i = 0; i < count; ++i, advance()) out[i] = SineOfPhase(p);
            break;
        case Wave::Triangle:
            for (size_t i = 0; i < count; ++i, advance()) out[i] = 4.0f * std::fabs(static_cast<float>(p) - 0.5f) - 1.0f;
            break;
        case Wave::Square:
            for (size_t i = 0; i < count; ++i, advance()) {
                float v = p < 0.5 ? 1.0f : -1.0f;
                v += PolyBlep(p, dt);
                // Half a cycle on, the falling edge in the middle of the wave lies at 0, so the
                // same correction serves it with its sign flipped.
                double half = p + 0.5;
                if (half >= 1.0) half -= 1.0;
                v -= PolyBlep(half, dt);
                out[i] = v * 0.7f;  // a square is louder than a sine of the same peak; keep timbres even
            }
            break;
        case Wave::Noise:
            for (size_t i = 0; i < count; ++i) out[i] = noise.Next();
            break;
    }
    phase = p;
}

// `held` is the time at which the note is let go. The release starts from the level reached at
// that moment, so a note released during its attack or decay does not jump. An attack or decay of
// 0 is skipped, which avoids a division by zero.
float Adsr::Level(float t, float held) const {
    auto heldLevel = [this](float u) {
        if (u <= 0.0f) return 0.0f;
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) {
            float k = u / decay;
            k = 1.0f - (1.0f - k) * (1.0f - k);  // fast at first, easing into the sustain
            return 1.0f + (sustain - 1.0f) * k;
        }
        return sustain;
    };
    if (t <= 0.0f) return 0.0f;
    if (t < held) return heldLevel(t);
    if (release <= 0.0f || t >= held + release) return 0.0f;
    float r = (t - held) / release;
    if (r >= 1.0f) return 0.0f;
    float fall = 1.0f - r;
    return heldLevel(held) * fall * fall;
}

float Sweep::At(float t) const {
    if (from == to || seconds <= 0.0f || t >= seconds) return to;
    if (t <= 0.0f) return from;
    float k = t / seconds;
    // A ratio needs two positive ends, so other values go in a straight line. The power below
    // gives equal steps in musical pitch: 200 to 90 Hz passes 134 Hz at half time, not 145.
    if (from <= 0.0f || to <= 0.0f) return from + (to - from) * k;
    return from * std::pow(to / from, k);
}

void OnePole::SetCutoff(float hz) {
    hz = std::clamp(hz, 1.0f, SAMPLE_RATE * 0.49f);
    // The share of the gap to the input that Lowpass closes per sample: about 0.23 at 1800 Hz.
    coeff = 1.0f - std::exp(-TWO_PI * hz / SAMPLE_RATE);
}

float OnePole::Lowpass(float x) {
    state += coeff * (x - state);
    return state;
}

// Works out new coefficients but leaves the filter's history alone, so it can be retuned in the
// middle of a sound. The floor on `q` avoids a division by zero, and dividing by a0 here spares
// Process from doing it.
void Biquad::Set(float hz, float q) {
    hz = std::clamp(hz, 10.0f, SAMPLE_RATE * 0.45f);
    q = std::max(q, 0.05f);
    const float w = TWO_PI * hz / SAMPLE_RATE;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    float nb0 = 0, nb1 = 0, nb2 = 0;
    switch (type) {
        case Type::Lowpass: nb0 = (1 - cw) / 2; nb1 = 1 - cw; nb2 = (1 - cw) / 2; break;
        case Type::Highpass: nb0 = (1 + cw) / 2; nb1 = -(1 + cw); nb2 = (1 + cw) / 2; break;
        case Type::Bandpass: nb0 = alpha; nb1 = 0; nb2 = -alpha; break;  // 0 dB peak gain
    }
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = -2.0f * cw / a0;
    a2 = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Mixes the oscillators, filters the mix and applies the envelope last, so that the envelope also
// shapes what the filter still holds. The glide to `endHz` takes the held time and the pitch stays
// there through the release; an `endHz` of 0 or less keeps the pitch at `hz`.
Buffer RenderTone(const Voice& voice, float hz, float held, float endHz) {
    const Sweep pitch{hz, endHz > 0.0f ? endHz : hz, held};
    const size_t n = Frames(voice.envelope.Length(held));
    Buffer out(n);
    Oscillator main(voice.wave, voice.seed);
    Oscillator detuned(voice.wave, voice.seed + 7919u);
    detuned.SetPhase(0.25);
    Oscillator partial(Wave::Sine);
    OnePole smooth(voice.lowpassHz > 0.0f ? voice.lowpassHz : 1000.0f);
    const bool hasDetune = voice.detuneCents != 0.0f;
    const bool hasPartial = voice.partialRatio > 0.0f && voice.partialGain != 0.0f;
    const float detuneRatio = std::exp2(voice.detuneCents / 1200.0f);
    // The factor per sample that brings the partial down to about 37% after partialDecay seconds;
    // 1 keeps it steady.
    const float partialFall = voice.partialDecay > 0.0f
                                  ? std::exp(-1.0f / (voice.partialDecay * SAMPLE_RATE)) : 1.0f;
    float partialLevel = voice.partialGain;

    // Pitch and vibrato move slowly: they are worked out once per block of 32 samples (the
    // phase stays continuous, so the steps are inaudible); the oscillators run per sample.
    constexpr size_t BLOCK = 32;
    constexpr float SECONDS_PER_SAMPLE = 1.0f / SAMPLE_RATE;
    float extra[BLOCK];
    for (size_t start = 0; start < n; start += BLOCK) {
        const size_t len = std::min(BLOCK, n - start);
        float* block = out.data() + start;
        const float t = static_cast<float>(start) / SAMPLE_RATE;
        float f = pitch.At(t);
        if (voice.vibratoCents != 0.0f)
            f *= std::exp2(std::sin(TWO_PI * voice.vibratoHz * t) * voice.vibratoCents / 1200.0f);
        main.Render(block, len, f);
        if (hasDetune) {
            detuned.Render(extra, len, f * detuneRatio);
            for (size_t i = 0; i < len; ++i) block[i] = (block[i] + extra[i]) * 0.5f;
        }
        if (hasPartial) {
            partial.Render(extra, len, f * voice.partialRatio);
            for (size_t i = 0; i < len; ++i) {
                block[i] += extra[i] * partialLevel;
                partialLevel *= partialFall;
            }
        }
        if (voice.lowpassHz > 0.0f)
            for (size_t i = 0; i < len; ++i) block[i] = smooth.Lowpass(block[i]);
        const Adsr& env = voice.envelope;
        const float last = static_cast<float>(start + len - 1) * SECONDS_PER_SAMPLE;
        // Short cut for a block that lies wholly in the sustain, where the level is constant. Both
        // ends are checked, because a block that crosses into the release needs its level per
        // sample.
        if (t >= env.attack + env.decay && last < held) {
            const float level = voice.gain * env.sustain;  // a held note spends most time here
            for (size_t i = 0; i < len; ++i) block[i] *= level;
        } else {
            for (size_t i = 0; i < len; ++i)
                block[i] *= voice.gain * env.Level(static_cast<float>(start + i) * SECONDS_PER_SAMPLE, held);
        }
    }
    return out;
}

// `centreHz` is asked for values up to the end of the release, so it must give sensible ones for
// times beyond `held`.
Buffer RenderFilteredNoise(const Contour& centreHz, float q, const Adsr& envelope, float held,
                           uint32_t seed) {
    const size_t n = Frames(envelope.Length(held));
    Buffer out(n);
    NoiseSource noise(seed);
    // Two band-passes in series give a rounder band than one with a high Q.
    Biquad first(Biquad::Type::Bandpass, centreHz(0.0f), q);
    Biquad second(Biquad::Type::Bandpass, centreHz(0.0f), q);
    constexpr size_t CONTROL_STEP = 32;  // retune every 32 samples: smooth and cheap
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        if (i % CONTROL_STEP == 0) {
            const float hz = centreHz(t);
            first.Set(hz, q);
            second.Set(hz, q);
        }
        out[i] = second.Process(first.Process(noise.Next())) * envelope.Level(t, held);
    }
    return out;
}

namespace {

// out += in × gain. Written in blocks of eight so the compiler turns each block into vector
// instructions even at -O2, where it does not vectorise plain loops: mixing is the
// synthesiser's busiest loop.
void AddScaled(float* __restrict out, const float* __restrict in, size_t count, float gain) {
    size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        float block[8];
        for (int b = 0; b < 8; ++b) block[b] = out[k + b] + in[k + b] * gain;
        for (int b = 0; b < 8; ++b) out[k + b] = block[b];
    }
    for (; k < count; ++k) out[k] += in[k] * gain;
}

}  // namespace

// `src` must be a different buffer from `dst`: the add assumes no overlap and the resize may move
// the data. `dst` grows with silence when needed, so an offset past its end leaves a quiet gap.
void MixInto(Buffer& dst, const Buffer& src, size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    AddScaled(dst.data() + offset, src.data(), src.size(), gain);
}

void MixIntoWrapped(Buffer& dst, const Buffer& src, size_t offset, float gain) {
    if (dst.empty()) return;
    // In runs that fit before the end, so the inner loop stays a plain (vectorised) add.
    size_t j = offset % dst.size();
    size_t i = 0;
    // With 100 samples in `dst`, 30 in `src` and an offset of 90, the first run adds 10 at the end
    // and the second adds 20 from the start.
    while (i < src.size()) {
        const size_t run = std::min(src.size() - i, dst.size() - j);
        AddScaled(dst.data() + j, src.data() + i, run, gain);
        i += run;
        j = 0;
    }
}

void Scale(Buffer& buffer, float gain) {
    for (float& s : buffer) s *= gain;
}

float Peak(const Buffer& buffer) {
    // Eight running maxima, so the compiler can keep them in one vector register.
    float lanes[8] = {};
    const size_t n = buffer.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int b = 0; b < 8; ++b) lanes[b] = std::max(lanes[b], std::fabs(buffer[i + b]));
    float peak = 0.0f;
    for (float lane : lanes) peak = std::max(peak, lane);
    for (; i < n; ++i) peak = std::max(peak, std::fabs(buffer[i]));
    return peak;
}

float Rms(const Buffer& buffer) {
    if (buffer.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : buffer) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    if (current > 1e-9f) Scale(buffer, peak / current);
}

void FadeEdges(Buffer& buffer, float inSeconds, float outSeconds) {
    const size_t n = buffer.size();
    const size_t in = std::min(Frames(inSeconds), n);
    const size_t out = std::min(Frames(outSeconds), n);
    // The first and last samples become exactly 0. In a buffer shorter than the two fades together
    // they overlap and multiply.
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Echo(Buffer& buffer, float delaySeconds, float feedback, int repeats) {
    const size_t delay = Frames(delaySeconds);
    if (delay == 0 || repeats <= 0) return;
    // Repeats are taken from this copy, so they do not echo each other. A feedback of 0.25 with
    // two repeats gives gains of 0.25 and 0.0625.
    const Buffer dry = buffer;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        MixInto(buffer, dry, delay * static_cast<size_t>(r), gain);
    }
}

namespace {

int16_t ToPcm(float v) {
    // Both signs scale by 32767, so the range is even and -32768 is not used.
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);  // round half away
}

}  // namespace

AudioClip ToClip(std::string name, const Buffer& mono, float gain) {
    std::vector<int16_t> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) pcm[i] = ToPcm(mono[i] * gain);
    return AudioClip(std::move(name), 1, std::move(pcm));
}

AudioClip ToStereoClip(std::string name, const Buffer& left, const Buffer& right, float gain) {
    const size_t n = std::max(left.size(), right.size());
    const size_t both = std::min(left.size(), right.size());
    std::vector<int16_t> pcm(n * 2);
    for (size_t i = 0; i < both; ++i) {
        pcm[2 * i] = ToPcm(left[i] * gain);
        pcm[2 * i + 1] = ToPcm(right[i] * gain);
    }
    // Runs when the lengths differ: the shorter side is filled with silence.
    for (size_t i = both; i < n; ++i) {
        pcm[2 * i] = ToPcm(i < left.size() ? left[i] * gain : 0.0f);
        pcm[2 * i + 1] = ToPcm(i < right.size() ? right[i] * gain : 0.0f);
    }
    return AudioClip(std::move(name), 2, std::move(pcm));
}

}  // namespace engine::synth
