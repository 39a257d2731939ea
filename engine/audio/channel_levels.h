#pragma once
// Volumes and mutes of the four logical channels, with the rules every audio device shares.
#include <array>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace engine {

class ChannelLevels {
public:
    /// Clamped to 0..1; a non-finite volume is ignored.
    void SetVolume(AudioChannel channel, float volume) {
        if (!std::isfinite(volume)) return;
        volumes[Index(channel)] = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }
    float Volume(AudioChannel channel) const { return volumes[Index(channel)]; }
    void SetMute(AudioChannel channel, bool mute) { mutes[Index(channel)] = mute; }
    bool Mute(AudioChannel channel) const { return mutes[Index(channel)]; }

    /// What a sound played with `volumeScale` is heard at now: 0 while muted.
    float Audible(AudioChannel channel, float volumeScale) const {
        return Mute(channel) ? 0.0f : Volume(channel) * ClampScale(volumeScale);
    }

    /// One-shots a channel sounds at once; a further one replaces the oldest.
    static int VoiceLimit(AudioChannel channel) {
        static constexpr int LIMITS[AUDIO_CHANNEL_COUNT] = {2, 12, 4, 8};
        return LIMITS[Index(channel)];
    }

    /// A one-shot's scale in 0..1; non-finite counts as 0.
    static float ClampScale(float scale) {
        if (!std::isfinite(scale)) return 0.0f;
        return scale < 0.0f ? 0.0f : (scale > 1.0f ? 1.0f : scale);
    }
    static int Index(AudioChannel channel) {
        const int i = static_cast<int>(channel);
        return i >= 0 && i < AUDIO_CHANNEL_COUNT ? i : 0;
    }

private:
    std::array<float, AUDIO_CHANNEL_COUNT> volumes{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<bool, AUDIO_CHANNEL_COUNT> mutes{false, false, false, false};
};

}  // namespace engine
