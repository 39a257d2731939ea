#pragma once
// The drags a player can make, as one fixed grid for every level: pressed at the centre of a
// 1920x1080 screen (as the scripted `shot` does) and released on a lattice of STEP pixels
// over the whole screen, except inside the aim-cancel zones. A level's ease is the share of
// these drags that win with the first ball; its patch is the largest connected set of
// winning drags, and the patch's centre is the drag with the widest all-winning square
// around it: what a player can hit again and again.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace course {

struct DragGrid {
    static constexpr int SCREEN_W = 1920;
    static constexpr int SCREEN_H = 1080;
    static constexpr float PIXELS_PER_UNIT = SCREEN_H / 20.0f;  // orthographic size 10
    static constexpr int STEP = 12;                              // pixels between drags
    static constexpr int COLUMNS = SCREEN_W / STEP;
    static constexpr int ROWS = SCREEN_H / STEP;

    static int Index(int column, int row) { return row * COLUMNS + column; }
    /// Where drag (column, row) is released: screen pixels, y down.
    static engine::Vec2 EndPixel(int column, int row);
    /// False for a release inside an aim-cancel zone (it would give the aim up).
    static bool Usable(int column, int row);
    /// A release point's drag from the press: world units, y up, as the `shot` action takes it.
    static engine::Vec2 DragOf(engine::Vec2 endPixel);
    static engine::Vec2 Drag(int column, int row) { return DragOf(EndPixel(column, row)); }
    /// The launch impulse the aim makes of a drag (the camera being still).
    static engine::Vec2 Impulse(engine::Vec2 drag);
    /// Whether a release point lies on the screen and outside the cancel zones.
    static bool OnScreen(engine::Vec2 endPixel);
};

/// The outcome of every drag of the grid: 1 wins, 0 does not, by DragGrid::Index.
using WinMask = std::vector<uint8_t>;

struct Patch {
    int cells = 0;                          // drags in the largest connected set of wins
    int left = 0, right = 0, top = 0, bottom = 0;  // its columns and rows, inclusive
    int centreColumn = -1, centreRow = -1;  // -1: no winning drag at all
    /// Grid steps from the centre to the nearest drag that loses (or is unusable, or off
    /// the screen), less one: 1 means the 3x3 drags around the centre all win.
    int clearance = -1;
    int WidthPixels() const { return cells ? (right - left + 1) * DragGrid::STEP : 0; }
    int HeightPixels() const { return cells ? (bottom - top + 1) * DragGrid::STEP : 0; }
    int ClearPixels() const { return clearance * DragGrid::STEP; }
};

/// Grid steps from (column, row) to the nearest drag that does not win, less one (-1 when
/// the drag itself does not win).
int Clearance(const WinMask& wins, int column, int row);

/// The largest 4-connected set of winning drags and its surest drag. Among the drags of
/// widest clearance, the centre is the one nearest their mean.
Patch FindPatch(const WinMask& wins);

/// Offsets in pixels, on a lattice `step` apart, covering the square of ±`half` pixels.
std::vector<engine::Vec2> SquareAround(float half, float step);

}  // namespace course
