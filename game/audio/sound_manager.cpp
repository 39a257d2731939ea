#include "game/audio/sound_manager.h"

#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

SoundManager* SoundManager::Instance() { return engine::PersistentInstance<SoundManager>::Get(); }

void SoundManager::Awake() { engine::PersistentInstance<SoundManager>::Register(this); }

void SoundManager::Report(const char* channel, const char* clip, float volume) {
    GetEngine().GetTrace().Write("sound", {{"channel", channel}, {"clip", clip}, {"volume", volume}});
}

void SoundManager::PlayBGM(E::BgmType type) { Report("bgm", Name(type), 0); }
void SoundManager::PlaySfxSound(E::SfxType sfxType, float volume) { Report("sfx", Name(sfxType), volume); }
void SoundManager::PlayExtraSfxSound(E::ExtraSoundFX sfxType, float volume) {
    Report("extra", Name(sfxType), volume);
}
void SoundManager::PlayUISoundFX(E::UISoundFX uISoundFX) { Report("ui", Name(uISoundFX), 0); }

}  // namespace game
