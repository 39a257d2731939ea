#pragma once
// Drags as a player makes them, played on the bare course of each level: how long each
// shot keeps the player waiting, from the launch to its result and from the ball's last
// movement to its loss.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/ball/shot_flight.h"

namespace game {

struct SweptShot {
    int level = 0;
    engine::Vec2 drag;     // pointer offset from the press, world units
    engine::Vec2 impulse;  // the shot force it makes
    ShotFlight flight;
};

/// Drags within reach on a phone screen, from a dribble or a shot backwards to one far too
/// strong, from a seeded generator: the same seed gives the same drags.
std::vector<engine::Vec2> SweepDrags(int count, uint64_t seed);

/// Plays `drags` on each level (each drag on every level). `error` names a level that
/// could not be built; the shots of the others are kept.
std::vector<SweptShot> SweepLevels(const std::string& assetsDir, const std::vector<int>& levels,
                                   const std::vector<engine::Vec2>& drags, float maxFlightSeconds, std::string* error = nullptr);

}  // namespace game
