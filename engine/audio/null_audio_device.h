#pragma once
// An audio device that plays nothing and remembers everything: for tests, headless runs and
// machines with no sound output. It keeps the same channel rules as a real device, and its
// sounds end after their clip's length of the time it is given.
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/channel_levels.h"

namespace engine {

class NullAudioDevice final : public IAudioDevice {
public:
    /// One call that started a sound.
    struct Play {
        double time = 0.0;          ///< device time of the call
        AudioChannel channel = AudioChannel::Sfx;
        std::string clip;
        float volumeScale = 1.0f;   ///< the one-shot's own scale (1 for music)
        float channelVolume = 1.0f; ///< the channel's volume at the call
        bool muted = false;         ///< whether the channel was muted at the call
        bool music = false;         ///< a track started with PlayMusic
        bool loop = false;
    };

    void PlayOneShot(AudioChannel channel, const AudioClipPtr& clip, float volumeScale = 1.0f) override;
    int ActiveVoiceCount(AudioChannel channel) const override;

    void PlayMusic(const AudioClipPtr& clip, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    AudioClipPtr MusicClip() const override { return musicClip; }

    void SetChannelVolume(AudioChannel channel, float volume) override { levels.SetVolume(channel, volume); }
    float ChannelVolume(AudioChannel channel) const override { return levels.Volume(channel); }
    void SetChannelMute(AudioChannel channel, bool mute) override { levels.SetMute(channel, mute); }
    bool ChannelMute(AudioChannel channel) const override { return levels.Mute(channel); }

    void SetPaused(bool paused_) override { paused = paused_; }
    bool Paused() const override { return paused; }

    /// Moves the device's clock on by `seconds` (nothing moves while paused).
    void AdvanceTime(double seconds) override;
    double Time() const { return now; }

    /// Every sound started, oldest first.
    const std::vector<Play>& Plays() const { return plays; }
    void ClearPlays() { plays.clear(); }

private:
    struct Voice {
        AudioChannel channel;
        double endTime;
    };

    void DropFinishedVoices();

    ChannelLevels levels;
    std::vector<Voice> voices;  // in start order
    AudioClipPtr musicClip;
    double musicEnd = 0.0;
    bool musicLoop = false;
    bool musicRunning = false;
    double now = 0.0;
    bool paused = false;
    std::vector<Play> plays;
};

}  // namespace engine
