#pragma once
// A level's course with the ball and nothing else of the play scene: the same ball, physics
// and rules as play, so that many launches can be flown quickly. One world at a time: the
// scene's class-wide instances are the process's.
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {
class Ball;
class LevelTileLoader;
}  // namespace game

namespace course {

struct ShotWorld {
    /// Game time per frame, as in play.
    static constexpr float FRAME = 1.0f / 60.0f;
    /// A flight still going after this long is left unfinished (`Flying`).
    static constexpr float MAX_FLIGHT = 14.0f;

    ShotWorld(const std::string& assets, int level);
    ShotWorld(const ShotWorld&) = delete;
    ShotWorld& operator=(const ShotWorld&) = delete;

    /// Flies one launch from the tee; `eachFrame` sees the ball's position after every frame
    /// of the flight. Returns `Win`, `Dead`, or `Flying` for a flight cut off at MAX_FLIGHT.
    game::E::BallState Shoot(engine::Vec2 impulse, float* seconds = nullptr,
                             const std::function<void(engine::Vec3)>& eachFrame = {});

    engine::Engine engine;
    game::LevelTileLoader* loader = nullptr;
    game::Ball* ball = nullptr;
    bool ok = false;  // the level was built
};

}  // namespace course
