/*
 * Judges generated sounds by measuring their samples: length, peak, RMS loudness, rate of zero
 * crossings, silence at the ends and the join of a loop. Most of the measuring tests read one
 * shared library, so a clip that one test has made is already made for the next. Tests that ask
 * whether a clip is made yet build a library of their own, because reading a clip's samples is
 * what makes it. The rest cover making clips in slices, giving a track back, silent libraries,
 * announced against made lengths, and WAV output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/clip_job.h"
#include "engine/audio/sound_library.h"

using namespace engine;

namespace {

// Built once: every test looks at the same clips.
SoundLibrary& Library() {
    // Lives from the first call to the end of the run. A check that a clip is not yet made cannot
    // use it, since an earlier test may already have read that clip's samples.
    static SoundLibrary library;
    return library;
}

float Sample(const AudioClip& clip, size_t frame, int channel) {
    // Channels are interleaved: frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
    // Dividing by 32767 puts full scale at 1.0.
    return clip.Samples()[frame * clip.Channels() + channel] / 32767.0f;
}

// Root mean square of frames [from, to) over every channel.
float RmsOf(const AudioClip& clip, size_t from, size_t to) {
    double sum = 0.0;
    // Counts samples, not frames, so 100 stereo frames divide the sum by 200.
    size_t n = 0;
    for (size_t f = from; f < to; ++f)
        for (int c = 0; c < clip.Channels(); ++c) {
            const double v = Sample(clip, f, c);
            sum += v * v;
            ++n;
        }
    // An empty range gives 0 instead of dividing by zero.
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

// Counts only rises through zero on the first channel, so a plain tone scores once per cycle: 440
// Hz gives about 440 a second. More high-frequency content gives a higher rate, which is how the
// swing test measures brightness.
float CrossingRate(const AudioClip& clip) {
    int crossings = 0;
    for (size_t f = 1; f < clip.FrameCount(); ++f)
        if (Sample(clip, f - 1, 0) < 0.0f && Sample(clip, f, 0) >= 0.0f) ++crossings;
    return static_cast<float>(crossings) / static_cast<float>(clip.LengthSeconds());
}

// Length in seconds of the part of the clip above a tenth of its peak: what a listener hears.
double AudibleSeconds(const AudioClip& clip) {
    // Relative to the clip's own peak, so a clip does not measure longer just because it is
    // louder.
    const float threshold = 0.1f * clip.PeakLevel();
    // Starting first past the end lets std::min take the first loud frame. If no frame, or just
    // one, reaches the threshold, last is not above first and the result is 0.
    size_t first = clip.FrameCount(), last = 0;
    for (size_t f = 0; f < clip.FrameCount(); ++f)
        if (std::fabs(Sample(clip, f, 0)) >= threshold) {
            first = std::min(first, f);
            last = f;
        }
    return last > first ? static_cast<double>(last - first) / AudioClip::SAMPLE_RATE : 0.0;
}

// The length range allowed for one effect, both ends included.
struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
};

// Effects stay short so they never pile up; jingles are a breath long.
const Expect EFFECTS[] = {
    {"swing_weak", 0.15, 0.4},    {"swing_medium", 0.2, 0.5}, {"swing_strong", 0.3, 0.7},
    {"ball_bounce", 0.05, 0.3},   {"water_drop", 0.15, 0.6},  {"ball_hole", 0.4, 1.0},
    {"win", 1.0, 3.0},            {"lose", 1.0, 3.0},         {"fireworks_1", 1.0, 2.5},
    {"fireworks_2", 1.0, 2.5},    {"start_game", 0.6, 2.0},   {"unlock_success", 0.8, 2.5},
    {"cash_coin", 0.2, 0.8},      {"button_click", 0.02, 0.15},
};

}  // namespace

TEST(SoundLibrary, EveryEffectIsShortAudibleAndUnclipped) {
    // Catches an effect added to the library without a row in the table; the lookup of each row
    // below catches a renamed or removed one.
    ASSERT_EQ(SoundLibrary::EffectNames().size(), std::size(EFFECTS));
    for (const Expect& e : EFFECTS) {
        SCOPED_TRACE(e.name);
        const AudioClipPtr clip = Library().Get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), e.name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->LengthSeconds(), e.minSeconds);
        EXPECT_LE(clip->LengthSeconds(), e.maxSeconds);
        // The peak must stay just under full scale, so nothing is clipped, and reach 0.3; the RMS
        // floor then rejects a clip that is a lone spike in near silence.
        EXPECT_LE(clip->PeakLevel(), 0.99f);
        EXPECT_GE(clip->PeakLevel(), 0.3f);
        EXPECT_GE(clip->RmsLevel(), 0.02f);
    }
}

TEST(SoundLibrary, EffectsStartAndEndInSilence) {
    for (std::string_view name : SoundLibrary::EffectNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClipPtr clip = Library().Get(name);
        ASSERT_NE(clip, nullptr);
        // The final check covers the last n / 50 frames, two percent of the clip: 10 ms of a
        // half-second effect.
        const size_t n = clip->FrameCount();
        // A clip that began or ended far from zero would click. The limit of 0.01 is about 327 in
        // 16-bit units.
        EXPECT_LT(std::fabs(Sample(*clip, 0, 0)), 0.01f);
        EXPECT_LT(std::fabs(Sample(*clip, n - 1, 0)), 0.01f);
        // The last few milliseconds are a fade, not a cut-off note.
        EXPECT_LT(RmsOf(*clip, n - n / 50, n), 0.05f);
    }
}

// Each measure must rise strictly at both steps, weak to medium and medium to strong: RMS over the
// whole clip for loudness, time above a tenth of the peak for length, and zero crossings per
// second for brightness.
TEST(SoundLibrary, StrongerSwingsAreLouderLongerAndBrighter) {
    const AudioClipPtr weak = Library().Get(SoundLibrary::SWING_WEAK);
    const AudioClipPtr medium = Library().Get(SoundLibrary::SWING_MEDIUM);
    const AudioClipPtr strong = Library().Get(SoundLibrary::SWING_STRONG);
    ASSERT_TRUE(weak && medium && strong);
    EXPECT_LT(weak->RmsLevel(), medium->RmsLevel());
    EXPECT_LT(medium->RmsLevel(), strong->RmsLevel());
    EXPECT_LT(AudibleSeconds(*weak), AudibleSeconds(*medium));
    EXPECT_LT(AudibleSeconds(*medium), AudibleSeconds(*strong));
    EXPECT_LT(CrossingRate(*weak), CrossingRate(*medium));
    EXPECT_LT(CrossingRate(*medium), CrossingRate(*strong));
}

TEST(SoundLibrary, MusicLoopsAreLongStereoAndUnclipped) {
    ASSERT_GE(SoundLibrary::MusicNames().size(), 2u);
    for (std::string_view name : SoundLibrary::MusicNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClipPtr clip = Library().Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_GE(clip->LengthSeconds(), 20.0);
        EXPECT_LE(clip->LengthSeconds(), 60.0);
        EXPECT_LE(clip->PeakLevel(), 0.99f);
        // A higher floor than the 0.02 asked of effects, so a loop made mostly of rests fails.
        EXPECT_GE(clip->RmsLevel(), 0.05f);
    }
}

TEST(SoundLibrary, MusicLoopsJoinWithoutASeam) {
    for (std::string_view name : SoundLibrary::MusicNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClipPtr clip = Library().Get(name);
        ASSERT_NE(clip, nullptr);
        const size_t n = clip->FrameCount();
        for (int c = 0; c < clip->Channels(); ++c) {
            // The step across the join is no bigger than the steps the music makes anyway.
            std::vector<float> steps;
            // Steps are taken within one channel; comparing neighbouring samples of the
            // interleaved buffer would mix left and right.
            for (size_t f = 1; f < n; ++f) steps.push_back(std::fabs(Sample(*clip, f, c) - Sample(*clip, f - 1, c)));
            // Puts the 99.9th percentile step at this index without sorting everything. With
            // 1209600 frames there are 1209599 steps and the index is 1208389, leaving 1209 steps
            // after it. Using the maximum instead would let one sharp attack excuse a click at the
            // join.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const float usualLargeStep = steps[steps.size() * 999 / 1000];
            // When the clip loops, frame 0 follows frame n - 1, so this difference is the step
            // heard at the join.
            EXPECT_LE(std::fabs(Sample(*clip, 0, c) - Sample(*clip, n - 1, c)), usualLargeStep) << "channel " << c;
        }
        // And the music plays on through it: no gap of silence at either side.
        const size_t quarterSecond = AudioClip::SAMPLE_RATE / 4;
        // A track that faded out and back in would pass the step check with near-zero samples on
        // both sides, so a quarter second at each end must keep a quarter of the overall loudness.
        EXPECT_GT(RmsOf(*clip, n - quarterSecond, n), 0.25f * clip->RmsLevel());
        EXPECT_GT(RmsOf(*clip, 0, quarterSecond), 0.25f * clip->RmsLevel());
    }
}

TEST(SoundLibrary, SameRecipesGiveTheSameSamples) {
    // A second library makes its clips separately, so equal samples show that a recipe depends
    // neither on random state nor on what was made before it.
    SoundLibrary other;
    for (std::string_view name : SoundLibrary::EffectNames()) {
        EXPECT_EQ(other.Get(name)->Samples(), Library().Get(name)->Samples()) << name;
    }
    EXPECT_EQ(other.Get(SoundLibrary::MUSIC_1)->Samples(), Library().Get(SoundLibrary::MUSIC_1)->Samples());
}

TEST(SoundLibrary, ClipsAreDistinct) {
    std::vector<std::string_view> names = SoundLibrary::EffectNames();
    // The two iterators come from separate calls, so MusicNames() has to return the same list each
    // time, not a fresh copy.
    names.insert(names.end(), SoundLibrary::MusicNames().begin(), SoundLibrary::MusicNames().end());
    // Compares each pair once. Two names leading to the same recipe would fail here.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(Library().Get(names[i])->Samples(), Library().Get(names[j])->Samples())
                << names[i] << " and " << names[j];
}

TEST(SoundLibrary, ClipsAreHandedOutBeforeTheyAreMadeAndMadeOnce) {
    SoundLibrary library;
    const AudioClipPtr music = library.Get(SoundLibrary::MUSIC_2);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Made());
    EXPECT_EQ(music->Channels(), 2);
    // The length is announced from the frame count alone: 1209600 frames at 44100 a second are
    // about 27.43 seconds.
    EXPECT_NEAR(music->LengthSeconds(), 1209600.0 / AudioClip::SAMPLE_RATE, 1e-9);  // known before it is made
    EXPECT_FALSE(music->Empty());
    // Asked again to show that reading the channels, the length and Empty() did not make the clip;
    // the call to Samples() below does.
    EXPECT_FALSE(music->Made());
    const int16_t* first = music->Samples().data();
    EXPECT_TRUE(music->Made());
    EXPECT_EQ(library.Get(SoundLibrary::MUSIC_2), music);  // the same clip, not made again
    // The same address shows that the buffer was neither rebuilt nor moved.
    EXPECT_EQ(music->Samples().data(), first);
    EXPECT_EQ(library.Get(SoundLibrary::BALL_BOUNCE), library.Get(SoundLibrary::BALL_BOUNCE));
}

TEST(SoundLibrary, MakeSomeMakesTheEffectsASliceAtATimeAndSkipsWhatAFirstPlayMade) {
    SoundLibrary library;
    std::vector<AudioClipPtr> effects;
    for (std::string_view name : SoundLibrary::EffectNames()) effects.push_back(library.Get(name));
    // A first play makes this one out of turn.
    const AudioClipPtr early = library.Get(SoundLibrary::EffectNames()[3]);
    // Reading the samples makes the whole clip at once, leaving a gap in the order that MakeSome
    // must step over.
    early->Samples();

    // Counts only the calls that report more to do. With 14 effects and one made early, 13 are
    // left: 12 calls return true and the 13th returns false, so calls ends at 12 and calls + 1 is
    // 13.
    int calls = 0;
    while (library.MakeSome(0.0)) {
        ++calls;
        if (calls == 1) {
            EXPECT_TRUE(effects.front()->Made());  // no budget still makes one slice
            EXPECT_FALSE(effects.back()->Made());
        }
        // Stops the test if MakeSome never reports that it is finished.
        ASSERT_LT(calls, 1000);
    }
    for (const AudioClipPtr& clip : effects) EXPECT_TRUE(clip->Made()) << clip->Name();
    // One slice per effect not made yet (the last one's call says nothing is left).
    EXPECT_EQ(calls + 1, static_cast<int>(SoundLibrary::EffectNames().size()) - 1);
    EXPECT_FALSE(library.MakeSome(1.0));
    // Tracks wait until they are played: only the one playing holds its megabytes.
    for (std::string_view name : SoundLibrary::MusicNames()) EXPECT_FALSE(library.Get(name)->Made()) << name;
}

// A track given back is made again when next read, to the same samples; clips that cannot be
// made again keep theirs.
TEST(SoundLibrary, AForgottenTrackIsMadeAgainTheSame) {
    SoundLibrary library;
    const AudioClipPtr music = library.Get(SoundLibrary::MUSIC_1);
    EXPECT_FALSE(music->Forget());  // nothing made to give back
    // Has to be a copy: Forget() gives up the clip's own buffer, and a reference would not keep
    // the old samples for comparing.
    const std::vector<int16_t> first = music->Samples();
    EXPECT_TRUE(music->Forget());
    EXPECT_FALSE(music->Made());
    // Stereo holds two samples per frame, hence the half.
    EXPECT_EQ(music->FrameCount(), first.size() / 2);  // its length is still known
    // A clip's MakeSome() returns true once the clip is finished, the opposite of the library's,
    // which returns true while work is left.
    while (!music->MakeSome()) {
    }
    EXPECT_EQ(music->Samples(), first);

    SoundLibrary silent(SoundLibrary::Clips::Silent);
    const AudioClipPtr quiet = silent.Get(SoundLibrary::MUSIC_2);
    const size_t length = quiet->Samples().size();
    EXPECT_TRUE(quiet->Forget());
    EXPECT_EQ(quiet->Samples().size(), length);

    // Built straight from samples, with no recipe to run again, so Forget() must refuse.
    const AudioClip fixed("fixed", 1, std::vector<int16_t>(10, 3));
    EXPECT_FALSE(fixed.Forget());
    EXPECT_EQ(fixed.Samples().size(), 10u);
}

TEST(SoundLibrary, ASilentLibraryHasEveryClipInItsOwnLengthAndChannels) {
    SoundLibrary silent(SoundLibrary::Clips::Silent);
    // False from the start even though the clips are not made yet: silent clips are left to be
    // filled when first read.
    EXPECT_FALSE(silent.MakeSome(1.0));  // nothing to make between frames
    EXPECT_FALSE(silent.Get(SoundLibrary::MUSIC_1)->Made());
    std::vector<std::string_view> names = SoundLibrary::EffectNames();
    names.insert(names.end(), SoundLibrary::MusicNames().begin(), SoundLibrary::MusicNames().end());
    for (std::string_view name : names) {
        const AudioClipPtr real = Library().Get(name);
        const AudioClipPtr quiet = silent.Get(name);
        ASSERT_TRUE(real && quiet) << name;
        // Made, so the length is the recipe's own and not the one the library announced.
        ASSERT_FALSE(real->Samples().empty()) << name;
        ASSERT_FALSE(quiet->Samples().empty()) << name;
        EXPECT_EQ(quiet->Name(), real->Name());
        EXPECT_EQ(quiet->FrameCount(), real->FrameCount()) << name;
        EXPECT_EQ(quiet->Channels(), real->Channels()) << name;
        EXPECT_EQ(quiet->PeakLevel(), 0.0f) << name;
    }
}

TEST(SoundLibrary, UnknownNamesGiveNoClip) {
    // An unknown or empty name gives a null pointer, so callers can test the result of Get.
    EXPECT_EQ(Library().Get("no_such_clip"), nullptr);
    EXPECT_EQ(Library().Get(""), nullptr);
    EXPECT_FALSE(SoundLibrary::Has("music_3"));
    EXPECT_TRUE(SoundLibrary::Has("music_2"));
    EXPECT_TRUE(SoundLibrary::Has("button_click"));
}

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
// Compiled only with NDEBUG and without the address sanitizer, whose slowdown would make the time
// limit meaningless.
TEST(SoundLibrary, StartUpMakesOnlyTheMainTrackAndQuickly) {
    // What start-up pays: the first track, which plays at once. Processor time, so other
    // programs running beside the tests do not count.
    const std::clock_t start = std::clock();
    SoundLibrary library;
    const AudioClipPtr music = library.Get(SoundLibrary::MUSIC_1);
    ASSERT_NE(music, nullptr);
    // Get alone makes nothing; reading the samples here puts the making of the track inside the
    // measured time.
    ASSERT_FALSE(music->Samples().empty());
    const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    RecordProperty("startup_ms", static_cast<int>(ms));
    EXPECT_LT(ms, 150.0);
    for (std::string_view name : SoundLibrary::EffectNames()) EXPECT_FALSE(library.Get(name)->Made()) << name;
}
#endif

TEST(AudioClip, ARecipeOfAnotherLengthThanAnnouncedKeepsWhatItMade) {
    struct Case {
        int madeChannels;
        size_t madeFrames;
        size_t frames;  // after making
    };
    const Case cases[] = {
        {1, 100, 100},  // as announced
        {1, 80, 80},    // shorter: the made length counts
        {1, 120, 120},  // longer
        {2, 100, 100},  // other channels: silence in the announced shape
    };
    for (const Case& c : cases) {
        // The case is a parameter, not a capture: a coroutine keeps copies of its parameters in
        // its own frame, while captures stay behind in the lambda object.
        auto job = [](Case c) -> ClipJob {
            // Splits the recipe in two, so the first MakeSome() below returns false and the second
            // finishes.
            co_await ClipJob::Pause{};
            co_return AudioClip("x", c.madeChannels, std::vector<int16_t>(c.madeFrames * c.madeChannels, 7));
        };
        // Announces one channel and 100 frames whatever the recipe will return, so until it is
        // made the clip reports 100.
        const AudioClip clip("x", 1, 100, job(c));
        EXPECT_EQ(clip.FrameCount(), 100u);
        EXPECT_FALSE(clip.MakeSome());  // stops at the pause
        EXPECT_TRUE(clip.MakeSome());
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.FrameCount(), c.frames) << c.madeChannels << " " << c.madeFrames;
        // One channel, so samples equal frames. The two-channel case produces 200 samples, yet the
        // clip must end with the announced 100.
        EXPECT_EQ(clip.Samples().size(), c.frames);
    }
}

TEST(EncodeWav, WritesAFileOfEveryClipThatReadsBackAsTheSameSamples) {
    // Left in the build folder for listening: sound_dump/<name>.wav.
    const std::filesystem::path dir = std::filesystem::current_path() / "sound_dump";
    std::filesystem::create_directories(dir);
    std::vector<std::string_view> names = SoundLibrary::EffectNames();
    names.insert(names.end(), SoundLibrary::MusicNames().begin(), SoundLibrary::MusicNames().end());
    std::printf("%-16s %8s %7s %7s\n", "clip", "seconds", "peak", "rms");
    for (std::string_view name : names) {
        const AudioClipPtr clip = Library().Get(name);
        ASSERT_NE(clip, nullptr);
        const std::vector<uint8_t> wav = EncodeWav(*clip);
        const std::filesystem::path path = dir / (std::string(name) + ".wav");
        {
            // The inner block closes the stream, flushing it to disk before the file is opened for
            // reading.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        }
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A 44-byte header, then two bytes per sample.
        ASSERT_EQ(back.size(), 44 + clip->Samples().size() * 2) << name;
        EXPECT_EQ(std::string(back.begin(), back.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(back.begin() + 8, back.begin() + 12), "WAVE");
        EXPECT_EQ(back[22], clip->Channels());
        // Low byte first: 44100 is stored as 68, 172, 0, 0, and 68 + 172 * 256 = 44100. The top
        // byte is widened before the shift so it cannot overflow a signed int.
        const uint32_t rate = back[24] | back[25] << 8 | back[26] << 16 | static_cast<uint32_t>(back[27]) << 24;
        EXPECT_EQ(rate, 44100u);
        bool same = true;
        for (size_t i = 0; i < clip->Samples().size() && same; ++i) {
            // The cast restores the sign: bytes 255 and 255 join to 65535, which becomes -1.
            const int16_t s = static_cast<int16_t>(back[44 + 2 * i] | back[45 + 2 * i] << 8);
            same = s == clip->Samples()[i];
        }
        EXPECT_TRUE(same) << name;
        std::printf("%-16s %8.3f %7.3f %7.3f\n", clip->Name().c_str(), clip->LengthSeconds(), clip->PeakLevel(),
                    clip->RmsLevel());
    }
}
