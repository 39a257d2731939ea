#pragma once
// Music and sound effects on four channels. For now no clip is played: each request is
// reported on the trace with its channel, so the flows can be heard in the trace.
#include "engine/core/component.h"
#include "game/core/e.h"

namespace game {

class SoundManager : public engine::Component {
public:
    static SoundManager* Instance();

    void Awake() override;

    void PlayBGM(E::BgmType type);
    /// Volume 0 means the channel's own volume.
    void PlaySfxSound(E::SfxType sfxType, float volume);
    void PlayExtraSfxSound(E::ExtraSoundFX sfxType, float volume);
    void PlayUISoundFX(E::UISoundFX uISoundFX);

private:
    void Report(const char* channel, const char* clip, float volume);
};

}  // namespace game
