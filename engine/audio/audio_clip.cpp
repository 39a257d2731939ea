/*
 * Holds PCM samples that may still be pending, and writes a clip out as a WAV image. A non-null
 * job marks a clip as pending: Samples() steps it to the end in one go, MakeSome() steps it once
 * per call, and both finish through TakeMade(), which swaps the job for its samples. Forget() goes
 * the other way, dropping the samples and setting up a new job from the stored recipe. These
 * methods are const yet change mutable members without a lock, so calls must stay on one thread.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/audio/clip_job.h"

namespace engine {

AudioClip::AudioClip(std::string name_, int channels_, std::vector<int16_t> samples_)
    : name(std::move(name_)), channels(channels_ == 2 ? 2 : 1), samples(std::move(samples_)) {
    // A stereo clip always holds whole frames.
    if (channels == 2 && samples.size() % 2 != 0) samples.pop_back();
}

AudioClip::AudioClip(std::string name_, int channels_, size_t frames_, ClipJob job_)
    : name(std::move(name_)), channels(channels_ == 2 ? 2 : 1), frames(frames_),
      job(std::make_unique<ClipJob>(std::move(job_))) {}

AudioClip::AudioClip(std::string name_, int channels_, size_t frames_, std::function<ClipJob()> recipe_)
    : AudioClip(std::move(name_), channels_, frames_, recipe_()) {
    // The delegated constructor has already called the recipe for the first job, so it can be
    // moved from only now.
    recipe = std::move(recipe_);
}

AudioClip::AudioClip(AudioClip&&) noexcept = default;
AudioClip& AudioClip::operator=(AudioClip&&) noexcept = default;
AudioClip::~AudioClip() = default;

const std::vector<int16_t>& AudioClip::Samples() const {
    if (job) {
        while (!job->Step()) {
        }
        TakeMade();
    }
    return samples;
}

bool AudioClip::MakeSome() const {
    if (job && job->Step()) TakeMade();
    return !job;
}

bool AudioClip::Forget() const {
    if (job || !recipe) return false;
    // Swapping with an empty temporary frees the buffer; clear() would keep its capacity.
    std::vector<int16_t>().swap(samples);
    // The new job is not stepped here, and while it exists FrameCount() answers with the announced
    // length.
    job = std::make_unique<ClipJob>(recipe());
    return true;
}

void AudioClip::TakeMade() const {
    AudioClip made = std::move(*job).Finish();
    // From here FrameCount() is counted from the samples, no longer from the announced length.
    job.reset();
    if (made.Channels() != channels || made.FrameCount() != frames)
        spdlog::warn("audio: clip '{}' was made with {} frames of {} channels, not the {} of {} it was announced with",
                     name, made.FrameCount(), made.Channels(), frames, channels);
    if (made.Channels() == channels) {
        samples = std::move(made.samples);
    } else {
        // Keep the announced channels, so a device never sees a clip change shape.
        samples.assign(frames * static_cast<size_t>(channels), 0);
    }
}

float AudioClip::PeakLevel() const {
    int peak = 0;
    for (int16_t s : Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

float AudioClip::RmsLevel() const {
    // Reading through Samples() makes a pending clip first; the member itself would still be
    // empty.
    const std::vector<int16_t>& samples = Samples();
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (int16_t s : samples) {
        double v = s / 32767.0;
        sum += v * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first, as RIFF needs: 44100 (0xAC44) is written 44 AC 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.Channels());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. One stereo frame gives 36 + 4 = 40.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, channels);
    PutU32(out, AudioClip::SAMPLE_RATE);
    // Bytes per second: 44100 × 2 channels × 2 bytes = 176400 for stereo.
    PutU32(out, AudioClip::SAMPLE_RATE * channels * 2u);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : clip.Samples()) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
