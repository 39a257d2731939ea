#pragma once
// Rules, layer names, scene names, storage keys and analytics event names, plus the few
// rules written directly on them (level numbers, wind).
#include <cstdint>
#include <string_view>

#include "game/core/e.h"

namespace game {

struct GameConstants {
    // Physics layers.
    static constexpr std::string_view TERRAIN_LAYER = "Terrain";
    static constexpr std::string_view HOLE_LAYER = "Hole";
    static constexpr std::string_view WATER_LAYER = "Water";
    static constexpr std::string_view WIND_LAYER = "Wind";

    // Rules.
    static constexpr int32_t BALL_COUNT = 3;
    static constexpr int32_t COINS_PER_SHOOT = 10;
    static constexpr int32_t COINS_PER_PERFECT_SHOOT = 30;
    static constexpr int32_t LEVEL_PER_CHAPTER = 10;
    static constexpr int32_t MAX_CHAPTER_COUNT = 16;
    static constexpr int32_t CHARACTER_COIN_PRICE = 500;
    static constexpr int32_t COINS_PER_VIDEO = 50;
    static constexpr int32_t REWARDED_VIDEO_PERIOD = 30;  // seconds between two rewarded videos
    static constexpr float WIND_FORCE_WEAK = 5.0f;
    static constexpr float WIND_FORCE_MEDIUM = 7.5f;
    static constexpr float WIND_FORCE_STRONG = 10.0f;

    // Scenes.
    static constexpr std::string_view SCENE_LEVEL_SELECT = "LevelSelect";
    static constexpr std::string_view SCENE_MAIN_GAME = "MainGame";

    // Storage keys; the two prefixes take the numbers of one level or one character.
    static constexpr std::string_view DATA_SELECTED_CHAPTER = "selected_chapter";
    static constexpr std::string_view DATA_SELECTED_LEVEL = "selected_level";
    static constexpr std::string_view DATA_MAX_LEVEL_UNLOCKED = "max_level_unlocked";
    static constexpr std::string_view DATA_SELECTED_CHARACTER = "selected_character";
    static constexpr std::string_view DATA_LEVEL_STARS = "level_stars_";
    static constexpr std::string_view DATA_COINS_COLLECTED = "coins_collected";
    static constexpr std::string_view DATA_CHARACTER_UNLOCKED = "character_";
    static constexpr std::string_view DATA_FIRST_TIME_PLAY = "first_time_play";
    static constexpr std::string_view DATA_FIRST_TIME_PLAY_WIND = "first_time_play_wind";
    static constexpr std::string_view DATA_MUSIC_ONOFF = "music_onoff";
    static constexpr std::string_view DATA_SFX_ONOFF = "sfx_onoff";

    // Analytics event names.
    static constexpr std::string_view FB_EVENT_VIEW_VIDEO = "FB_View_Video";
    static constexpr std::string_view FB_EVENT_PURCHASE_CHAR_CLICK = "FB_Purchase_Character_Click";
    static constexpr std::string_view FB_EVENT_PURCHASE_CHAR_SUCCESS = "FB_Purchase_Character_Success";
    static constexpr std::string_view FB_EVENT_LEVEL_PASS = "FB_Level_Pass";
    static constexpr std::string_view FB_EVENT_LEVEL_FAIL = "FB_Level_Fail";
};

/// Chapter × 10 + level, both from 0. Wide, because the records come from files and the
/// command line and may hold any int.
constexpr int64_t GlobalLevelNumber(int32_t chapterID, int32_t levelID) {
    return int64_t{chapterID} * GameConstants::LEVEL_PER_CHAPTER + levelID;
}

/// The number the player sees ("#1" is chapter 0, level 0) and analytics receives.
constexpr int64_t ShownLevelNumber(int32_t chapterID, int32_t levelID) {
    return GlobalLevelNumber(chapterID, levelID) + 1;
}

/// A level has wind only when both its direction and its power are set.
constexpr bool HasWind(E::WindDirectionType direction, E::WindPower power) {
    return direction != E::WindDirectionType::None && power != E::WindPower::None;
}

/// The push of a wind zone; 0 for no power (or a value that names none).
constexpr float WindForce(E::WindPower power) {
    switch (power) {
        case E::WindPower::Weak: return GameConstants::WIND_FORCE_WEAK;
        case E::WindPower::Medium: return GameConstants::WIND_FORCE_MEDIUM;
        case E::WindPower::Strong: return GameConstants::WIND_FORCE_STRONG;
        default: return 0.0f;
    }
}

}  // namespace game
