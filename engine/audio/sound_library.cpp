#include "engine/audio/sound_library.h"

#include <spdlog/spdlog.h>

#include "engine/audio/sound_recipes.h"

namespace engine {

namespace {

using Recipe = AudioClip (*)();

struct Entry {
    std::string_view name;
    Recipe make;
    // The shape the recipe gives, so a silent library needs no synthesis (a test keeps
    // these in step with the recipes).
    size_t frames;
    int channels;
};

using sound_recipes::SwingStrength;

const Entry EFFECTS[] = {
    {SoundLibrary::SWING_WEAK, [] { return sound_recipes::Swing(SwingStrength::Weak); }, 9702, 1},
    {SoundLibrary::SWING_MEDIUM, [] { return sound_recipes::Swing(SwingStrength::Medium); }, 13230, 1},
    {SoundLibrary::SWING_STRONG, [] { return sound_recipes::Swing(SwingStrength::Strong); }, 17640, 1},
    {SoundLibrary::BALL_BOUNCE, sound_recipes::BallBounce, 5292, 1},
    {SoundLibrary::WATER_DROP, sound_recipes::WaterDrop, 12789, 1},
    {SoundLibrary::BALL_HOLE, sound_recipes::BallHole, 26460, 1},
    {SoundLibrary::WIN, sound_recipes::Win, 96579, 1},
    {SoundLibrary::LOSE, sound_recipes::Lose, 111353, 1},
    {SoundLibrary::FIREWORKS_1, sound_recipes::Fireworks1, 69934, 1},
    {SoundLibrary::FIREWORKS_2, sound_recipes::Fireworks2, 71038, 1},
    {SoundLibrary::START_GAME, sound_recipes::StartGame, 73867, 1},
    {SoundLibrary::UNLOCK_SUCCESS, sound_recipes::UnlockSuccess, 64092, 1},
    {SoundLibrary::CASH_COIN, sound_recipes::CashCoin, 24255, 1},
    {SoundLibrary::BUTTON_CLICK, sound_recipes::ButtonClick, 1985, 1},
};

const Entry MUSIC[] = {
    {SoundLibrary::MUSIC_1, sound_recipes::Music1, 1058400, 2},
    {SoundLibrary::MUSIC_2, sound_recipes::Music2, 1209600, 2},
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

AudioClipPtr Make(const Entry& e, SoundLibrary::Clips mode) {
    if (mode == SoundLibrary::Clips::Silent)
        return std::make_shared<const AudioClip>(std::string(e.name), e.channels,
                                                 std::vector<int16_t>(e.frames * static_cast<size_t>(e.channels), 0));
    return std::make_shared<const AudioClip>(e.make());
}

}  // namespace

SoundLibrary::SoundLibrary(Clips mode_) : mode(mode_) {
    for (const Entry& e : EFFECTS) clips.emplace(std::string(e.name), Make(e, mode));
}

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    if (const Entry* music = FindMusic(name)) {
        AudioClipPtr clip = Make(*music, mode);
        clips.emplace(std::string(name), clip);
        return clip;
    }
    spdlog::warn("audio: no clip named '{}'", std::string(name));
    return nullptr;
}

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
