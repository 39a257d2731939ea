#pragma once
// A level's bare course as the course tool flies it: the game's bare course (the loader and
// the ball, with the same flight code as play), with the tool's flight limit. One world at a
// time: the scene's class-wide instances are the process's.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "game/ball/shot_flight.h"
#include "game/core/e.h"
#include "game/scenes/bare_course.h"

namespace game {
class LevelTileLoader;
}  // namespace game

namespace course {

struct ShotWorld {
    /// Game time per frame, as in play.
    static constexpr float FRAME = game::SHOT_FRAME;
    /// A flight still going after this long is left unfinished (`Flying`).
    static constexpr float MAX_FLIGHT = 14.0f;

    ShotWorld(const std::string& assets, int level);

    /// Flies one launch from the tee; `eachFrame` sees the ball's position after every frame
    /// of the flight. Returns `Win`, `Dead`, or `Flying` for a flight cut off at MAX_FLIGHT.
    game::E::BallState Shoot(engine::Vec2 impulse, float* seconds = nullptr,
                             const std::function<void(engine::Vec3)>& eachFrame = {});

    game::BareCourse course;
    game::LevelTileLoader* loader = nullptr;
    bool ok = false;  // the level was built
};

}  // namespace course
