/*
 * Simulates playback without sound on a clock, now, that AdvanceTime moves. Each accepted one-shot
 * or track gets an end time on that clock and an entry in plays, which records the volume and mute
 * in force at that moment. While paused the clock stands still, so nothing runs out.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>

namespace engine {

void NullAudioDevice::PlayOneShot(AudioChannel channel, const AudioClipPtr& clip, float volumeScale) {
    if (!clip || clip->Empty()) return;
    DropFinishedVoices();
    int sounding = ActiveVoiceCount(channel);
    if (sounding >= ChannelLevels::VoiceLimit(channel)) {
        // Voices are appended in play order, so the first match is the oldest; a third Music
        // one-shot evicts the first.
        auto oldest = std::find_if(voices.begin(), voices.end(),
                                   [channel](const Voice& v) { return v.channel == channel; });
        if (oldest != voices.end()) voices.erase(oldest);
    }
    voices.push_back({channel, now + clip->LengthSeconds()});
    plays.push_back({now, channel, clip->Name(), ChannelLevels::ClampScale(volumeScale), levels.Volume(channel),
                     levels.Mute(channel), false, false});
}

int NullAudioDevice::ActiveVoiceCount(AudioChannel channel) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [this, channel](const Voice& v) {
        return v.channel == channel && v.endTime > now;
    }));
}

void NullAudioDevice::PlayMusic(const AudioClipPtr& clip, bool loop) {
    musicClip = clip;
    musicLoop = loop;
    musicRunning = clip && !clip->Empty();
    if (!musicRunning) return;
    musicEnd = now + clip->LengthSeconds();
    plays.push_back({now, AudioChannel::Music, clip->Name(), 1.0f, levels.Volume(AudioChannel::Music),
                     levels.Mute(AudioChannel::Music), true, loop});
}

void NullAudioDevice::StopMusic() { musicRunning = false; }

bool NullAudioDevice::IsMusicPlaying() const { return musicRunning && (musicLoop || now < musicEnd); }

void NullAudioDevice::AdvanceTime(double seconds) {
    // The negated test also turns away NaN, which would otherwise stick in the clock.
    if (paused || !(seconds > 0.0)) return;
    now += seconds;
    if (musicRunning && !musicLoop && now >= musicEnd) musicRunning = false;
    DropFinishedVoices();
}

void NullAudioDevice::DropFinishedVoices() {
    // A voice ending exactly now is finished, matching the strict comparison in ActiveVoiceCount.
    std::erase_if(voices, [this](const Voice& v) { return v.endTime <= now; });
}

}  // namespace engine
