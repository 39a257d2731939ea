#pragma once
// The sound output the game talks to: four logical channels, each with a volume and a mute,
// each playing any number of overlapping one-shots; the music channel also carries one
// track. A muted channel keeps playing silently (a track goes on running, so unmuting
// resumes it where it is). Changing a channel's volume or mute affects what is already
// sounding on it.
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class AudioChannel : int { Music = 0, Sfx = 1, Ui = 2, Extra = 3 };
constexpr int AUDIO_CHANNEL_COUNT = 4;

/// "Music", "Sfx", "Ui" or "Extra": the names traces and logs use.
std::string_view AudioChannelName(AudioChannel channel);

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    /// Plays `clip` once on `channel` over whatever it already plays, heard at the channel's
    /// volume × `volumeScale` (0..1). A null or empty clip plays nothing.
    virtual void PlayOneShot(AudioChannel channel, const AudioClipPtr& clip, float volumeScale = 1.0f) = 0;
    /// Number of one-shots still sounding on `channel` (muted ones included).
    virtual int ActiveVoiceCount(AudioChannel channel) const = 0;

    /// Starts `clip` as the music channel's track from its beginning, replacing any track.
    /// With `loop` it repeats without a gap until stopped or replaced.
    virtual void PlayMusic(const AudioClipPtr& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    /// True from PlayMusic until the track ends (never, when looping) or is stopped.
    virtual bool IsMusicPlaying() const = 0;
    /// The track last given to PlayMusic, kept after it ends so the caller can tell which
    /// one finished; null before any.
    virtual AudioClipPtr MusicClip() const = 0;

    /// Volume 0..1 (values outside are clamped, non-finite ones ignored); starts at 1.
    virtual void SetChannelVolume(AudioChannel channel, float volume) = 0;
    virtual float ChannelVolume(AudioChannel channel) const = 0;
    /// Silences the channel without stopping anything on it; starts unmuted.
    virtual void SetChannelMute(AudioChannel channel, bool mute) = 0;
    virtual bool ChannelMute(AudioChannel channel) const = 0;

    /// Holds all output while the application is in the background; resumes where it was.
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;

    /// Moves a device that has no clock of its own on by `seconds` of game time, once a
    /// frame, so its sounds and track end on time; a real device keeps time by itself.
    virtual void AdvanceTime(double seconds) {}

    /// Work that waits for the time between frames, up to about `seconds` (at least one slice
    /// when any is left): a track asked for before its samples existed is made here and
    /// starts once it is. True while some is left.
    virtual bool PrepareBetweenFrames(double seconds) { return false; }
};

}  // namespace engine
