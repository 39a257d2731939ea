#pragma once
// A named block of 16-bit PCM at the engine's one sample rate. Clips are immutable once made
// and shared: devices keep a clip alive while they hold a converted copy of it. A clip may
// also be handed out before its samples exist: its name, channels and length are known, and
// its recipe runs when the samples are first read (or a slice at a time through MakeSome).
// Clips belong to the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClipJob;

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// `samples` are interleaved when `channels` is 2; channels other than 1 or 2 become 1.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);
    /// A clip of `frames` frames that `job` makes when it is first needed. Should the recipe
    /// give another length, the made samples count (with one log line).
    AudioClip(std::string name, int channels, size_t frames, ClipJob job);
    /// The same with a recipe that can run again: such a clip can give back its samples
    /// (Forget) and make them anew when they are next read.
    AudioClip(std::string name, int channels, size_t frames, std::function<ClipJob()> recipe);
    AudioClip(AudioClip&&) noexcept;
    AudioClip& operator=(AudioClip&&) noexcept;
    ~AudioClip();

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    /// Interleaved samples, FrameCount() × Channels() of them; runs the recipe if need be.
    const std::vector<int16_t>& Samples() const;
    size_t FrameCount() const { return job ? frames : samples.size() / static_cast<size_t>(channels); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / SAMPLE_RATE; }
    bool Empty() const { return FrameCount() == 0; }
    /// Whether the samples exist yet.
    bool Made() const { return !job; }
    /// Runs the recipe of a clip not made yet on to its next pause; true once it is made.
    bool MakeSome() const;
    /// Gives back the samples of a made clip whose recipe can run again (a music track nobody
    /// plays); false for any other. Whoever read the samples must have let go of them.
    bool Forget() const;

    /// Largest absolute sample, 0..1 of full scale.
    float PeakLevel() const;
    /// Root mean square over every sample, 0..1 of full scale.
    float RmsLevel() const;

private:
    void TakeMade() const;

    std::string name;
    int channels;
    // Made on first use: the clip reads the same whenever it is looked at.
    mutable std::vector<int16_t> samples;
    mutable size_t frames = 0;
    mutable std::unique_ptr<ClipJob> job;
    std::function<ClipJob()> recipe;  // for making the samples again after Forget
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A RIFF/WAVE image of the clip (16-bit PCM), for loaders that take files from memory.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
