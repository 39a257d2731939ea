#pragma once
// The drags a level's script may play: measured on the whole grid, the drags with an
// all-winning square around them, each flown again finer than the grid as a script stores it.
#include <vector>

#include "engine/core/math.h"
#include "tools/ease.h"

namespace course {

struct ShotWorld;

struct SureDrag {
    engine::Vec2 drag;    // world units, rounded as a script stores it
    int clearPixels = 0;  // the square around it that the grid shows winning
};

/// Up to `wanted` drags whose ±12 px square wins on `world` (flown at 6 px), the surest of
/// `ease`'s grid first; flights are added to `ease`'s tally.
std::vector<SureDrag> SureDrags(ShotWorld& world, Ease& ease, int wanted);

}  // namespace course
