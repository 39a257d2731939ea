/*
 * Runs the SDL audio device on SDL's dummy driver and checks what a game can observe: voice
 * counts, music state, channel settings and which opens succeed. Tone builds clips that are
 * complete from the start, while TrackInParts and the clip jobs build ones whose samples come
 * later. Sound plays on while the test code runs, so the tests poll with WaitFor for an end that
 * must come and sleep a fixed time where playback must not end. Only one SDL device can be open at
 * once, so a test's device has to be gone before the next test opens its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/clip_job.h"
#include "engine/audio/null_audio_device.h"
#include "engine/platform/sdl/sdl_audio_device.h"

using namespace engine;

namespace {

// Makes a square wave whose sign flips every 50 frames. Dividing i by channels gives the frame
// index, so the channels of a stereo clip carry the same value: samples 98 and 99 are frame 49 and
// get 3000, samples 100 and 101 are frame 50 and get -3000.
AudioClipPtr Tone(const char* name, double seconds, int channels = 1) {
    const size_t frames = static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE);
    std::vector<int16_t> pcm(frames * channels);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i / channels) % 100 < 50 ? 3000 : -3000);
    return std::make_shared<const AudioClip>(name, channels, std::move(pcm));
}

std::unique_ptr<SdlAudioDevice> OpenDummy() { return SdlAudioDevice::Open({"dummy", 512}); }

// The dummy driver consumes sound at real speed on its own thread.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look, because the condition may have come true during the final sleep.
    return done();
}

}  // namespace

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndPlaysOneShotsToTheEnd) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    device->PlayOneShot(AudioChannel::Sfx, Tone("a", 0.1));
    device->PlayOneShot(AudioChannel::Sfx, Tone("b", 0.1), 0.5f);
    device->PlayOneShot(AudioChannel::Ui, Tone("click", 0.05));
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Sfx), 2);
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Ui), 1);
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Extra), 0);
    EXPECT_TRUE(WaitFor([&] { return device->ActiveVoiceCount(AudioChannel::Sfx) == 0; }, 3.0));
    // No wait is needed here: the click lasts 0.05 s and started alongside the 0.1 s clips that
    // have just ended.
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Ui), 0);
}

TEST(SdlAudioDevice, MusicEndsOrLoopsAndTheTrackIsRemembered) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    const auto once = Tone("once", 0.1, 2);
    device->PlayMusic(once, false);
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_TRUE(WaitFor([&] { return !device->IsMusicPlaying(); }, 3.0));
    EXPECT_EQ(device->MusicClip(), once);

    const auto looped = Tone("looped", 0.05, 2);
    // Played once, this track would be over about 250 ms before the check below, so still playing
    // proves that it loops.
    device->PlayMusic(looped, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // several times its length
    EXPECT_TRUE(device->IsMusicPlaying());
    device->SetChannelMute(AudioChannel::Music, true);  // muting never stops the track
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
    // Stopping, like reaching the end, leaves the last track readable through MusicClip.
    EXPECT_EQ(device->MusicClip(), looped);
}

TEST(SdlAudioDevice, KeepsChannelSettingsAndStaysWithinItsVoices) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    device->SetChannelVolume(AudioChannel::Sfx, 0.75f);
    device->SetChannelVolume(AudioChannel::Extra, 3.0f);
    device->SetChannelMute(AudioChannel::Ui, true);
    EXPECT_EQ(device->ChannelVolume(AudioChannel::Sfx), 0.75f);
    // The 3.0 set above is clamped to full volume.
    EXPECT_EQ(device->ChannelVolume(AudioChannel::Extra), 1.0f);
    EXPECT_TRUE(device->ChannelMute(AudioChannel::Ui));
    EXPECT_FALSE(device->ChannelMute(AudioChannel::Sfx));

    // Two seconds is long enough that no voice ends while the loop and the counts below run.
    const auto clip = Tone("long", 2.0);
    const int limit = ChannelLevels::VoiceLimit(AudioChannel::Ui);
    for (int i = 0; i < limit + 3; ++i) device->PlayOneShot(AudioChannel::Ui, clip);
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Ui), limit);  // muted voices still count
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Sfx), 0);      // and never spill over

    device->SetPaused(true);
    EXPECT_TRUE(device->Paused());
    // At 0.05 s this clip would finish well within the 200 ms sleep if pausing did not hold it.
    device->PlayOneShot(AudioChannel::Sfx, Tone("short", 0.05));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Sfx), 1);  // held, not played out
    device->SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return device->ActiveVoiceCount(AudioChannel::Sfx) == 0; }, 3.0));
}

TEST(SdlAudioDevice, IgnoresMissingAndEmptyClips) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    device->PlayOneShot(AudioChannel::Sfx, nullptr);
    device->PlayOneShot(AudioChannel::Sfx, std::make_shared<const AudioClip>("empty", 1, std::vector<int16_t>{}));
    device->PlayMusic(nullptr, true);
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Sfx), 0);
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST(SdlAudioDevice, OnlyOneDeviceIsOpenAtATime) {
    auto first = OpenDummy();
    ASSERT_NE(first, nullptr);
    // The second open returns null while the first device lives, and the first is not taken over.
    EXPECT_EQ(OpenDummy(), nullptr);
    first.reset();
    EXPECT_NE(OpenDummy(), nullptr);  // closing gave the output back
}

TEST(SdlAudioDevice, AnUnknownDriverFailsCleanlyAndTheGameRunsSilent) {
    EXPECT_EQ(SdlAudioDevice::Open({"no_such_driver", 1024}), nullptr);
    // The failed attempt leaves nothing behind: a good driver still opens.
    EXPECT_NE(OpenDummy(), nullptr);

    auto silent = OpenAudioOrSilent({"no_such_driver", 1024});
    ASSERT_NE(silent, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(silent.get()), nullptr);
    silent->PlayOneShot(AudioChannel::Sfx, Tone("a", 0.1));  // plays nowhere, harms nothing
    // The silent device still counts the voice, so callers see a one-shot as started even without
    // sound.
    EXPECT_EQ(silent->ActiveVoiceCount(AudioChannel::Sfx), 1);

    // The silent device is still alive here, so this also shows that it does not occupy the single
    // output.
    auto real = OpenAudioOrSilent({"dummy", 1024});
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(real.get()), nullptr);
}

TEST(SdlAudioDevice, AClipNotMadeYetIsMadeWhenItFirstPlays) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    auto job = []() -> ClipJob { co_return AudioClip("later", 1, std::vector<int16_t>(4410, 2000)); };
    // The clip is told its length, 4410 frames, ahead of the job that will deliver the samples.
    const auto clip = std::make_shared<const AudioClip>("later", 1, 4410, job());
    EXPECT_FALSE(clip->Made());
    device->PlayOneShot(AudioChannel::Sfx, clip);
    // A one-shot does not wait for PrepareBetweenFrames: PlayOneShot runs the job to its end
    // before it returns.
    EXPECT_TRUE(clip->Made());
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Sfx), 1);
    EXPECT_TRUE(WaitFor([&] { return device->ActiveVoiceCount(AudioChannel::Sfx) == 0; }, 3.0));
}

// A track made in parts, as the music is: three pauses before its samples exist.
AudioClipPtr TrackInParts(const char* name, int* partsMade) {
    // The name and the counter are parameters, not captures, because a coroutine copies its
    // parameters into its own frame. Captures would stay in the lambda object, which is gone once
    // TrackInParts returns, while the job is resumed later.
    auto job = [](std::string n, int* parts) -> ClipJob {
        for (int i = 0; i < 3; ++i) {
            // Counts parts begun, so it reaches 3 one resume before the clip is whole: the fourth
            // resume leaves the loop and returns the samples.
            ++*parts;
            co_await ClipJob::Pause{};
        }
        co_return AudioClip(std::move(n), 2, std::vector<int16_t>(2 * 4410, 1500));
    };
    return std::make_shared<const AudioClip>(name, 2, 4410, job(name, partsMade));
}

TEST(SdlAudioDevice, ATrackNotMadeYetStartsBetweenFramesAndCountsAsPlayingMeanwhile) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    int parts = 0;
    const auto track = TrackInParts("track", &parts);
    device->PlayMusic(track, false);
    EXPECT_EQ(parts, 0) << "asking for the track must not make it";
    EXPECT_TRUE(device->IsMusicPlaying());  // so nobody asks for another one meanwhile
    EXPECT_EQ(device->MusicClip(), track);
    // Each call makes at least a part; the track starts once it is whole.
    int calls = 0;
    while (device->PrepareBetweenFrames(0.0) && calls < 10) ++calls;
    // With no time budget the work is spread over several calls. The cap of 10 ends the loop if
    // the track never completes, so this check fails instead of the test hanging.
    EXPECT_TRUE(track->Made());
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_TRUE(WaitFor([&] { return !device->IsMusicPlaying(); }, 3.0)) << "it really played, and ended";
    // Nothing is waiting to be made any more, so there is no work to report.
    EXPECT_FALSE(device->PrepareBetweenFrames(0.0));
}

TEST(SdlAudioDevice, ATrackStoppedOrReplacedBeforeItWasMadeNeverStarts) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    int parts = 0;
    const auto stopped = TrackInParts("stopped", &parts);
    device->PlayMusic(stopped, false);
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
    // A full second would be ample to make the track, so false together with a part count of 0
    // shows that StopMusic dropped the request.
    EXPECT_FALSE(device->PrepareBetweenFrames(1.0));
    EXPECT_EQ(parts, 0);

    const auto replaced = TrackInParts("replaced", &parts);
    device->PlayMusic(replaced, true);
    const auto now = Tone("now", 0.05, 2);
    device->PlayMusic(now, true);  // made already: plays at once
    EXPECT_FALSE(device->PrepareBetweenFrames(1.0));
    // Starting another track cancels the waiting one, even though the test still holds its clip.
    EXPECT_FALSE(replaced->Made());
    EXPECT_EQ(device->MusicClip(), now);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
}

// The track that stops playing for another gives back its samples; the next one keeps its own.
TEST(SdlAudioDevice, ATrackReplacedByAnotherGivesBackItsSamples) {
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    int made = 0;
    // Unlike the single job used above, this is a factory: the clip can call it again for a fresh
    // job after its samples were given back. The counter records how many jobs were handed out.
    auto again = [&made] {
        ++made;
        return []() -> ClipJob { co_return AudioClip("track", 2, std::vector<int16_t>(2 * 4410, 900)); }();
    };
    const auto first = std::make_shared<const AudioClip>("first", 2, 4410, again);
    const auto second = Tone("second", 0.1, 2);
    // Asking for the samples makes the clip on the spot, so PlayMusic can start it without any
    // preparing.
    first->Samples();
    device->PlayMusic(first, true);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->PlayMusic(first, true);  // the same track again keeps its samples
    EXPECT_TRUE(first->Made());
    device->PlayMusic(second, true);
    // The test still holds the first clip, so its samples were released by the device's switch of
    // track and not by the last reference going away.
    EXPECT_FALSE(first->Made());
    EXPECT_TRUE(second->Made());
    EXPECT_EQ(device->MusicClip(), second);
    // Played again, it is made again and plays.
    device->PlayMusic(first, false);
    while (device->PrepareBetweenFrames(0.0)) {
    }
    EXPECT_TRUE(first->Made());
    // One making was for Samples() and one for the replay; playing the same track twice in a row
    // added none.
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
}

TEST(SdlAudioDevice, ADriverWhoseDeviceWillNotOpenLeavesTheNextOpenFree) {
    // The disk driver starts, but its device cannot write its file.
    ::setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/flickmoor/out.raw", 1);
    // This fails later than an unknown driver name does: the driver is already running when its
    // device refuses to open. Open has to undo that start before returning null, or the dummy
    // driver below could not be opened.
    EXPECT_EQ(SdlAudioDevice::Open({"disk", 1024}), nullptr);
    ::unsetenv("SDL_DISKAUDIOFILE");
    auto device = OpenDummy();
    ASSERT_NE(device, nullptr);
    device->PlayOneShot(AudioChannel::Sfx, Tone("a", 0.05));
    EXPECT_EQ(device->ActiveVoiceCount(AudioChannel::Sfx), 1);
    EXPECT_TRUE(WaitFor([&] { return device->ActiveVoiceCount(AudioChannel::Sfx) == 0; }, 3.0));
}
