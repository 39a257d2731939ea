/*
 * Pins down how NullAudioDevice behaves, with no sound hardware involved. The tests build silent
 * clips of chosen lengths, play them and move the device's clock by hand with AdvanceTime, so
 * timing is exact and nothing sleeps. They then read back the channel settings, the count of
 * sounding voices, the music state and the log of plays. Each test makes its own device, so no
 * state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/null_audio_device.h"

using namespace engine;

namespace {

// A silent clip of the given length: the device only cares about names and lengths.
AudioClipPtr Clip(const char* name, double seconds, int channels = 1) {
    // The product is cut to whole frames, and a length of 0 gives a clip with no samples, which
    // the empty-clip test relies on. The sample vector holds frames times channels values.
    const size_t frames = static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE);
    return std::make_shared<const AudioClip>(name, channels, std::vector<int16_t>(frames * channels, 0));
}

}  // namespace

// Changes one setting on each of two channels and checks that the others keep their defaults,
// which would catch settings shared between channels.
TEST(NullAudioDevice, ChannelsStartFullAndUnmutedAndKeepTheirOwnSettings) {
    NullAudioDevice device;
    for (int i = 0; i < AUDIO_CHANNEL_COUNT; ++i) {
        EXPECT_EQ(device.ChannelVolume(static_cast<AudioChannel>(i)), 1.0f);
        EXPECT_FALSE(device.ChannelMute(static_cast<AudioChannel>(i)));
    }
    device.SetChannelVolume(AudioChannel::Sfx, 0.75f);
    device.SetChannelMute(AudioChannel::Ui, true);
    EXPECT_EQ(device.ChannelVolume(AudioChannel::Sfx), 0.75f);
    EXPECT_EQ(device.ChannelVolume(AudioChannel::Music), 1.0f);
    EXPECT_EQ(device.ChannelVolume(AudioChannel::Extra), 1.0f);
    EXPECT_TRUE(device.ChannelMute(AudioChannel::Ui));
    EXPECT_FALSE(device.ChannelMute(AudioChannel::Sfx));
    // Mute and volume are independent: unmuting gives back the volume set before.
    device.SetChannelMute(AudioChannel::Sfx, true);
    device.SetChannelMute(AudioChannel::Sfx, false);
    EXPECT_EQ(device.ChannelVolume(AudioChannel::Sfx), 0.75f);
}

// A finite value outside 0 to 1 moves to the nearer end, while NaN and infinity leave the earlier
// volume in place; infinity is not treated as a very large volume.
TEST(NullAudioDevice, VolumesAreClampedAndNonFiniteOnesIgnored) {
    struct Case { float set; float expect; };
    const Case cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.3f}, {std::numeric_limits<float>::infinity(), 0.3f},
    };
    for (const Case& c : cases) {
        NullAudioDevice device;
        // Starting from 0.3 tells the outcomes apart: an ignored value leaves 0.3, whereas a clamp
        // gives 0 or 1 and an untouched channel would read 1.
        device.SetChannelVolume(AudioChannel::Extra, 0.3f);
        device.SetChannelVolume(AudioChannel::Extra, c.set);
        EXPECT_EQ(device.ChannelVolume(AudioChannel::Extra), c.expect) << c.set;
    }
}

// A play record is a snapshot: muting the channel after the first play must not alter that play's
// record.
TEST(NullAudioDevice, RecordsEachPlayWithTheChannelStateAtThatMoment) {
    NullAudioDevice device;
    const auto bounce = Clip("ball_bounce", 0.2);
    device.SetChannelVolume(AudioChannel::Sfx, 0.75f);
    device.PlayOneShot(AudioChannel::Sfx, bounce, 1.0f);
    device.AdvanceTime(0.5);
    device.SetChannelMute(AudioChannel::Sfx, true);
    device.PlayOneShot(AudioChannel::Sfx, bounce, 0.4f);

    // ASSERT and not EXPECT, because the indexing below would read past the end if a play were
    // missing.
    ASSERT_EQ(device.Plays().size(), 2u);
    const auto& first = device.Plays()[0];
    EXPECT_EQ(first.clip, "ball_bounce");
    EXPECT_EQ(first.channel, AudioChannel::Sfx);
    EXPECT_EQ(first.channelVolume, 0.75f);
    EXPECT_FALSE(first.muted);
    EXPECT_FALSE(first.music);
    const auto& second = device.Plays()[1];
    // The clock starts at 0 and was advanced once by 0.5 before the second play.
    EXPECT_DOUBLE_EQ(second.time, 0.5);
    EXPECT_TRUE(second.muted);
    EXPECT_EQ(second.volumeScale, 0.4f);
    EXPECT_EQ(device.ChannelVolume(AudioChannel::Sfx), 0.75f);  // muting left the volume alone

    device.ClearPlays();
    EXPECT_TRUE(device.Plays().empty());
}

// The first clip sounds from 0 to 1.0, the second from 0.25 to 1.25 and the click from 0.25 to
// 0.30. The checks at 0.25, 1.05 and 1.30 therefore find two, one and no voices on Extra.
TEST(NullAudioDevice, OneShotsOverlapAndEndAfterTheirLength) {
    NullAudioDevice device;
    device.PlayOneShot(AudioChannel::Extra, Clip("win", 1.0));
    device.AdvanceTime(0.25);
    device.PlayOneShot(AudioChannel::Extra, Clip("fireworks_1", 1.0));
    device.PlayOneShot(AudioChannel::Ui, Clip("button_click", 0.05));
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Extra), 2);
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Ui), 1);
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Sfx), 0);
    device.AdvanceTime(0.8);  // t = 1.05: the first has ended
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Extra), 1);
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Ui), 0);
    device.AdvanceTime(0.25);
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Extra), 0);
}

// Mute silences the output but does not reject the play: it still takes a voice and is logged,
// with the mute noted.
TEST(NullAudioDevice, AMutedChannelStillPlaysItsSoundsSilently) {
    NullAudioDevice device;
    device.SetChannelMute(AudioChannel::Sfx, true);
    device.PlayOneShot(AudioChannel::Sfx, Clip("water_drop", 0.4));
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Sfx), 1);
    ASSERT_EQ(device.Plays().size(), 1u);
    EXPECT_TRUE(device.Plays()[0].muted);
}

// One long clip and then as many short ones as the channel allows make one play too many, so a
// voice must give way, and it has to be the long one.
TEST(NullAudioDevice, ABusyChannelReplacesItsOldestVoice) {
    NullAudioDevice device;
    const int limit = ChannelLevels::VoiceLimit(AudioChannel::Ui);
    device.PlayOneShot(AudioChannel::Ui, Clip("long", 10.0));
    // A small step gives the long clip an earlier start than the short ones, so which voice is
    // oldest is not left to a tie.
    device.AdvanceTime(0.01);
    for (int i = 0; i < limit; ++i) device.PlayOneShot(AudioChannel::Ui, Clip("short", 1.0));
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Ui), limit);
    device.AdvanceTime(2.0);  // had the long one survived, one voice would still sound
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Ui), 0);
}

// Clips with nothing to play must be turned away before they are logged or take a voice, for
// one-shots and music alike.
TEST(NullAudioDevice, NullAndEmptyClipsPlayNothing) {
    NullAudioDevice device;
    device.PlayOneShot(AudioChannel::Sfx, nullptr);
    device.PlayOneShot(AudioChannel::Sfx, Clip("empty", 0.0));
    device.PlayMusic(nullptr, true);
    EXPECT_TRUE(device.Plays().empty());
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Sfx), 0);
    EXPECT_FALSE(device.IsMusicPlaying());
}

// A 20 s track still plays at 19.9 and has ended at 20.1. Its clip stays readable after the end,
// and music appears in the same log as one-shots, marked by its music flag.
TEST(NullAudioDevice, ATrackEndsAfterItsLengthAndIsRememberedAfterwards) {
    NullAudioDevice device;
    const auto main = Clip("music_1", 20.0, 2);
    device.PlayMusic(main, false);
    EXPECT_TRUE(device.IsMusicPlaying());
    device.AdvanceTime(19.9);
    EXPECT_TRUE(device.IsMusicPlaying());
    device.AdvanceTime(0.2);
    EXPECT_FALSE(device.IsMusicPlaying());
    EXPECT_EQ(device.MusicClip(), main);  // the caller can tell which track finished
    ASSERT_EQ(device.Plays().size(), 1u);
    EXPECT_TRUE(device.Plays()[0].music);
    EXPECT_EQ(device.Plays()[0].channel, AudioChannel::Music);
}

TEST(NullAudioDevice, ALoopingTrackRunsUntilStoppedOrReplaced) {
    NullAudioDevice device;
    device.PlayMusic(Clip("music_1", 20.0, 2), true);
    // Five full lengths of the 20 s track, so it is still playing only if it loops.
    device.AdvanceTime(100.0);
    EXPECT_TRUE(device.IsMusicPlaying());
    const auto next = Clip("music_2", 25.0, 2);
    device.PlayMusic(next, false);
    EXPECT_EQ(device.MusicClip(), next);
    // 24 s into a 25 s track: time carried over from the first track would have ended this one
    // already.
    device.AdvanceTime(24.0);
    EXPECT_TRUE(device.IsMusicPlaying());  // the replacement starts from its own beginning
    device.StopMusic();
    EXPECT_FALSE(device.IsMusicPlaying());
    // Stopping, like ending naturally, leaves the last clip readable.
    EXPECT_EQ(device.MusicClip(), next);
}

// The track is muted from 0 to 10 s and the final check comes at 20.5 s. Had muting held its
// position, it would be only 10.5 s in and still playing.
TEST(NullAudioDevice, MutingTheMusicKeepsTheTrackRunning) {
    NullAudioDevice device;
    device.PlayMusic(Clip("music_1", 20.0, 2), false);
    device.SetChannelMute(AudioChannel::Music, true);
    device.AdvanceTime(10.0);
    EXPECT_TRUE(device.IsMusicPlaying());
    device.SetChannelMute(AudioChannel::Music, false);
    device.AdvanceTime(10.5);
    EXPECT_FALSE(device.IsMusicPlaying());  // it went on while muted, so it ends on time
}

TEST(NullAudioDevice, PausingHoldsEverythingWhereItIs) {
    NullAudioDevice device;
    device.PlayMusic(Clip("music_1", 20.0, 2), false);
    device.PlayOneShot(AudioChannel::Sfx, Clip("bounce", 0.2));
    device.SetPaused(true);
    EXPECT_TRUE(device.Paused());
    // Far longer than either clip, so both would have ended if the pause let time through.
    device.AdvanceTime(60.0);
    EXPECT_TRUE(device.IsMusicPlaying());
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Sfx), 1);
    device.SetPaused(false);
    // The 0.2 s one-shot runs out 0.3 s after resuming, while the 20 s track has hardly begun,
    // which shows that both continue from where they were held.
    device.AdvanceTime(0.3);
    EXPECT_EQ(device.ActiveVoiceCount(AudioChannel::Sfx), 0);
    EXPECT_TRUE(device.IsMusicPlaying());
}

// Scales are limited to 0 to 1, so 2 is logged as 1 and -1 as 0. NaN becomes 0 here, unlike a NaN
// channel volume, which is ignored: a one-shot has no earlier value to keep.
TEST(NullAudioDevice, OneShotScalesAreKeptInRange) {
    NullAudioDevice device;
    const auto c = Clip("c", 0.1);
    device.PlayOneShot(AudioChannel::Sfx, c, 2.0f);
    device.PlayOneShot(AudioChannel::Sfx, c, -1.0f);
    device.PlayOneShot(AudioChannel::Sfx, c, std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(device.Plays().size(), 3u);
    EXPECT_EQ(device.Plays()[0].volumeScale, 1.0f);
    EXPECT_EQ(device.Plays()[1].volumeScale, 0.0f);
    EXPECT_EQ(device.Plays()[2].volumeScale, 0.0f);
}

// Fixes the exact spelling and capitals of the names, so a renamed or swapped entry fails here.
TEST(AudioChannelName, NamesEveryChannel) {
    EXPECT_EQ(AudioChannelName(AudioChannel::Music), "Music");
    EXPECT_EQ(AudioChannelName(AudioChannel::Sfx), "Sfx");
    EXPECT_EQ(AudioChannelName(AudioChannel::Ui), "Ui");
    EXPECT_EQ(AudioChannelName(AudioChannel::Extra), "Extra");
}
