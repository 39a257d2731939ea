#pragma once
// A level's ease and patch, measured on the bare course over the fixed grid of drags.
#include <vector>

#include "engine/core/math.h"
#include "tools/drag_grid.h"

namespace course {

struct ShotWorld;

struct Ease {
    int wins = 0;    // drags of the grid that hole the first ball
    int usable = 0;  // drags of the grid (those outside the cancel zones)
    WinMask mask;
    Patch patch;
    double flightSeconds = 0;  // game time flown to measure it
    int flights = 0;
};

/// Flies every usable drag of the grid on `world`'s level.
Ease MeasureEase(ShotWorld& world);

/// The release points within ±half pixels of `centre` (a drag in world units), `step` apart.
std::vector<engine::Vec2> DragsAround(engine::Vec2 centre, float half, float step);

/// Whether every drag within ±half pixels of `centre` is on screen and wins; flies them all.
bool SquareWins(ShotWorld& world, engine::Vec2 centre, float half, float step, Ease* tally = nullptr);

}  // namespace course
