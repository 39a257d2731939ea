// The music loops. Every part is rendered with wrapping into a buffer of exactly the loop's
// length, so notes that ring past the end carry on at the start and the loop has no seam.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/sound_recipes.h"
#include "engine/audio/synth.h"
#include "engine/audio/synth_sequence.h"

namespace engine::sound_recipes {

using namespace engine::synth;

namespace {

constexpr int BEATS_PER_BAR = 4;
constexpr int BARS = 12;
constexpr float LOOP_BEATS = static_cast<float>(BEATS_PER_BAR * BARS);
// The accompaniment repeats every four bars: one cycle is rendered (wrapped, so its tails
// land where the next cycle would put them) and laid three times under the melody.
constexpr int CYCLE_BARS = 4;
constexpr float CYCLE_BEATS = static_cast<float>(BEATS_PER_BAR * CYCLE_BARS);

struct Chord {
    int root;                 // bass note
    std::array<int, 3> tones; // close voicing around middle C
};

// Left and right mixes of equal length; parts are placed with a constant-power pan. A part
// shorter than the mix is one cycle of a repeating pattern and is laid end to end.
struct StereoMix {
    Buffer left, right;
    explicit StereoMix(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    void Add(const Buffer& part, float pan, float gain) {
        const float angle = (pan + 1.0f) * TWO_PI / 8.0f;  // -1..1 -> 0..pi/2
        for (size_t at = 0; at < left.size() && !part.empty(); at += part.size()) {
            MixIntoWrapped(left, part, at, gain * std::cos(angle));
            MixIntoWrapped(right, part, at, gain * std::sin(angle));
        }
    }
};

// A quiet repeat of `part` `delay` later, wrapped round the loop: space without a seam.
void WrappedEcho(Buffer& part, float delaySeconds, float feedback) {
    const Buffer dry = part;
    MixIntoWrapped(part, dry, Frames(delaySeconds), feedback);
}

void AddAt(Buffer& part, const Buffer& hit, float beat, float bpm, float gain) {
    MixIntoWrapped(part, hit, BeatFrames(beat, bpm), gain);
}

Buffer Kick() {
    Voice v;
    v.envelope = {0.002f, 0.15f, 0.0f, 0.03f};
    return RenderTone(v, 120.0f, 0.15f, 50.0f);
}

Buffer Hat(uint32_t seed) {
    return RenderFilteredNoise([](float) { return 8000.0f; }, 0.7f, {0.001f, 0.03f, 0.0f, 0.01f}, 0.031f, seed);
}

Buffer Clap(uint32_t seed) {
    Buffer out = RenderFilteredNoise([](float) { return 1800.0f; }, 0.8f, {0.001f, 0.1f, 0.0f, 0.03f}, 0.101f, seed);
    Voice body;
    body.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
    MixInto(out, RenderTone(body, 220.0f, 0.05f, 180.0f), 0, 0.15f);
    return out;
}

Voice Bass() {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = {0.005f, 0.2f, 0.6f, 0.08f};
    v.lowpassHz = 900.0f;
    return v;
}

Voice Lead(float vibratoCents) {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = {0.01f, 0.2f, 0.55f, 0.18f};
    v.partialRatio = 2.0f;
    v.partialGain = 0.25f;
    v.partialDecay = 0.1f;
    v.vibratoHz = 5.5f;
    v.vibratoCents = vibratoCents;
    v.lowpassHz = 4000.0f;
    return v;
}

AudioClip Assemble(const char* name, StereoMix& mix) {
    // One gain for both sides keeps the stereo image; no fades, the ends join each other.
    const float peak = std::max(Peak(mix.left), Peak(mix.right));
    return ToStereoClip(name, mix.left, mix.right, peak > 1e-9f ? 0.75f / peak : 1.0f);
}

}  // namespace

AudioClip Music1() { return Music1Job().Finish(); }

AudioClip Music2() { return Music2Job().Finish(); }

// Each pause ends a slice of a few milliseconds, so a track can be made between frames.
ClipJob Music1Job() {
    constexpr float BPM = 120.0f;
    const size_t frames = BeatFrames(LOOP_BEATS, BPM);
    const size_t cycle = BeatFrames(CYCLE_BEATS, BPM);
    static constexpr Chord CHORDS[4] = {
        {48, {60, 64, 67}},  // C
        {43, {59, 62, 67}},  // G
        {45, {60, 64, 69}},  // Am
        {41, {60, 65, 69}},  // F
    };

    std::vector<Note> bass, stabs, pad;
    for (int bar = 0; bar < CYCLE_BARS; ++bar) {
        const Chord& c = CHORDS[bar];
        const float b = static_cast<float>(bar * BEATS_PER_BAR);
        bass.push_back({b, 1.0f, c.root, 1.0f});
        bass.push_back({b + 1.5f, 0.5f, c.root, 0.7f});
        bass.push_back({b + 2.0f, 1.0f, c.root + 7, 0.9f});
        bass.push_back({b + 3.0f, 1.0f, c.root + 12, 0.8f});
        for (int off = 0; off < BEATS_PER_BAR; ++off)
            for (int tone : c.tones) stabs.push_back({b + off + 0.5f, 0.3f, tone, 0.8f});
        for (int tone : c.tones) pad.push_back({b, 4.0f, tone - 12, 0.5f});
    }

    Buffer bassPart(cycle, 0.0f), stabPart(cycle, 0.0f), padPart(cycle, 0.0f), leadPart(frames, 0.0f);
    RenderNotes(bassPart, Bass(), bass, BPM, true);
    co_await ClipJob::Pause{};

    Voice stab;
    stab.wave = Wave::Square;
    stab.envelope = {0.004f, 0.12f, 0.35f, 0.08f};
    stab.detuneCents = 8.0f;
    stab.lowpassHz = 1800.0f;
    RenderNotes(stabPart, stab, stabs, BPM, true);
    co_await ClipJob::Pause{};

    Voice padVoice;
    padVoice.wave = Wave::Sine;
    padVoice.envelope = {0.2f, 0.5f, 0.7f, 0.4f};
    padVoice.detuneCents = 6.0f;
    RenderNotes(padPart, padVoice, pad, BPM, true);
    co_await ClipJob::Pause{};

    const char* phrases[3] = {
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1  D5:1.5 B4:0.5 D5:1 G5:1  C5:1 E5:0.5 C5:0.5 A4:1 C5:1  F5:1 E5:0.5 D5:0.5 C5:2",
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1  D5:1.5 B4:0.5 D5:1 G5:1  E5:1 A5:0.5 G5:0.5 E5:1 C5:1  D5:1 C5:0.5 A4:0.5 C5:2",
        "G5:1.5 E5:0.5 G5:1 C6:1  B5:1 A5:0.5 G5:0.5 D5:2  C6:1 B5:0.5 A5:0.5 E5:1 G5:1  A5:1 G5:1 E5:1 D5:1",
    };
    for (int i = 0; i < 3; ++i) {
        RenderNotes(leadPart, Lead(10.0f), ParseNotes(phrases[i], 16.0f * i), BPM, true);
        co_await ClipJob::Pause{};
    }
    WrappedEcho(leadPart, 0.375f, 0.25f);  // a dotted eighth at this tempo

    Buffer drums(cycle, 0.0f), hats(cycle, 0.0f);
    const Buffer kick = Kick(), clap = Clap(101u), hat = Hat(102u);
    for (int beat = 0; beat < static_cast<int>(CYCLE_BEATS); ++beat) {
        const float b = static_cast<float>(beat);
        if (beat % 2 == 0) AddAt(drums, kick, b, BPM, 1.0f);
        else AddAt(drums, clap, b, BPM, 0.5f);
        AddAt(hats, hat, b, BPM, 0.35f);
        AddAt(hats, hat, b + 0.5f, BPM, 0.2f);
    }
    co_await ClipJob::Pause{};

    StereoMix mix(frames);
    mix.Add(bassPart, 0.0f, 0.7f);
    mix.Add(drums, 0.0f, 0.45f);
    mix.Add(hats, 0.4f, 0.5f);
    co_await ClipJob::Pause{};
    mix.Add(stabPart, -0.35f, 0.22f);
    mix.Add(padPart, 0.2f, 0.25f);
    mix.Add(leadPart, 0.15f, 0.5f);
    co_await ClipJob::Pause{};
    co_return Assemble("music_1", mix);
}

ClipJob Music2Job() {
    constexpr float BPM = 105.0f;
    const size_t frames = BeatFrames(LOOP_BEATS, BPM);
    const size_t cycle = BeatFrames(CYCLE_BEATS, BPM);
    static constexpr Chord CHORDS[4] = {
        {43, {55, 59, 62}},  // G
        {40, {55, 59, 64}},  // Em
        {48, {55, 60, 64}},  // C
        {50, {54, 57, 62}},  // D
    };

    std::vector<Note> bass, arp;
    for (int bar = 0; bar < CYCLE_BARS; ++bar) {
        const Chord& c = CHORDS[bar];
        const float b = static_cast<float>(bar * BEATS_PER_BAR);
        // Walking quarters: root, fifth, octave, fifth.
        static constexpr int WALK[4] = {0, 7, 12, 7};
        for (int q = 0; q < 4; ++q) bass.push_back({b + q, 0.9f, c.root + WALK[q], q == 0 ? 1.0f : 0.75f});
        // Broken chord in eighths.
        static constexpr int PATTERN[8] = {0, 1, 2, 1, 3, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const int idx = PATTERN[e];
            const int tone = idx == 3 ? c.tones[0] + 12 : c.tones[idx];
            arp.push_back({b + 0.5f * e, 0.45f, tone, e % 2 == 0 ? 0.9f : 0.65f});
        }
    }

    Buffer bassPart(cycle, 0.0f), arpPart(cycle, 0.0f), leadPart(frames, 0.0f);
    Voice bassVoice = Bass();
    bassVoice.wave = Wave::Sine;
    bassVoice.partialRatio = 2.0f;  // an octave partial so the line carries on small speakers
    bassVoice.partialGain = 0.4f;
    RenderNotes(bassPart, bassVoice, bass, BPM, true);
    co_await ClipJob::Pause{};

    Voice pluck;
    pluck.wave = Wave::Triangle;
    pluck.envelope = {0.003f, 0.25f, 0.1f, 0.2f};
    pluck.partialRatio = 3.0f;
    pluck.partialGain = 0.2f;
    pluck.partialDecay = 0.04f;
    pluck.lowpassHz = 3000.0f;
    RenderNotes(arpPart, pluck, arp, BPM, true);
    co_await ClipJob::Pause{};

    const char* phrases[3] = {
        "B4:1 D5:1 G5:1.5 F#5:0.5  E5:1 D5:0.5 B4:0.5 G4:2  E5:1 G5:1 E5:1 C5:1  D5:1.5 E5:0.5 F#5:1 A5:1",
        "G5:1.5 F#5:0.5 D5:1 B4:1  E5:1 G5:1 B5:2  A5:1 G5:0.5 E5:0.5 C5:1 E5:1  D5:3 R:1",
        "D6:1 B5:1 G5:1 B5:1  G5:1 E5:1 B4:2  C5:1 E5:1 G5:1 E5:1  F#5:1 E5:1 D5:1 A4:1",
    };
    Voice flute;
    flute.wave = Wave::Sine;
    flute.envelope = {0.04f, 0.2f, 0.8f, 0.2f};
    flute.partialRatio = 2.0f;
    flute.partialGain = 0.15f;
    flute.vibratoHz = 5.0f;
    flute.vibratoCents = 14.0f;
    for (int i = 0; i < 3; ++i) {
        RenderNotes(leadPart, flute, ParseNotes(phrases[i], 16.0f * i), BPM, true);
        co_await ClipJob::Pause{};
    }
    WrappedEcho(leadPart, 0.43f, 0.22f);

    Buffer drums(cycle, 0.0f), shaker(cycle, 0.0f);
    const Buffer kick = Kick(), rim = Clap(201u), shake = Hat(202u);
    for (int beat = 0; beat < static_cast<int>(CYCLE_BEATS); ++beat) {
        const float b = static_cast<float>(beat);
        if (beat % 4 == 0) AddAt(drums, kick, b, BPM, 0.9f);
        if (beat % 4 == 2) AddAt(drums, kick, b + 0.5f, BPM, 0.6f);
        if (beat % 2 == 1) AddAt(drums, rim, b, BPM, 0.35f);
        for (int s = 0; s < 2; ++s) AddAt(shaker, shake, b + 0.5f * s, BPM, s == 0 ? 0.2f : 0.3f);
    }
    co_await ClipJob::Pause{};

    StereoMix mix(frames);
    mix.Add(bassPart, 0.0f, 0.8f);
    mix.Add(drums, 0.0f, 0.55f);
    mix.Add(shaker, -0.4f, 0.5f);
    co_await ClipJob::Pause{};
    mix.Add(arpPart, 0.35f, 0.3f);
    mix.Add(leadPart, -0.1f, 0.45f);
    co_await ClipJob::Pause{};
    co_return Assemble("music_2", mix);
}

}  // namespace engine::sound_recipes
