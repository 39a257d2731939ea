#pragma once
// Plays one shot of a level in the real play scene, headless: the level opens as it does
// for a player, and once play is open the ball is launched the way the aiming launch does
// it (flying, physics on, fail check, impulse, trail), then the game runs until the shot
// has ended and the turn flow has reacted. Used by the course tool and the tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

struct ShotReplay {
    bool started = false;       // the level opened and play began
    E::BallState outcome = E::BallState::Flying;  // Win or Dead once the shot has ended
    int flightFrames = 0;       // from the launch to the outcome's frame
    float flightSeconds = 0;
    std::vector<std::string> trace;  // the run's trace lines
    std::string error;
};

class Ball;

/// `dataDir` is an empty folder for the run's saved progress. `eachFrame` sees the ball
/// after every frame of the flight.
ShotReplay ReplayShot(const std::string& assetsDir, const std::string& dataDir, int chapter, int level,
                      engine::Vec2 impulse, float maxFlightSeconds = 20.0f, float afterSeconds = 1.0f,
                      const std::function<void(int frame, const Ball& ball)>& eachFrame = {});

}  // namespace game
