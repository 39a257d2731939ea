#pragma once
// Sound output on SDL2_mixer. Each logical channel owns a group of mixing channels, one per
// overlapping one-shot; the music track loops on a mixing channel of its own, so a loop
// restarts sample-exactly and muting never stops it.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/channel_levels.h"

struct Mix_Chunk;

namespace engine {

struct SdlAudioOptions {
    /// SDL audio driver to use ("dummy" needs no sound card); empty lets SDL choose,
    /// honouring SDL_AUDIODRIVER. Only applies when SDL's audio is not already running.
    std::string driver;
    /// Frames mixed per callback: lower is quicker to respond, higher is safer.
    int bufferFrames = 1024;
};

class SdlAudioDevice final : public IAudioDevice {
public:
    /// Opens sound output at 44100 Hz stereo. Null, after one log line, when there is no
    /// usable driver or device, or when another SdlAudioDevice is open.
    static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioOptions& options = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void PlayOneShot(AudioChannel channel, const AudioClipPtr& clip, float volumeScale = 1.0f) override;
    int ActiveVoiceCount(AudioChannel channel) const override;

    void PlayMusic(const AudioClipPtr& clip, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    AudioClipPtr MusicClip() const override { return musicClip; }

    void SetChannelVolume(AudioChannel channel, float volume) override;
    float ChannelVolume(AudioChannel channel) const override { return levels.Volume(channel); }
    void SetChannelMute(AudioChannel channel, bool mute) override;
    bool ChannelMute(AudioChannel channel) const override { return levels.Mute(channel); }

    void SetPaused(bool paused) override;
    bool Paused() const override { return paused; }

    bool PrepareBetweenFrames(double seconds) override;

private:
    SdlAudioDevice() = default;

    struct CachedChunk {
        AudioClipPtr clip;  // held so the key's address stays this clip's
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> stereo;  // a mono clip doubled, when the chunk plays it in place
    };

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int TakeMixingChannel(AudioChannel channel);
    void ApplyVolume(AudioChannel channel);
    void ApplyVolumeTo(int mixingChannel, AudioChannel channel);
    void StartMusic();
    void LetGoOfTrack(const AudioClipPtr& clip);

    static constexpr int MUSIC_TRACK = 0;  // mixing channel of the music track
    static constexpr int MAX_MIXING = 64;

    ChannelLevels levels;
    std::unordered_map<const AudioClip*, CachedChunk> chunks;
    std::array<float, MAX_MIXING> voiceScale{};  // per mixing channel
    std::array<int, AUDIO_CHANNEL_COUNT> firstMixing{};
    AudioClipPtr musicClip;
    // A track asked for before it was made counts as playing; it starts between frames once
    // made, so the first frame never waits for the music.
    bool musicPending = false;
    bool musicLoops = false;
    bool paused = false;
    // The device plays our own format (44100 Hz, 16-bit, stereo): chunks play the clip's
    // samples where they are, with no conversion.
    bool playsClipFormat = false;
};

/// The SDL device when sound output opens, otherwise a NullAudioDevice: the game runs silent.
std::unique_ptr<IAudioDevice> OpenAudioOrSilent(const SdlAudioOptions& options = {});

}  // namespace engine
