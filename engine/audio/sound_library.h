#pragma once
// Every clip the game plays, made by the synthesiser. The library hands out every clip at
// once, with its name and length, and makes its samples only when they are first needed
// (the first play) or, for the effects, a slice at a time through MakeSome between frames:
// start-up pays only for the track it plays, and a track is made when it is played.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class SoundLibrary {
public:
    static constexpr std::string_view SWING_WEAK = "swing_weak";
    static constexpr std::string_view SWING_MEDIUM = "swing_medium";
    static constexpr std::string_view SWING_STRONG = "swing_strong";
    static constexpr std::string_view BALL_BOUNCE = "ball_bounce";
    static constexpr std::string_view WATER_DROP = "water_drop";
    static constexpr std::string_view BALL_HOLE = "ball_hole";
    static constexpr std::string_view WIN = "win";
    static constexpr std::string_view LOSE = "lose";
    static constexpr std::string_view FIREWORKS_1 = "fireworks_1";
    static constexpr std::string_view FIREWORKS_2 = "fireworks_2";
    static constexpr std::string_view START_GAME = "start_game";
    static constexpr std::string_view UNLOCK_SUCCESS = "unlock_success";
    static constexpr std::string_view CASH_COIN = "cash_coin";
    static constexpr std::string_view BUTTON_CLICK = "button_click";
    static constexpr std::string_view MUSIC_1 = "music_1";
    static constexpr std::string_view MUSIC_2 = "music_2";

    enum class Clips {
        Synthesised,
        /// Silence of each clip's own length and channels, made with no synthesis: for runs
        /// that play through a silent device and only need to know what plays and for how long.
        Silent,
    };

    /// Every clip, none made yet.
    explicit SoundLibrary(Clips mode = Clips::Synthesised);

    /// The clip called `name` (made or not); null with one log line when there is no such clip.
    AudioClipPtr Get(std::string_view name);
    /// Makes effects not made yet, one recipe slice (a few milliseconds) after another, while
    /// `seconds` last; at least one slice when any is left. True while some effect is still
    /// not made. A silent library has nothing to make.
    bool MakeSome(double seconds);
    /// Whether `name` is one of this library's clips (made yet or not).
    static bool Has(std::string_view name);

    /// Names of the effects and jingles, in a fixed order.
    static const std::vector<std::string_view>& EffectNames();
    /// Names of the music tracks, main track first.
    static const std::vector<std::string_view>& MusicNames();

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::vector<AudioClipPtr> unmade;  // in the order MakeSome makes them
};

}  // namespace engine
