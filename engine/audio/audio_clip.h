#pragma once
// A named block of 16-bit PCM at the engine's one sample rate. Clips are immutable once made
// and shared: devices keep a clip alive while they hold a converted copy of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// `samples` are interleaved when `channels` is 2; channels other than 1 or 2 become 1.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    /// Interleaved samples, FrameCount() × Channels() of them.
    const std::vector<int16_t>& Samples() const { return samples; }
    size_t FrameCount() const { return samples.size() / static_cast<size_t>(channels); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / SAMPLE_RATE; }
    bool Empty() const { return samples.empty(); }

    /// Largest absolute sample, 0..1 of full scale.
    float PeakLevel() const;
    /// Root mean square over every sample, 0..1 of full scale.
    float RmsLevel() const;

private:
    std::string name;
    int channels;
    std::vector<int16_t> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A RIFF/WAVE image of the clip (16-bit PCM), for loaders that take files from memory.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
