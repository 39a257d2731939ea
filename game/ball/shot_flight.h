#pragma once
// One shot from launch to outcome, the same way wherever it is played (the play scene, a
// bare course, a test): the ball is launched at the start of a fixed-step cycle, so the
// frames and the physics steps interleave alike and the same impulse flies the same path,
// and the frames run until the ball is no longer in flight.
#include <functional>

#include "engine/core/math.h"
#include "game/core/e.h"

namespace engine {
class Engine;
}

namespace game {

class Ball;

/// Frame length of the headless runs.
inline constexpr float SHOT_FRAME = 1.0f / 60.0f;

/// Slower than this (units per second, measured by the ball's travel over a frame) the ball
/// no longer moves to a player's eye.
inline constexpr float MOVING_SPEED = 0.05f;

struct ShotFlight {
    E::BallState outcome = E::BallState::Flying;  // Flying when the time ran out
    int frames = 0;                                // from the launch to the outcome's frame
    int lastMovingFrame = 0;                       // the last frame the ball moved faster than MOVING_SPEED
    float Seconds() const { return static_cast<float>(frames) * SHOT_FRAME; }
    /// From the ball's last movement to the outcome: how long a player watched it stand.
    float StillSeconds() const { return static_cast<float>(frames - lastMovingFrame) * SHOT_FRAME; }
};

/// Launches `ball` (flying, then LaunchBall) and runs frames of SHOT_FRAME until it has
/// left flight or `maxSeconds` have passed. `eachFrame` sees the ball after every frame of the
/// flight.
ShotFlight FlyShot(engine::Engine& engine, Ball& ball, engine::Vec2 impulse, float maxSeconds,
                   const std::function<void(int frame, const Ball& ball)>& eachFrame = {});

}  // namespace game
