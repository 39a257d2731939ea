#pragma once
// The ball object as the object pool's "Ball" item makes it: body, collider, the ball and
// its fail check and contact watcher, and the trail below it, with the ball's authored
// values. The aiming controller is added by the scene that owns aiming.
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class Ball;

/// The ball's authored values: a light, firm ball that carries, bounces a little and rolls
/// out on grass.
struct BallAuthoring {
    static constexpr float RADIUS = 0.2f;
    static constexpr float MASS = 0.2f;
    static constexpr float BOUNCINESS = 0.35f;
    static constexpr float FRICTION = 0.6f;
    static constexpr float DRAG = 0.05f;
    static constexpr float GRAVITY_SCALE = 1.0f;
    // No spin damping: it would brake a rolling ball in proportion to its speed, so it crept
    // on down gentle slopes and took ever longer to stop.
    static constexpr float ANGULAR_DRAG = 0.0f;
    // Grass brakes a rolling ball to a stop (by 1.3 units/s² on the flat, in about 3 s from
    // a lively roll); it rests on slopes up to about 11 degrees (tangent 0.2) and rolls down
    // steeper ones.
    static constexpr float ROLLING_RESISTANCE = 0.2f;
    // Trail particles per unit of distance flown.
    static constexpr float TRAIL_RATE = 5.0f;
};

/// Fills `ball` with the ball's parts and returns its Ball.
Ball* BuildBall(engine::GameObject& ball);

/// What the launch does once the swing has played: the body goes dynamic, the fail check
/// starts, the impulse is applied, the trail starts, and the shot's effect counters reset.
void LaunchBall(Ball& ball, engine::Vec2 impulse);

}  // namespace game
