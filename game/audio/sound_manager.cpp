/*
 * Plays music and effects through an audio device and keeps two on/off settings in a key-value
 * store. Awake chooses the device; Start applies the stored settings before it starts the music,
 * so the mute state is in place for the first track. From then on a coroutine looks once a second
 * whether the track has ended and starts another. The effect, extra and interface sounds share one
 * switch and all pass through PlayOneShot.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/store/key_value_store.h"
#include "engine/store/memory_key_value_store.h"
#include "game/core/game_constants.h"

namespace game {

namespace {

const char* TraceName(engine::AudioChannel channel) {
    switch (channel) {
        case engine::AudioChannel::Music: return "bgm";
        case engine::AudioChannel::Sfx: return "sfx";
        case engine::AudioChannel::Extra: return "extra";
        case engine::AudioChannel::Ui: return "ui";
    }
    return "sfx";
}

engine::AudioClipPtr At(const std::vector<engine::AudioClipPtr>& clips, size_t index) {
    // An index past the end yields a null clip instead of a bad read, and PlayOneShot plays
    // nothing for null.
    return index < clips.size() ? clips[index] : nullptr;
}

}  // namespace

SoundManager* SoundManager::Instance() { return engine::PersistentInstance<SoundManager>::Get(); }

void SoundManager::Awake() {
    // An instance that fails to register still gets a device but stays passive: Start, Update and
    // OnApplicationPause do nothing for it.
    registered = engine::PersistentInstance<SoundManager>::Register(this);
    device = GetEngine().GetService<engine::IAudioDevice>();
    if (!device) {
        // A run without sound output still keeps the channels' state, silently.
        ownDevice = std::make_shared<engine::NullAudioDevice>();
        device = ownDevice.get();
    }
}

void SoundManager::Start() {
    if (!registered) return;
    InitSoundOnOff();
    PlayBGM(E::BgmType::InGame);
}

void SoundManager::Update() {
    if (registered) device->AdvanceTime(GetEngine().Time().deltaTime);
}

void SoundManager::OnApplicationPause(bool paused) {
    if (registered) device->SetPaused(paused);
}

engine::KeyValueStore& SoundManager::Store() {
    if (auto* store = GetEngine().GetService<engine::KeyValueStore>()) return *store;
    // Created on first need and then kept, so that without a store service a changed setting still
    // lasts as long as this object.
    if (!ownStore) ownStore = std::make_shared<engine::MemoryKeyValueStore>();
    return *ownStore;
}

void SoundManager::SetEffectsMuted(bool muted) {
    device->SetChannelMute(sfxAudioSource, muted);
    device->SetChannelMute(extraAudioSource, muted);
    device->SetChannelMute(uiAudioSource, muted);
}

void SoundManager::InitSoundOnOff() {
    // Only 1 and 0 mean anything: another stored value leaves channels and flags as they are.
    const int32_t music = Store().GetInt(GameConstants::DATA_MUSIC_ONOFF, 1);
    if (music == 1 || music == 0) {
        isMusicOn = music == 1;
        device->SetChannelMute(bgmAudioSource, !isMusicOn);
    }
    const int32_t sfx = Store().GetInt(GameConstants::DATA_SFX_ONOFF, 1);
    if (sfx == 1 || sfx == 0) {
        isSfxOn = sfx == 1;
        SetEffectsMuted(!isSfxOn);
    }
}

void SoundManager::SetSoundOnOff() {
    const int32_t music = Store().GetInt(GameConstants::DATA_MUSIC_ONOFF, 1);
    if (music != 1 && music != 0) return;
    // Toggles from the stored value, not from the flag: a stored 0 turns the music on and is
    // written back as 1.
    isMusicOn = music == 0;
    Store().SetInt(GameConstants::DATA_MUSIC_ONOFF, isMusicOn ? 1 : 0);
    device->SetChannelMute(bgmAudioSource, !isMusicOn);
}

void SoundManager::SetSoundSFXOnOff() {
    // A missing entry reads as 1, so the first toggle on a fresh store switches the effects off
    // and writes 0.
    const int32_t sfx = Store().GetInt(GameConstants::DATA_SFX_ONOFF, 1);
    if (sfx != 1 && sfx != 0) return;
    isSfxOn = sfx == 0;
    Store().SetInt(GameConstants::DATA_SFX_ONOFF, isSfxOn ? 1 : 0);
    SetEffectsMuted(!isSfxOn);
}

void SoundManager::PlayBGM(E::BgmType type) {
    // Returning while music plays also keeps such a call from starting a second CoPlayBGM loop
    // beside the first.
    if (type != E::BgmType::InGame || device->IsMusicPlaying()) return;
    // A music channel that is off now keeps the volume it has, also once switched on later.
    if (isMusicOn) device->SetChannelVolume(bgmAudioSource, bgmVolume);
    PlayTrack(0);
    StartCoroutine(CoPlayBGM());
}

void SoundManager::PlayTrack(size_t index) {
    // With no track at this index the clip is null, and the trace gets an empty track name.
    const engine::AudioClipPtr clip = At(bgmAudioClips, index);
    device->PlayMusic(clip, false);
    GetEngine().GetTrace().Write("sound", {{"channel", TraceName(bgmAudioSource)},
                                           {"clip", Name(E::BgmType::InGame)},
                                           {"volume", 0},
                                           {"muted", device->ChannelMute(bgmAudioSource)},
                                           {"track", clip ? clip->Name() : ""}});
}

engine::Routine SoundManager::CoPlayBGM() {
    while (true) {
        // A muted track keeps running, so the turns go on while the music is off.
        if (!device->IsMusicPlaying() && !bgmAudioClips.empty()) {
            const engine::AudioClipPtr ended = device->MusicClip();
            const int last = static_cast<int>(bgmAudioClips.size()) - 1;
            // Track 0 alternates with one drawn from the rest, so four tracks may run 0, 2, 0, 3.
            // The turn is told by the clip that ended, not by a counter. With a single track, last
            // is 0 and track 0 repeats.
            if (ended == bgmAudioClips[0] && last >= 1)
                PlayTrack(static_cast<size_t>(GetEngine().Rand().Range(1, last + 1)));
            else
                PlayTrack(0);
        }
        // The end of a track is noticed up to about a second late, which leaves a short pause
        // between tracks.
        co_await engine::WaitForSeconds{1.0f};
    }
}

// With a channelVolume of 0.8, a volume of 0 sets the channel to 0.8 and a volume of 0.3 sets it
// to 0.3, so 0 cannot be used to ask for silence.
void SoundManager::PlayOneShot(engine::AudioChannel channel, const char* kind, const engine::AudioClipPtr& clip,
                               float volume, float channelVolume) {
    // The argument replaces the channel's volume (0 = its own); a muted channel keeps its
    // volume untouched and plays on silently.
    if (clip && isSfxOn) device->SetChannelVolume(channel, volume == 0.0f ? channelVolume : volume);
    // A null clip leaves the channel alone, but the request is still traced below.
    if (clip) device->PlayOneShot(channel, clip);
    GetEngine().GetTrace().Write("sound", {{"channel", TraceName(channel)},
                                           {"clip", kind},
                                           {"volume", volume},
                                           {"muted", device->ChannelMute(channel)}});
}

void SoundManager::PlaySfxSound(E::SfxType sfxType, float volume) {
    engine::AudioClipPtr clip;
    switch (sfxType) {
        // The entries of golfSwingClips must be authored in the order weak, medium, strong,
        // because the index is fixed for each type.
        case E::SfxType::ShootWeak: clip = At(golfSwingClips, 0); break;
        case E::SfxType::ShootMedium: clip = At(golfSwingClips, 1); break;
        case E::SfxType::ShootStrong: clip = At(golfSwingClips, 2); break;
        case E::SfxType::BallBounce: clip = ballBounce; break;
        case E::SfxType::WaterDrop: clip = waterDrop; break;
        case E::SfxType::BallHole: clip = ballHole; break;
        case E::SfxType::UnlockSuccess: clip = unlockSuccess; break;
    }
    PlayOneShot(sfxAudioSource, Name(sfxType), clip, volume, sfxVolume);
}

void SoundManager::PlayExtraSfxSound(E::ExtraSoundFX sfxType, float volume) {
    engine::AudioClipPtr clip;
    switch (sfxType) {
        case E::ExtraSoundFX::Win: clip = extraWinFX; break;
        case E::ExtraSoundFX::Lose: clip = extraLoseFX; break;
        case E::ExtraSoundFX::Fireworks:
            // The bounds of the draw are fixed rather than taken from the list, so At covers a
            // list that is shorter.
            clip = At(extraFireworks, static_cast<size_t>(GetEngine().Rand().Range(0, 2)));
            break;
        case E::ExtraSoundFX::StartGame: clip = extraStartGame; break;
        case E::ExtraSoundFX::CashCoin: clip = cashCoin; break;
    }
    PlayOneShot(extraAudioSource, Name(sfxType), clip, volume, extraSfxVolume);
}

void SoundManager::PlayUISoundFX(E::UISoundFX uISoundFX) {
    // Any other interface sound has no clip here: it is traced but not heard.
    const engine::AudioClipPtr clip = uISoundFX == E::UISoundFX::ButtonClick ? buttonClick : nullptr;
    // The fixed volume of 0 selects uiAudioVolume.
    PlayOneShot(uiAudioSource, Name(uISoundFX), clip, 0.0f, uiAudioVolume);
}

}  // namespace game
