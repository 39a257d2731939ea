#include "game/ball/ball_rules.h"

#include <cmath>

#include "game/core/game_constants.h"

namespace game {

engine::Vec2 WaterBrake(engine::Vec2 v) {
    // A ball falling straight down has vx = 0: the ratio is infinite and the vertical speed
    // goes to 0; a ball at rest has 0 / 0 and keeps resting. Neither may make a NaN.
    const float r = v.x != 0 ? std::fabs(v.y / v.x) : (v.y != 0 ? INFINITY : 0.0f);
    const float d = r > 1 ? r * 0.5f * 1.1f : 1.1f;
    engine::Vec2 out{v.x / 1.1f, std::isinf(d) ? 0.0f : v.y / d};
    if (!engine::IsFinite(out)) return {};
    return out;
}

engine::Vec2 WindPush(E::WindDirectionType direction, E::WindPower power, float dt) {
    if (!HasWind(direction, power)) return {};
    float sign = 0;
    if (direction == E::WindDirectionType::Right) sign = 1;
    else if (direction == E::WindDirectionType::Left) sign = -1;
    return {sign * WindForce(power) * dt, 0};
}

}  // namespace game
