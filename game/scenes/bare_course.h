#pragma once
// A level's course with nothing of the play scene but the loader and the ball (the same
// ball item and flight as in play): fast enough to try thousands of launches. One at a
// time: the loader and the ball's helpers are the process's class-wide instances.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "game/ball/shot_flight.h"

namespace engine {
class Engine;
}

namespace game {

class Ball;
class LevelTileLoader;

class BareCourse {
public:
    BareCourse(const std::string& assetsDir, int level);
    ~BareCourse();
    BareCourse(const BareCourse&) = delete;
    BareCourse& operator=(const BareCourse&) = delete;

    /// False when the level could not be built (Error() says why).
    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }

    /// The ball back on the tee, then one shot.
    ShotFlight Shoot(engine::Vec2 impulse, float maxSeconds,
                     const std::function<void(int frame, const Ball& ball)>& eachFrame = {});

private:
    std::unique_ptr<engine::Engine> engine;
    LevelTileLoader* loader = nullptr;
    Ball* ball = nullptr;
    bool ok = false;
    std::string error;
};

}  // namespace game
