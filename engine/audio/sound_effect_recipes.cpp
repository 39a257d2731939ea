// The short effects and jingles. Levels are set by normalising each clip to a peak chosen by
// ear, so effects sit together at one channel volume and none reaches full scale.
#include <cmath>

#include "engine/audio/sound_recipes.h"
#include "engine/audio/synth.h"
#include "engine/audio/synth_sequence.h"

namespace engine::sound_recipes {

using namespace engine::synth;

namespace {

// Turns a recipe's finished mix into a clip whose loudest sample sits at `peak`. The fade runs
// before the peak is measured, because it can lower the loudest sample and the clip would then
// miss its target. ToClip applies the gain while it converts.
AudioClip Finish(const char* name, Buffer buffer, float peak) {
    FadeEdges(buffer, 0.001f, 0.004f);
    const float current = Peak(buffer);
    // A buffer peaking at 1.6 with a target of 0.8 gets a gain of 0.5. Near silence keeps a gain
    // of 1, as dividing by a peak of about zero would blow up.
    return ToClip(name, buffer, current > 1e-9f ? peak / current : 1.0f);
}

// A short struck "tok": a sine with an inharmonic partial and a click of noise.
Buffer Knock(float hz, float decay, float brightness, uint32_t seed) {
    Voice body;
    // Sustain is 0 and the tone below is held for attack plus decay (decay + 0.001 s), so the
    // sound has died away by the time it is released and ends without a click.
    body.envelope = {0.001f, decay, 0.0f, 0.01f};
    body.partialRatio = 2.76f;
    body.partialGain = 0.5f * brightness;
    body.partialDecay = decay * 0.35f;
    Buffer out = RenderTone(body, hz, decay + 0.001f, hz * 0.92f);
    const Buffer click = RenderFilteredNoise([hz](float) { return hz * 2.4f; }, 0.9f,
                                             {0.0005f, 0.012f, 0.0f, 0.004f}, 0.0125f, seed);
    MixInto(out, click, 0, 0.35f * brightness);
    return out;
}

// Bell-like voice for jingles: triangle body, an octave partial that fades quicker.
Voice Bell(float decay) {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = {0.004f, decay, 0.25f, 0.25f};
    v.partialRatio = 2.0f;
    v.partialGain = 0.35f;
    v.partialDecay = 0.12f;
    v.lowpassHz = 5000.0f;
    return v;
}

// Soft pad for chords under a jingle.
Voice Pad() {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = {0.03f, 0.3f, 0.6f, 0.35f};
    v.detuneCents = 7.0f;
    v.lowpassHz = 1800.0f;
    v.gain = 0.35f;
    return v;
}

}  // namespace

AudioClip Swing(SwingStrength strength) {
    struct Params { const char* name; float rise, fall, lowHz, peakHz, q, peak; };
    // Rows are picked by the enum's value, so they must stay in the order Weak, Medium, Strong.
    static constexpr Params TABLE[] = {
        {"swing_weak", 0.09f, 0.13f, 450.0f, 1100.0f, 1.3f, 0.42f},
        {"swing_medium", 0.12f, 0.18f, 500.0f, 1700.0f, 1.2f, 0.62f},
        {"swing_strong", 0.15f, 0.25f, 550.0f, 2600.0f, 1.1f, 0.88f},
    };
    const Params& p = TABLE[static_cast<int>(strength)];
    // The band rises as the club comes in and falls as it passes, like a real swish.
    auto centre = [p](float t) {
        // Both sweeps meet at peakHz when t reaches `rise`, so the centre has no jump there. The
        // way down ends at 1.2 times lowHz, a little above where the way up began.
        const Sweep in{p.lowHz, p.peakHz, p.rise};
        const Sweep out{p.peakHz, p.lowHz * 1.2f, p.fall};
        return t < p.rise ? in.At(t) : out.At(t - p.rise);
    };
    // Attack equals the held time and release equals the fall, so the loudness peaks at the same
    // moment as the band. The clip lasts rise + fall: 0.09 + 0.13 = 0.22 s for the weak swing,
    // which is the 9702 frames the sound library lists for it.
    const Adsr shape{p.rise, 0.0f, 1.0f, p.fall};
    Buffer whoosh = RenderFilteredNoise(centre, p.q, shape, p.rise, 11u + static_cast<uint32_t>(strength));
    // Air under the swish gives the stronger swings their weight.
    const Buffer air = RenderFilteredNoise([p](float) { return p.lowHz * 0.6f; }, 0.6f, shape, p.rise, 97u);
    // The gain comes from the enum's value: 0.25 for Weak, 0.45 for Medium, 0.65 for Strong.
    MixInto(whoosh, air, 0, 0.25f + 0.2f * static_cast<float>(strength));
    return Finish(p.name, std::move(whoosh), p.peak);
}

AudioClip BallBounce() {
    Voice body;
    body.envelope = {0.002f, 0.09f, 0.0f, 0.02f};
    body.partialRatio = 2.3f;
    body.partialGain = 0.35f;
    body.partialDecay = 0.025f;
    // Pitched in the low mids, not the bass, so it still carries on a phone's speaker.
    Buffer out = RenderTone(body, 340.0f, 0.1f, 190.0f);
    const Buffer scuff = RenderFilteredNoise([](float) { return 1400.0f; }, 0.8f,
                                             {0.001f, 0.02f, 0.0f, 0.01f}, 0.021f, 5u);
    MixInto(out, scuff, 0, 0.8f);
    return Finish("ball_bounce", std::move(out), 0.8f);
}

AudioClip WaterDrop() {
    Voice plop;
    // The plop is held for 0.09 s, less than its 0.143 s of attack and decay, so the release
    // starts at about 0.14 of full level instead of at silence.
    plop.envelope = {0.003f, 0.14f, 0.0f, 0.03f};
    Buffer out = RenderTone(plop, 950.0f, 0.09f, 240.0f);
    const Buffer splash = RenderFilteredNoise([](float t) { return Sweep{3200.0f, 1600.0f, 0.25f}.At(t); }, 0.7f,
                                              {0.004f, 0.22f, 0.0f, 0.05f}, 0.23f, 21u);
    // The splash sets the clip's length: 0.01 s offset + 0.23 s held + 0.05 s release = 0.29 s, or
    // 12789 frames. Moving or stretching it changes the frame count the sound library must list.
    MixInto(out, splash, Frames(0.01), 0.9f);
    Voice droplet;
    droplet.envelope = {0.002f, 0.05f, 0.0f, 0.02f};
    MixInto(out, RenderTone(droplet, 1500.0f, 0.04f, 700.0f), Frames(0.17), 0.35f);
    return Finish("water_drop", std::move(out), 0.75f);
}

AudioClip BallHole() {
    Buffer out;
    // The ball rattles round the rim, each knock sooner and softer than the last.
    static constexpr float TIMES[] = {0.0f, 0.085f, 0.15f, 0.2f, 0.24f, 0.27f};
    // The three tables share one index, so each needs an entry for all six knocks. The gaps
    // between knocks shrink from 85 ms to 30 ms.
    static constexpr float GAINS[] = {1.0f, 0.8f, 0.65f, 0.5f, 0.4f, 0.3f};
    static constexpr float PITCH[] = {1.0f, 1.06f, 0.97f, 1.04f, 0.99f, 1.02f};
    for (int i = 0; i < 6; ++i)
        MixInto(out, Knock(1150.0f * PITCH[i], 0.045f, 1.0f, 31u + i), Frames(TIMES[i]), GAINS[i] * 0.7f);
    // Then it drops to the bottom of the cup.
    Voice thunk;
    thunk.envelope = {0.003f, 0.2f, 0.0f, 0.04f};
    thunk.partialRatio = 1.5f;
    thunk.partialGain = 0.3f;
    thunk.partialDecay = 0.05f;
    // The thunk and a duller knock land together at 0.36 s. The thunk rings longest and sets the
    // clip's length: 0.36 + 0.2 + 0.04 = 0.6 s.
    MixInto(out, RenderTone(thunk, 280.0f, 0.2f, 150.0f), Frames(0.36), 1.0f);
    MixInto(out, Knock(420.0f, 0.06f, 0.6f, 41u), Frames(0.36), 0.5f);
    MixInto(out, Knock(380.0f, 0.05f, 0.4f, 43u), Frames(0.5), 0.2f);
    return Finish("ball_hole", std::move(out), 0.8f);
}

AudioClip Win() {
    constexpr float BPM = 150.0f;
    Buffer out;
    // At 150 beats a minute a beat is 0.4 s. The melody's lengths add up to 4 beats, as do those
    // of the pad and the bass, so the three lines end together; keep the sums equal when changing
    // notes.
    RenderNotes(out, Bell(0.25f), ParseNotes("C5:0.33 E5:0.33 G5:0.34 C6:0.67 G5:0.33 C6:2"), BPM, false);
    // The two-beat rest lets the chord enter with the final C6, which also starts after 2 beats.
    RenderNotes(out, Pad(), ParseNotes("R:2 C4+E4+G4+C5:2"), BPM, false);
    Voice bass = Pad();
    bass.wave = Wave::Sine;
    bass.gain = 0.6f;
    RenderNotes(out, bass, ParseNotes("C3:1 G2:1 C3:2"), BPM, false);
    // Echo comes after all the parts are mixed, so it repeats the whole phrase and adds 2 x 0.12 =
    // 0.24 s to the clip.
    Echo(out, 0.12f, 0.25f, 2);
    return Finish("win", std::move(out), 0.85f);
}

AudioClip Lose() {
    constexpr float BPM = 120.0f;
    Voice lead = Bell(0.4f);
    lead.envelope = {0.02f, 0.3f, 0.5f, 0.4f};
    lead.partialGain = 0.15f;
    lead.vibratoHz = 5.0f;
    lead.vibratoCents = 12.0f;
    lead.lowpassHz = 2500.0f;
    Buffer out;
    RenderNotes(out, lead, ParseNotes("A4:0.75 G4:0.75 F4:0.75 E4:2"), BPM, false);
    RenderNotes(out, Pad(), ParseNotes("D3+F3+A3:2.25 C3+E3+G3:2"), BPM, false);
    return Finish("lose", std::move(out), 0.7f);
}

namespace {

// Sparks of a burst: tiny bright clicks scattered over `seconds`, thinning out.
void Crackle(Buffer& out, size_t start, float seconds, int count, float gain, uint32_t seed) {
    NoiseSource rng(seed);
    for (int i = 0; i < count; ++i) {
        // A spark draws three numbers in a fixed order: time, pitch, loudness. Adding or
        // reordering draws changes the burst and may change the clip's length, which depends on
        // where the latest spark falls.
        const float u = rng.Next01();
        // Squaring puts u = 0.5 at a quarter of the span, so about half of the sparks fall in the
        // first quarter.
        const float t = seconds * u * u;  // denser early, like a real burst
        const float hz = 2200.0f + 2600.0f * rng.Next01();
        const Buffer spark = RenderFilteredNoise([hz](float) { return hz; }, 1.5f,
                                                 {0.0005f, 0.008f, 0.0f, 0.004f}, 0.0085f, seed + 1u + i);
        const float fade = 1.0f - 0.7f * (t / seconds);
        MixInto(out, spark, start + Frames(t), gain * fade * (0.5f + 0.5f * rng.Next01()));
    }
}

// The boom of a burst: a low thump and a round puff of noise.
void Pop(Buffer& out, size_t at, float gain, uint32_t seed) {
    Voice thump;
    thump.envelope = {0.002f, 0.3f, 0.0f, 0.08f};
    MixInto(out, RenderTone(thump, 200.0f, 0.3f, 90.0f), at, gain * 0.6f);
    const Buffer puff = RenderFilteredNoise([](float t) { return Sweep{900.0f, 300.0f, 0.3f}.At(t); }, 0.5f,
                                            {0.001f, 0.25f, 0.0f, 0.1f}, 0.25f, seed);
    MixInto(out, puff, at, gain * 1.6f);
}

Buffer Whistle(float fromHz, float toHz, float seconds, uint32_t seed) {
    Voice tone;
    tone.envelope = {0.06f, 0.0f, 1.0f, 0.05f};
    tone.vibratoHz = 9.0f;
    tone.vibratoCents = 25.0f;
    tone.gain = 0.3f;
    Buffer out = RenderTone(tone, fromHz, seconds, toHz);
    // The breath follows the tone's glide, so noise and whistle rise as one; the vibrato is on the
    // tone alone.
    const Sweep pitch{fromHz, toHz, seconds};
    const Buffer breath = RenderFilteredNoise([pitch](float t) { return pitch.At(t); }, 5.0f,
                                              {0.06f, 0.0f, 1.0f, 0.05f}, seconds, seed);
    MixInto(out, breath, 0, 0.9f);
    return out;
}

}  // namespace

AudioClip Fireworks1() {
    Buffer out = Whistle(700.0f, 2100.0f, 0.55f, 51u);
    // The whistle ends at 0.55 + 0.05 = 0.6 s, which leaves 20 ms of quiet before the boom.
    const size_t boom = Frames(0.62);
    Pop(out, boom, 1.0f, 52u);
    Crackle(out, boom + Frames(0.08), 0.9f, 45, 0.9f, 53u);
    return Finish("fireworks_1", std::move(out), 0.8f);
}

AudioClip Fireworks2() {
    Buffer out = Whistle(900.0f, 1600.0f, 0.3f, 61u);
    Pop(out, Frames(0.36), 0.8f, 62u);
    Pop(out, Frames(0.72), 1.0f, 63u);
    Crackle(out, Frames(0.45), 1.2f, 70, 0.8f, 64u);
    return Finish("fireworks_2", std::move(out), 0.8f);
}

AudioClip StartGame() {
    constexpr float BPM = 160.0f;
    Voice lead = Bell(0.2f);
    lead.wave = Wave::Square;
    lead.lowpassHz = 2200.0f;
    Buffer out;
    RenderNotes(out, lead, ParseNotes("G4:0.5 C5:0.5 E5:0.5 G5:1.5"), BPM, false);
    RenderNotes(out, Pad(), ParseNotes("R:1.5 C4+G4+C5:1.5"), BPM, false);
    Echo(out, 0.1f, 0.2f, 2);
    return Finish("start_game", std::move(out), 0.8f);
}

AudioClip UnlockSuccess() {
    constexpr float BPM = 180.0f;
    Voice sparkle;
    sparkle.envelope = {0.002f, 0.18f, 0.15f, 0.3f};
    sparkle.partialRatio = 3.0f;
    sparkle.partialGain = 0.3f;
    sparkle.partialDecay = 0.05f;
    Buffer out;
    RenderNotes(out, sparkle, ParseNotes("C5:0.25 E5:0.25 G5:0.25 C6:0.25 E6:0.25 G6:0.25 C7:1", 0.0f, 0.8f),
                BPM, false);
    // The chord's 2.5 beats match the arpeggio: six notes of 0.25 and one of 1.
    RenderNotes(out, Pad(), ParseNotes("C4+G4+E5:2.5"), BPM, false);
    Echo(out, 0.09f, 0.35f, 3);
    return Finish("unlock_success", std::move(out), 0.8f);
}

AudioClip CashCoin() {
    Voice metal;
    metal.envelope = {0.001f, 0.35f, 0.0f, 0.05f};
    metal.partialRatio = 2.71f;
    metal.partialGain = 0.4f;
    metal.partialDecay = 0.06f;
    Buffer out = RenderTone(metal, MidiToHz(95.0f), 0.07f);  // B6
    // The second note keeps the metal timbre with a longer envelope and starts at 0.07 s, just as
    // the first is released, so the first fades under it.
    Voice ring = metal;
    ring.envelope = {0.001f, 0.4f, 0.0f, 0.08f};
    MixInto(out, RenderTone(ring, MidiToHz(100.0f), 0.4f), Frames(0.07), 1.0f);  // E7
    const Buffer tick = RenderFilteredNoise([](float) { return 5000.0f; }, 1.0f, {0.0005f, 0.006f, 0.0f, 0.003f},
                                            0.0065f, 71u);
    MixInto(out, tick, 0, 0.4f);
    return Finish("cash_coin", std::move(out), 0.6f);
}

AudioClip ButtonClick() {
    Voice tick;
    tick.envelope = {0.001f, 0.03f, 0.0f, 0.01f};
    tick.partialRatio = 2.0f;
    tick.partialGain = 0.3f;
    Buffer out = RenderTone(tick, 1100.0f, 0.035f, 750.0f);
    const Buffer snap = RenderFilteredNoise([](float) { return 3000.0f; }, 1.0f, {0.0005f, 0.008f, 0.0f, 0.004f},
                                            0.0085f, 81u);
    MixInto(out, snap, 0, 0.3f);
    return Finish("button_click", std::move(out), 0.6f);
}

}  // namespace engine::sound_recipes
