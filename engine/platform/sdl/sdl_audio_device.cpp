#include "engine/platform/sdl/sdl_audio_device.h"

#include <chrono>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/null_audio_device.h"
#include "engine/core/freed_memory.h"

namespace engine {

namespace {

// SDL_mixer's state is process-wide: one device at a time.
bool deviceOpen = false;
// A failed open leaves SDL's audio running: stopping it waits for ALSA's device watcher to
// wake (up to 100 ms), on the start-up path. The next open stops it instead.
bool audioLeftRunning = false;

constexpr AudioChannel ALL_CHANNELS[AUDIO_CHANNEL_COUNT] = {AudioChannel::Music, AudioChannel::Sfx,
                                                            AudioChannel::Ui, AudioChannel::Extra};

int ToMixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

int GroupTag(AudioChannel channel) { return ChannelLevels::Index(channel); }

// SDL_mixer marks a paused channel with the tick count, so a pause in SDL's very first
// millisecond (a device opened and paused at once) would not hold.
void PauseMixing(int which) {
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(which);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioOptions& options) {
    if (deviceOpen) {
        spdlog::warn("audio: a sound device is already open; this one runs silent");
        return nullptr;
    }
    if (audioLeftRunning) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioLeftRunning = false;
    }
    // The hint outranks SDL_AUDIODRIVER only while our subsystem starts, then SDL's own
    // choice (and the environment) applies again.
    const bool chooseDriver = !options.driver.empty();
    if (chooseDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (chooseDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initResult != 0) {
        spdlog::warn("audio: no sound driver ({}); running silent", SDL_GetError());
        return nullptr;
    }
    const int bufferFrames = options.bufferFrames > 0 ? options.bufferFrames : 1024;
    if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        spdlog::warn("audio: no sound device on driver '{}' ({}); running silent",
                     SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", Mix_GetError());
        audioLeftRunning = true;
        return nullptr;
    }

    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    // Mixing channel 0 is the music track; then one group per logical channel.
    int next = MUSIC_TRACK + 1;
    for (AudioChannel c : ALL_CHANNELS) {
        device->firstMixing[ChannelLevels::Index(c)] = next;
        next += ChannelLevels::VoiceLimit(c);
    }
    Mix_AllocateChannels(next);
    Mix_ReserveChannels(next);  // nothing is ever placed by SDL_mixer's own choice
    for (AudioChannel c : ALL_CHANNELS) {
        const int first = device->firstMixing[ChannelLevels::Index(c)];
        Mix_GroupChannels(first, first + ChannelLevels::VoiceLimit(c) - 1, GroupTag(c));
    }
    Mix_Volume(-1, MIX_MAX_VOLUME);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    device->playsClipFormat = Mix_QuerySpec(&frequency, &format, &channels) != 0 &&
                              frequency == AudioClip::SAMPLE_RATE && format == AUDIO_S16SYS && channels == 2;
    deviceOpen = true;
    spdlog::info("audio: sound output on driver '{}'", SDL_GetCurrentAudioDriver());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks) Mix_FreeChunk(cached.chunk);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk;
    if (playsClipFormat) {
        // Played from memory we keep (the clip, or its doubled copy) until the chunk is freed.
        CachedChunk& cached = chunks.emplace(clip.get(), CachedChunk{clip, nullptr, {}}).first->second;
        const std::vector<int16_t>& samples = clip->Samples();
        const int16_t* data = samples.data();
        size_t count = samples.size();
        if (clip->Channels() == 1) {
            cached.stereo.resize(samples.size() * 2);
            for (size_t i = 0; i < samples.size(); ++i) cached.stereo[2 * i] = cached.stereo[2 * i + 1] = samples[i];
            data = cached.stereo.data();
            count = cached.stereo.size();
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                             static_cast<Uint32>(count * sizeof(int16_t)));
        if (!chunk) {
            spdlog::warn("audio: could not load clip '{}' ({})", clip->Name(), Mix_GetError());
            chunks.erase(clip.get());
            return nullptr;
        }
        cached.chunk = chunk;
        return chunk;
    }
    // A WAV image lets SDL_mixer convert to whatever format the device settled on.
    const std::vector<uint8_t> wav = EncodeWav(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        spdlog::warn("audio: could not load clip '{}' ({})", clip->Name(), Mix_GetError());
        return nullptr;
    }
    chunks.emplace(clip.get(), CachedChunk{clip, chunk, {}});
    return chunk;
}

int SdlAudioDevice::TakeMixingChannel(AudioChannel channel) {
    const int tag = GroupTag(channel);
    int mixing = Mix_GroupAvailable(tag);
    if (mixing < 0) {
        // Every voice is busy: the oldest one gives way.
        mixing = Mix_GroupOldest(tag);
        if (mixing >= 0) Mix_HaltChannel(mixing);
    }
    return mixing;
}

void SdlAudioDevice::PlayOneShot(AudioChannel channel, const AudioClipPtr& clip, float volumeScale) {
    if (!clip || clip->Empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int mixing = TakeMixingChannel(channel);
    if (mixing < 0 || mixing >= MAX_MIXING) return;
    voiceScale[mixing] = ChannelLevels::ClampScale(volumeScale);
    ApplyVolumeTo(mixing, channel);
    if (Mix_PlayChannel(mixing, chunk, 0) < 0) {
        spdlog::warn("audio: could not play '{}' ({})", clip->Name(), Mix_GetError());
        return;
    }
    if (paused) PauseMixing(mixing);
}

int SdlAudioDevice::ActiveVoiceCount(AudioChannel channel) const {
    const int first = firstMixing[ChannelLevels::Index(channel)];
    int count = 0;
    for (int i = first; i < first + ChannelLevels::VoiceLimit(channel); ++i)
        if (Mix_Playing(i)) ++count;
    return count;
}

void SdlAudioDevice::PlayMusic(const AudioClipPtr& clip, bool loop) {
    Mix_HaltChannel(MUSIC_TRACK);
    if (musicClip && musicClip != clip) LetGoOfTrack(musicClip);
    musicClip = clip;
    musicLoops = loop;
    musicPending = false;
    if (!clip || clip->Empty()) return;
    if (!clip->Made()) {
        musicPending = true;
        return;
    }
    StartMusic();
}

// A track is megabytes of samples: the one that stopped playing gives them back, and is made
// again should it play again.
void SdlAudioDevice::LetGoOfTrack(const AudioClipPtr& clip) {
    if (auto it = chunks.find(clip.get()); it != chunks.end()) {
        Mix_FreeChunk(it->second.chunk);
        chunks.erase(it);
    }
    clip->Forget();
}

void SdlAudioDevice::StartMusic() {
    musicPending = false;
    Mix_Chunk* chunk = ChunkFor(musicClip);
    if (!chunk) return;
    voiceScale[MUSIC_TRACK] = 1.0f;
    ApplyVolumeTo(MUSIC_TRACK, AudioChannel::Music);
    if (Mix_PlayChannel(MUSIC_TRACK, chunk, musicLoops ? -1 : 0) < 0) {
        spdlog::warn("audio: could not play music '{}' ({})", musicClip->Name(), Mix_GetError());
        return;
    }
    if (paused) PauseMixing(MUSIC_TRACK);
}

bool SdlAudioDevice::PrepareBetweenFrames(double seconds) {
    if (!musicPending) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!musicClip->MakeSome() && Clock::now() < end) {
    }
    if (musicClip->Made()) {
        StartMusic();
        // Making a track takes several times its size in passing, and the track it follows
        // gave its samples back: megabytes the allocator would otherwise keep.
        ReturnFreedMemory();
    }
    return musicPending;
}

void SdlAudioDevice::StopMusic() {
    musicPending = false;
    Mix_HaltChannel(MUSIC_TRACK);
}

bool SdlAudioDevice::IsMusicPlaying() const { return musicPending || Mix_Playing(MUSIC_TRACK) != 0; }

void SdlAudioDevice::SetChannelVolume(AudioChannel channel, float volume) {
    levels.SetVolume(channel, volume);
    ApplyVolume(channel);
}

void SdlAudioDevice::SetChannelMute(AudioChannel channel, bool mute) {
    levels.SetMute(channel, mute);
    ApplyVolume(channel);
}

void SdlAudioDevice::ApplyVolumeTo(int mixingChannel, AudioChannel channel) {
    Mix_Volume(mixingChannel, ToMixVolume(levels.Audible(channel, voiceScale[mixingChannel])));
}

void SdlAudioDevice::ApplyVolume(AudioChannel channel) {
    // What is already sounding follows the channel at once, as a listener expects.
    if (channel == AudioChannel::Music) ApplyVolumeTo(MUSIC_TRACK, channel);
    const int first = firstMixing[ChannelLevels::Index(channel)];
    for (int i = first; i < first + ChannelLevels::VoiceLimit(channel); ++i) ApplyVolumeTo(i, channel);
}

void SdlAudioDevice::SetPaused(bool paused_) {
    if (paused == paused_) return;
    paused = paused_;
    if (paused) PauseMixing(-1);
    else Mix_Resume(-1);
}

std::unique_ptr<IAudioDevice> OpenAudioOrSilent(const SdlAudioOptions& options) {
    if (auto device = SdlAudioDevice::Open(options)) return device;
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
