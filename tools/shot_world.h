#pragma once
// One level built on its own with the ball, as the play scene builds it but without the
// rest of the scene: shots are played here to see where they end.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {
class Ball;
class LevelTileLoader;
}  // namespace game

namespace course {

/// The longest flight a shot is followed for, in seconds.
constexpr float MAX_FLIGHT = 14.0f;

/// Only one at a time per process: the scene's class-wide instances are the process's.
struct ShotWorld {
    engine::Engine engine;
    game::LevelTileLoader* loader = nullptr;
    game::Ball* ball = nullptr;
    bool ok = false;

    ShotWorld(const std::string& assets, int level);
    /// Plays one launch impulse from the tee; `print` writes the flight every tenth of a second.
    game::E::BallState Shoot(engine::Vec2 impulse, float* seconds = nullptr, bool print = false);
};

}  // namespace course
