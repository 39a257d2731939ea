#pragma once
// How hard a level is, measured on the drags a player can make: the same lattice of drags
// on every level, played on the bare course. The ease is the share of those drags that hole
// the first ball; the patch is a drag around which every release within PATCH_HALF pixels
// wins too, the kind of shot a player can repeat.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace course {

struct ShotWorld;

constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;
/// The play camera shows 20 world units of height.
constexpr float PIXELS_PER_UNIT = SCREEN_HEIGHT / 20.0f;
constexpr float GRID_STEP = 24;   // pixels between neighbouring releases
constexpr float PATCH_HALF = 12;  // pixels a repeatable release may miss by, in x and in y

/// Releases at GRID_STEP/2 + k·GRID_STEP on both axes; the press is at the screen's centre,
/// where the runner's "shot" presses.
struct DragGrid {
    static constexpr int COLS = static_cast<int>(SCREEN_WIDTH / GRID_STEP);
    static constexpr int ROWS = static_cast<int>(SCREEN_HEIGHT / GRID_STEP);
    static engine::Vec2 Release(int col, int row);
    /// False where the release falls on an aim-cancel zone (that release gives the aim up).
    static bool Playable(int col, int row);
};

/// The screen's centre, in pixels (top-left origin, y down).
engine::Vec2 PressPoint();
/// The launch impulse of a drag from the screen's centre to `release` (pixels, y down).
engine::Vec2 DragImpulse(engine::Vec2 release);
/// The same drag as the runner's "shot" offset: world units, y up.
engine::Vec2 DragOffset(engine::Vec2 release);
/// True when `release` is on the screen and not over an aim-cancel zone.
bool ReleaseAllowed(engine::Vec2 release);

struct Measurement {
    int wins = 0;
    int drags = 0;
    std::vector<bool> won;  // by row * COLS + col; false where not playable
    int largestSet = 0;     // cells of the largest connected set of winning drags
    /// A release whose whole ±PATCH_HALF square wins (and stays on the screen); none when the
    /// level only wins on a knife's edge.
    std::optional<engine::Vec2> patch;
    double Ease() const { return drags ? static_cast<double>(wins) / drags : 0.0; }
};

Measurement MeasureLevel(ShotWorld& world);
/// Builds the level from `assets` first; `ok` false when it cannot be built.
Measurement MeasureLevel(const std::string& assets, int level, bool* ok = nullptr);

}  // namespace course
