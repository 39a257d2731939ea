#include "engine/audio/sound_library.h"

#include <chrono>
#include <functional>

#include <spdlog/spdlog.h>

#include "engine/audio/clip_job.h"
#include "engine/audio/sound_recipes.h"

namespace engine {

namespace {

using Recipe = ClipJob (*)();

struct Entry {
    std::string_view name;
    Recipe make;
    // The shape the recipe gives, so a silent library needs no synthesis (a test keeps
    // these in step with the recipes).
    size_t frames;
    int channels;
};

using sound_recipes::SwingStrength;

// An effect is made in one slice: the longest takes a few milliseconds.
template <AudioClip (*Make)()>
ClipJob Whole() {
    co_return Make();
}

template <SwingStrength S>
AudioClip SwingOf() {
    return sound_recipes::Swing(S);
}

// The order matters: MakeSome works through the entries from the top and EffectNames returns them
// in this order. A frame count is the clip's length times 44100, so 9702 is 0.22 s.
const Entry EFFECTS[] = {
    {SoundLibrary::SWING_WEAK, Whole<SwingOf<SwingStrength::Weak>>, 9702, 1},
    {SoundLibrary::SWING_MEDIUM, Whole<SwingOf<SwingStrength::Medium>>, 13230, 1},
    {SoundLibrary::SWING_STRONG, Whole<SwingOf<SwingStrength::Strong>>, 17640, 1},
    {SoundLibrary::BALL_BOUNCE, Whole<sound_recipes::BallBounce>, 5292, 1},
    {SoundLibrary::WATER_DROP, Whole<sound_recipes::WaterDrop>, 12789, 1},
    {SoundLibrary::BALL_HOLE, Whole<sound_recipes::BallHole>, 26460, 1},
    {SoundLibrary::WIN, Whole<sound_recipes::Win>, 96579, 1},
    {SoundLibrary::LOSE, Whole<sound_recipes::Lose>, 111353, 1},
    {SoundLibrary::FIREWORKS_1, Whole<sound_recipes::Fireworks1>, 69934, 1},
    {SoundLibrary::FIREWORKS_2, Whole<sound_recipes::Fireworks2>, 71038, 1},
    {SoundLibrary::START_GAME, Whole<sound_recipes::StartGame>, 73867, 1},
    {SoundLibrary::UNLOCK_SUCCESS, Whole<sound_recipes::UnlockSuccess>, 64092, 1},
    {SoundLibrary::CASH_COIN, Whole<sound_recipes::CashCoin>, 24255, 1},
    {SoundLibrary::BUTTON_CLICK, Whole<sound_recipes::ButtonClick>, 1985, 1},
};

const Entry MUSIC[] = {
    {SoundLibrary::MUSIC_1, sound_recipes::Music1Job, 1058400, 2},
    {SoundLibrary::MUSIC_2, sound_recipes::Music2Job, 1209600, 2},
};

const Entry* FindMusic(std::string_view name) {
    for (const Entry& e : MUSIC)
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<std::string_view> NamesOf(const auto& entries) {
    std::vector<std::string_view> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
}

// Takes the name by value so that the coroutine owns its copy; the caller's string may be gone
// when the job runs. Frames are counted per channel: music_1 needs 1058400 x 2 = 2116800 zeros.
ClipJob Silence(std::string name, int channels, size_t frames) {
    co_return AudioClip(std::move(name), channels, std::vector<int16_t>(frames * static_cast<size_t>(channels), 0));
}

AudioClipPtr Unmade(const Entry& e, SoundLibrary::Clips mode) {
    std::string name(e.name);
    std::function<ClipJob()> recipe = e.make;
    if (mode == SoundLibrary::Clips::Silent) recipe = [name, channels = e.channels, frames = e.frames] { return Silence(name, channels, frames); };
    return std::make_shared<const AudioClip>(std::move(name), e.channels, e.frames, std::move(recipe));
}

}  // namespace

SoundLibrary::SoundLibrary(Clips mode) {
    // Effects are made between frames, ready before they are heard; a music track only once
    // it is asked to play (the device makes it between frames meanwhile), so only the one
    // playing holds its samples. Silence is made only if someone reads it.
    for (const Entry& e : EFFECTS) {
        AudioClipPtr clip = Unmade(e, mode);
        clips.emplace(std::string(e.name), clip);
        if (mode == Clips::Synthesised) unmade.push_back(std::move(clip));
    }
    for (const Entry& e : MUSIC) clips.emplace(std::string(e.name), Unmade(e, mode));
}

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    spdlog::warn("audio: no clip named '{}'", std::string(name));
    return nullptr;
}

bool SoundLibrary::MakeSome(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    size_t next = 0;
    // Runs a slice before looking at the clock, so even a budget of 0 makes progress. A slice is
    // not cut short, so a call can overrun by up to one slice.
    do {
        while (next < unmade.size() && unmade[next]->Made()) ++next;  // some were made by a first play
        if (next == unmade.size()) break;
        unmade[next]->MakeSome();
    } while (Clock::now() < end);
    while (next < unmade.size() && unmade[next]->Made()) ++next;
    // The scan above has stopped at a clip that is still unmade, or at the end, so the list stays
    // non-empty exactly when work is left.
    unmade.erase(unmade.begin(), unmade.begin() + static_cast<std::ptrdiff_t>(next));
    return !unmade.empty();
}

// Searches the static tables, not the map, so it needs no library object.
bool SoundLibrary::Has(std::string_view name) {
    if (FindMusic(name)) return true;
    for (const Entry& e : EFFECTS)
        if (e.name == name) return true;
    return false;
}

const std::vector<std::string_view>& SoundLibrary::EffectNames() {
    static const std::vector<std::string_view> names = NamesOf(EFFECTS);
    return names;
}

const std::vector<std::string_view>& SoundLibrary::MusicNames() {
    static const std::vector<std::string_view> names = NamesOf(MUSIC);
    return names;
}

}  // namespace engine
