/*
 * Tests the synthesiser from its smallest parts upwards: envelope, sweep, oscillator, noise and
 * filters, then rendered tones, mixing and conversion to clips, and last the note text and whole
 * sequences. Sound is mostly judged by crossing rate, peak and RMS, with tolerances, while mixing
 * and parsing are checked against exact positions and values. Oscillators and filters carry state
 * from sample to sample, so each measurement starts with fresh ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"
#include "engine/audio/synth_sequence.h"

using namespace engine;
using namespace engine::synth;

namespace {

// Upward zero crossings per second: a frequency estimate for tones, a brightness proxy for noise.
float CrossingRate(const Buffer& b) {
    int crossings = 0;
    for (size_t i = 1; i < b.size(); ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++crossings;
    // Scaled by the buffer's length, so short slices work too: 22 crossings in a tenth of a second
    // give 220.
    return static_cast<float>(crossings) * SAMPLE_RATE / static_cast<float>(b.size());
}

// One oscillator runs through the whole buffer, because it keeps its place in the cycle between
// calls.
Buffer Oscillate(Wave wave, float hz, float seconds) {
    Oscillator osc(wave, 3u);
    Buffer out(Frames(seconds));
    for (float& s : out) s = osc.Next(hz);
    return out;
}

}  // namespace

TEST(Adsr, StartsAndEndsAtZeroAndFollowsItsStages) {
    const Adsr env{0.01f, 0.1f, 0.5f, 0.2f};
    const float held = 0.5f;
    EXPECT_EQ(env.Level(0.0f, held), 0.0f);
    EXPECT_NEAR(env.Level(0.005f, held), 0.5f, 1e-4f);   // halfway up the attack
    EXPECT_NEAR(env.Level(0.01f, held), 1.0f, 1e-4f);    // top of the attack
    EXPECT_NEAR(env.Level(0.3f, held), 0.5f, 1e-4f);     // sustaining
    // 0.6 s is halfway through the release, which runs from 0.5 s to 0.7 s, so the level lies
    // between the sustain level and zero.
    EXPECT_GT(env.Level(0.6f, held), 0.0f);              // releasing
    EXPECT_LT(env.Level(0.6f, held), 0.5f);
    // Exactly zero, not merely small: a leftover level would click where the note is cut.
    EXPECT_EQ(env.Level(env.Length(held), held), 0.0f);
    EXPECT_EQ(env.Level(10.0f, held), 0.0f);
}

TEST(Adsr, ANoteReleasedDuringItsAttackFallsFromWhereItGot) {
    const Adsr env{0.1f, 0.1f, 0.5f, 0.1f};
    // Held 0.02 s: it reached 0.2 and must fall from there, never jump up to full level.
    float highest = 0.0f;
    // The attack climbs 0.01 per 1 ms step, so the scan can miss the top by about that much; the
    // tolerance of 0.011 covers it.
    for (float t = 0.0f; t < 0.2f; t += 0.001f) highest = std::max(highest, env.Level(t, 0.02f));
    EXPECT_NEAR(highest, 0.2f, 0.011f);
}

TEST(Adsr, IsContinuousThroughEveryStage) {
    const Adsr env{0.01f, 0.05f, 0.3f, 0.1f};
    float previous = 0.0f;
    // Runs past the end of the note at 0.15 + 0.1 = 0.25 s, so the last step down to zero is
    // checked too. The attack rises over 10 ms, about 0.0023 a frame at 44100 frames a second,
    // well under the limit of 0.01.
    for (size_t i = 1; i < Frames(0.3); ++i) {
        const float level = env.Level(static_cast<float>(i) / SAMPLE_RATE, 0.15f);
        EXPECT_LT(std::fabs(level - previous), 0.01f) << "jump at frame " << i;
        previous = level;
    }
}

TEST(Sweep, GlidesExponentiallyBetweenItsEnds) {
    const Sweep s{100.0f, 400.0f, 1.0f};
    EXPECT_FLOAT_EQ(s.At(0.0f), 100.0f);
    // 100 * (400 / 100)^0.5 = 200, where a straight line would give 250.
    EXPECT_NEAR(s.At(0.5f), 200.0f, 0.01f);  // geometric midpoint: pitch moves evenly
    EXPECT_FLOAT_EQ(s.At(1.0f), 400.0f);
    EXPECT_FLOAT_EQ(s.At(5.0f), 400.0f);
}

TEST(Oscillator, EachWaveSoundsAtItsFrequencyWithinFullScale) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square}) {
        for (float hz : {220.0f, 1000.0f, 5000.0f}) {
            const Buffer b = Oscillate(wave, hz, 1.0f);
            // The fixed 2 allows for crossings lost at the ends of the buffer, which matter most
            // for low tones: 220 Hz may be off by 4.2, 5000 Hz by 52.
            EXPECT_NEAR(CrossingRate(b), hz, hz * 0.01f + 2.0f) << static_cast<int>(wave) << " at " << hz;
            EXPECT_LE(Peak(b), 1.0f);
            EXPECT_GT(Rms(b), 0.3f);
        }
    }
}

TEST(Oscillator, BandLimitedSquareHasNoFullScaleStepAtHighPitch) {
    // A naive square jumps by its whole height in one sample; the smoothed one does not.
    const Buffer b = Oscillate(Wave::Square, 4000.0f, 0.1f);
    float largestStep = 0.0f;
    for (size_t i = 1; i < b.size(); ++i) largestStep = std::max(largestStep, std::fabs(b[i] - b[i - 1]));
    // 0.7 is half the square's height, so the full swing is 1.4 and no step may reach 1.12.
    const float height = 2.0f * 0.7f;
    EXPECT_LT(largestStep, 0.8f * height);
}

TEST(NoiseSource, IsRepeatableForASeedAndCentred) {
    // a and b share a seed and must agree on every value; c has the next seed and need only differ
    // once, as single values may coincide.
    NoiseSource a(42), b(42), c(43);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
        const float va = a.Next();
        EXPECT_EQ(va, b.Next());
        differs |= va != c.Next();
        EXPECT_GE(va, -1.0f);
        EXPECT_LE(va, 1.0f);
        sum += va;
    }
    EXPECT_TRUE(differs);
    // For evenly spread values the mean of 20000 strays by about 0.004, so 0.02 is a wide margin.
    // The seed is fixed, so the result is the same on each run.
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
}

TEST(Filters, LowpassKeepsTheLowAndCutsTheHigh) {
    auto through = [](float hz, auto&& filter) {
        Buffer b = Oscillate(Wave::Sine, hz, 0.5f);
        for (float& s : b) s = filter(s);
        return Rms(Buffer(b.begin() + b.size() / 2, b.end()));  // after settling
    };
    const float sineRms = 1.0f / std::sqrt(2.0f);
    // One filter per tone, because what the first tone leaves in a filter would leak into the
    // second measurement.
    OnePole p1(500.0f), p2(500.0f);
    EXPECT_GT(through(100.0f, [&](float x) { return p1.Lowpass(x); }), 0.9f * sineRms);
    // 8000 Hz is 16 times the cutoff. A one-pole filter passes roughly 1/16 of it, about 0.06,
    // while the second-order filter below passes roughly 1/256, hence its limit ten times tighter.
    EXPECT_LT(through(8000.0f, [&](float x) { return p2.Lowpass(x); }), 0.1f * sineRms);
    Biquad low1(Biquad::Type::Lowpass, 500.0f), low2(Biquad::Type::Lowpass, 500.0f);
    EXPECT_GT(through(100.0f, [&](float x) { return low1.Process(x); }), 0.9f * sineRms);
    EXPECT_LT(through(8000.0f, [&](float x) { return low2.Process(x); }), 0.01f * sineRms);
    Biquad high(Biquad::Type::Highpass, 2000.0f);
    EXPECT_LT(through(100.0f, [&](float x) { return high.Process(x); }), 0.01f * sineRms);
}

TEST(Filters, BandpassPassesItsCentreOnly) {
    auto through = [](float hz) {
        // Made anew for each tone, so no state carries over between calls.
        Biquad band(Biquad::Type::Bandpass, 1000.0f, 2.0f);
        Buffer b = Oscillate(Wave::Sine, hz, 0.5f);
        for (float& s : b) s = band.Process(s);
        return Rms(Buffer(b.begin() + b.size() / 2, b.end()));
    };
    // The centre passes at unchanged level, so a full-scale sine keeps its RMS of 0.707. The other
    // two tones lie a factor of ten below and above it.
    EXPECT_NEAR(through(1000.0f), 1.0f / std::sqrt(2.0f), 0.02f);
    EXPECT_LT(through(100.0f), 0.1f);
    EXPECT_LT(through(10000.0f), 0.1f);
}

TEST(RenderFilteredNoise, BrightnessFollowsTheCentre) {
    const Adsr flat{0.001f, 0.0f, 1.0f, 0.001f};
    // The centre is a function of time, held constant here. Both renders share every other
    // argument, so the difference in crossing rate comes from the centre alone.
    const Buffer dark = RenderFilteredNoise([](float) { return 400.0f; }, 2.0f, flat, 0.5f, 9u);
    const Buffer bright = RenderFilteredNoise([](float) { return 4000.0f; }, 2.0f, flat, 0.5f, 9u);
    EXPECT_NEAR(CrossingRate(dark), 400.0f, 80.0f);
    EXPECT_NEAR(CrossingRate(bright), 4000.0f, 800.0f);
}

TEST(RenderTone, GlidesFromItsPitchToItsEndPitch) {
    Voice v;
    v.envelope = {0.001f, 0.0f, 1.0f, 0.001f};
    const Buffer b = RenderTone(v, 2000.0f, 1.0f, 500.0f);
    // Each slice must be short enough for the pitch to change little, yet hold enough crossings to
    // count. Falling from 2000 to 500 Hz, the pitch is about 1741 after the first tenth and about
    // 574 when the last one starts.
    const size_t tenth = b.size() / 10;
    const float start = CrossingRate(Buffer(b.begin(), b.begin() + tenth));
    const float end = CrossingRate(Buffer(b.end() - tenth, b.end()));
    EXPECT_NEAR(start, 1800.0f, 150.0f);  // mean over the first tenth of an exponential glide
    EXPECT_NEAR(end, 550.0f, 60.0f);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_NEAR(b.back(), 0.0f, 1e-3f);
}

TEST(Mixing, WrappedMixCarriesTheTailToTheStart) {
    Buffer loop(100, 0.0f);
    const Buffer hit(30, 1.0f);
    // Ten of the 30 samples fit at 90 to 99 and the other 20 land on 0 to 19. Indexes 20 and 89
    // are the untouched neighbours on either side.
    MixIntoWrapped(loop, hit, 90, 0.5f);
    EXPECT_EQ(loop.size(), 100u);
    EXPECT_FLOAT_EQ(loop[95], 0.5f);
    EXPECT_FLOAT_EQ(loop[0], 0.5f);
    EXPECT_FLOAT_EQ(loop[19], 0.5f);
    EXPECT_FLOAT_EQ(loop[20], 0.0f);
    EXPECT_FLOAT_EQ(loop[89], 0.0f);

    Buffer grow(10, 0.0f);
    // Unlike the wrapped mix, this one lengthens the buffer: 5 + 30 = 35 samples.
    MixInto(grow, hit, 5, 2.0f);
    EXPECT_EQ(grow.size(), 35u);
    EXPECT_FLOAT_EQ(grow[34], 2.0f);
}

TEST(Mixing, NormalizeFadesAndConversion) {
    Buffer b = {0.0f, 0.5f, -2.0f, 1.0f, 0.25f};
    // The largest magnitude is 2, so everything is scaled by 0.8 / 2 = 0.4 and -2 keeps its sign
    // as -0.8.
    Normalize(b, 0.8f);
    EXPECT_FLOAT_EQ(Peak(b), 0.8f);
    EXPECT_FLOAT_EQ(b[2], -0.8f);

    Buffer silent(10, 0.0f);
    // Silence has no peak to scale by and must stay zero; dividing by it would give NaN and fail
    // the check below.
    Normalize(silent, 0.8f);
    EXPECT_EQ(Peak(silent), 0.0f);

    Buffer ones(1000, 1.0f);
    FadeEdges(ones, 0.001f, 0.001f);
    EXPECT_EQ(ones.front(), 0.0f);
    EXPECT_EQ(ones.back(), 0.0f);
    EXPECT_FLOAT_EQ(ones[500], 1.0f);

    // Values beyond full scale are clamped, not wrapped round to the other sign. 0.5 * 32767 =
    // 16383.5 rounds to 16384.
    const AudioClip clip = ToClip("c", {1.5f, -1.5f, 0.5f, 0.0f});
    EXPECT_EQ(clip.Samples(), (std::vector<int16_t>{32767, -32767, 16384, 0}));
    EXPECT_EQ(clip.Channels(), 1);

    // The right side is one sample short and is filled with silence, so both sides reach two
    // frames. The samples then alternate left, right.
    const AudioClip stereo = ToStereoClip("s", {0.5f, 0.5f}, {-0.5f});
    EXPECT_EQ(stereo.Channels(), 2);
    EXPECT_EQ(stereo.FrameCount(), 2u);
    EXPECT_EQ(stereo.Samples(), (std::vector<int16_t>{16384, -16384, 16384, 0}));
}

TEST(Echo, RepeatsQuieterAndLater) {
    Buffer b(10, 0.0f);
    b[0] = 1.0f;
    // The delay is given in seconds but amounts to 100 frames. The buffer grows by one delay per
    // repeat, 10 + 2 * 100 = 210, so the last repeat isn't cut off.
    Echo(b, 100.0f / SAMPLE_RATE, 0.5f, 2);
    ASSERT_EQ(b.size(), 210u);
    EXPECT_FLOAT_EQ(b[100], 0.5f);
    EXPECT_FLOAT_EQ(b[200], 0.25f);
}

TEST(NoteNumber, ReadsNamesWithSharpsFlatsAndOctaves) {
    struct Case { const char* name; int midi; };
    // The octave number changes at C, so Cb4 is the same key as B3, 59. The rows with -1 have an
    // unknown or lower-case letter, no octave, text left over or no text.
    const Case cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59},
        {"G9", 127}, {"C0", 12}, {"E5", 76}, {"H4", -1}, {"C", -1}, {"C#", -1}, {"c4", -1}, {"C4x", -1}, {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(NoteNumber(c.name), c.midi) << c.name;
    EXPECT_FLOAT_EQ(MidiToHz(69.0f), 440.0f);
    EXPECT_NEAR(MidiToHz(60.0f), 261.63f, 0.01f);
}

TEST(ParseNotes, PlacesNotesChordsAndRestsOnTheBeat) {
    // Starting at beat 4, C4 takes one beat and the rest half, so the chord falls on 5.5. Its two
    // notes share that beat and its length counts once, which puts A4 at 7.5.
    const auto notes = ParseNotes("C4:1 R:0.5 E4+G4:2 A4:0.5", 4.0f, 0.8f);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_FLOAT_EQ(notes[0].beat, 4.0f);
    EXPECT_FLOAT_EQ(notes[0].velocity, 0.8f);
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_FLOAT_EQ(notes[1].beat, 5.5f);
    EXPECT_EQ(notes[2].midi, 67);
    EXPECT_FLOAT_EQ(notes[2].beat, 5.5f);
    EXPECT_FLOAT_EQ(notes[2].beats, 2.0f);
    EXPECT_FLOAT_EQ(notes[3].beat, 7.5f);
    // The length is the sum of the tokens, 1 + 0.5 + 2 + 0.5, without the starting beat.
    EXPECT_FLOAT_EQ(SequenceBeats("C4:1 R:0.5 E4+G4:2 A4:0.5"), 4.0f);
}

TEST(ParseNotes, AnUnreadableNoteKeepsTheRestInTime) {
    const auto notes = ParseNotes("C4:1 X9:1 E4:1 G4:oops G4:1");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[1].beat, 2.0f);  // X9 still took its beat
    EXPECT_FLOAT_EQ(notes[2].beat, 3.0f);  // a token with no readable length takes none
}

TEST(RenderNotes, WrappedSequenceKeepsTheLoopLengthAndRingsIntoTheStart) {
    constexpr float BPM = 120.0f;
    Voice v;
    v.envelope = {0.005f, 0.05f, 0.8f, 0.2f};
    Buffer loop(BeatFrames(4.0f, BPM), 0.0f);
    // At 120 BPM a beat lasts 0.5 s: the loop is 2 s long, and A4 starts at 1.75 s and is held to
    // the very end. Its 0.2 s release therefore falls wholly on the start of the loop.
    RenderNotes(loop, v, ParseNotes("R:3.5 A4:0.5"), BPM, true);
    EXPECT_EQ(loop.size(), BeatFrames(4.0f, BPM));
    EXPECT_GT(Peak(Buffer(loop.begin(), loop.begin() + Frames(0.1))), 0.05f);  // the release, wrapped
    // From 0.3 s, after the release, to the note's start at 1.75 s nothing may sound.
    EXPECT_EQ(Peak(Buffer(loop.begin() + Frames(0.3), loop.begin() + BeatFrames(3.5f, BPM))), 0.0f);

    Buffer open;
    RenderNotes(open, v, ParseNotes("R:3.5 A4:0.5"), BPM, false);
    // Without wrapping, the empty buffer grows to hold the rest, the note and its release: 1.75 +
    // 0.25 + 0.2 = 2.2 s.
    EXPECT_EQ(open.size(), BeatFrames(3.5f, BPM) + Frames(0.25 + 0.2));
}
