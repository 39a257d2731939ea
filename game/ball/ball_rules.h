#pragma once
// The ball's rules with numbers, as pure functions: water braking, wind push, the fast
// terrain hit, and leaving the play area.
#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

/// Above this height a flying ball is lost wherever it is horizontally.
constexpr float MAX_BALL_HEIGHT = 30.0f;
/// A terrain hit faster than this (on x or on y, signed) makes a bounce effect.
constexpr float SPLATTER_SPEED = 3.0f;
/// Bounce and water effects per shot.
constexpr int MAX_SPLATTERS = 3;
/// A ball this slow (squared speed) is stopped dead.
constexpr float REST_SQR_SPEED = 0.0085f;

/// One physics step of braking in water: the horizontal speed / 1.1, the vertical speed /
/// d with d = |vy / vx| × 0.55 when that ratio exceeds 1, else 1.1.
engine::Vec2 WaterBrake(engine::Vec2 velocity);

/// The force a wind zone adds in one physics step of `dt` seconds: direction × power × dt,
/// and nothing when the level has no wind (direction or power None).
engine::Vec2 WindPush(E::WindDirectionType direction, E::WindPower power, float dt);

/// Whether a terrain hit at `velocity` makes a bounce effect.
constexpr bool IsFastTerrainHit(engine::Vec2 velocity) {
    return velocity.x > SPLATTER_SPEED || velocity.y > SPLATTER_SPEED;
}

constexpr bool IsSlowEnoughToStop(engine::Vec2 velocity) {
    return velocity.x * velocity.x + velocity.y * velocity.y <= REST_SQR_SPEED;
}

/// Whether a flying ball at `position` has left the play area.
constexpr bool IsOutOfPlayArea(engine::Vec3 position, float leftCameraBound, float rightCameraBound,
                               float bottomCameraBound) {
    return position.x > rightCameraBound || position.x < leftCameraBound || position.y < bottomCameraBound ||
           position.y > MAX_BALL_HEIGHT;
}

}  // namespace game
