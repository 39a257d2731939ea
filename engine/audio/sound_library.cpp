#include "engine/audio/sound_library.h"

#include <spdlog/spdlog.h>

#include "engine/audio/sound_recipes.h"

namespace engine {

namespace {

using Recipe = AudioClip (*)();

struct Entry {
    std::string_view name;
    Recipe make;
};

using sound_recipes::SwingStrength;

const Entry EFFECTS[] = {
    {SoundLibrary::SWING_WEAK, [] { return sound_recipes::Swing(SwingStrength::Weak); }},
    {SoundLibrary::SWING_MEDIUM, [] { return sound_recipes::Swing(SwingStrength::Medium); }},
    {SoundLibrary::SWING_STRONG, [] { return sound_recipes::Swing(SwingStrength::Strong); }},
    {SoundLibrary::BALL_BOUNCE, sound_recipes::BallBounce},
    {SoundLibrary::WATER_DROP, sound_recipes::WaterDrop},
    {SoundLibrary::BALL_HOLE, sound_recipes::BallHole},
    {SoundLibrary::WIN, sound_recipes::Win},
    {SoundLibrary::LOSE, sound_recipes::Lose},
    {SoundLibrary::FIREWORKS_1, sound_recipes::Fireworks1},
    {SoundLibrary::FIREWORKS_2, sound_recipes::Fireworks2},
    {SoundLibrary::START_GAME, sound_recipes::StartGame},
    {SoundLibrary::UNLOCK_SUCCESS, sound_recipes::UnlockSuccess},
    {SoundLibrary::CASH_COIN, sound_recipes::CashCoin},
    {SoundLibrary::BUTTON_CLICK, sound_recipes::ButtonClick},
};

const Entry MUSIC[] = {
    {SoundLibrary::MUSIC_1, sound_recipes::Music1},
    {SoundLibrary::MUSIC_2, sound_recipes::Music2},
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

}  // namespace

SoundLibrary::SoundLibrary() {
    for (const Entry& e : EFFECTS) clips.emplace(std::string(e.name), std::make_shared<const AudioClip>(e.make()));
}

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    if (const Entry* music = FindMusic(name)) {
        auto clip = std::make_shared<const AudioClip>(music->make());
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
