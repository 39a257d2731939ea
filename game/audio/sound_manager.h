#pragma once
// Music and sound effects on four channels, and the two player settings (music on/off,
// effects on/off) kept in the device key-value store. One manager lives for the whole run,
// so the music carries on across scene changes. Every request is also written to the trace
// as `sound` {channel, clip, volume, muted}.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/e.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class SoundManager : public engine::Component {
public:
    static SoundManager* Instance();

    // Channels of the audio device (the sources the scene plays through).
    static constexpr engine::AudioChannel bgmAudioSource = engine::AudioChannel::Music;
    static constexpr engine::AudioChannel sfxAudioSource = engine::AudioChannel::Sfx;
    static constexpr engine::AudioChannel extraAudioSource = engine::AudioChannel::Extra;
    static constexpr engine::AudioChannel uiAudioSource = engine::AudioChannel::Ui;

    // Volumes the channels are set to when they play (the scene may change them).
    float bgmVolume = 1.0f;
    float uiAudioVolume = 1.0f;
    float sfxVolume = 1.0f;
    float extraSfxVolume = 1.0f;

    // Clips, set by the scene. Music entry 0 is the main track; the others take turns with it.
    std::vector<engine::AudioClipPtr> bgmAudioClips;
    engine::AudioClipPtr buttonClick;
    std::vector<engine::AudioClipPtr> golfSwingClips;  // weak, medium, strong
    engine::AudioClipPtr ballBounce;
    engine::AudioClipPtr ballHole;
    engine::AudioClipPtr waterDrop;
    engine::AudioClipPtr extraWinFX;
    engine::AudioClipPtr extraLoseFX;
    std::vector<engine::AudioClipPtr> extraFireworks;  // entry 0 or 1 at random
    engine::AudioClipPtr extraStartGame;
    engine::AudioClipPtr unlockSuccess;
    engine::AudioClipPtr cashCoin;

    // Mirror the stored settings; the options popup reads them for its toggles.
    bool isMusicOn = true;
    bool isSfxOn = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void PlayBGM(E::BgmType type);
    /// Keeps the music going for the life of the manager: main track, another, main, ...
    engine::Routine CoPlayBGM();
    /// Volume 0 means the channel's own volume; any other value replaces it.
    void PlaySfxSound(E::SfxType sfxType, float volume);
    void PlayExtraSfxSound(E::ExtraSoundFX sfxType, float volume);
    void PlayUISoundFX(E::UISoundFX uISoundFX);

    void InitSoundOnOff();
    /// Toggles the music setting.
    void SetSoundOnOff();
    /// Toggles the effects setting (effects, jingles and interface clicks together).
    void SetSoundSFXOnOff();

    /// The device this manager plays through (its own silent one when the run has none).
    engine::IAudioDevice& Device() { return *device; }

private:
    void PlayOneShot(engine::AudioChannel channel, const char* kind, const engine::AudioClipPtr& clip,
                     float volume, float channelVolume);
    void PlayTrack(size_t index);
    void SetEffectsMuted(bool muted);
    engine::KeyValueStore& Store();

    std::shared_ptr<engine::IAudioDevice> ownDevice;   // only when the run supplies none
    std::shared_ptr<engine::KeyValueStore> ownStore;   // only when the run supplies none
    engine::IAudioDevice* device = nullptr;
    bool registered = false;
};

}  // namespace game
