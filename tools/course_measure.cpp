/*
 * Plays every allowed drag of a fixed pixel lattice on a built course, counts those that hole the
 * ball, and looks for one release whose surroundings win too. A release in pixels becomes a world
 * offset from the press, then an impulse scaled by the authored shooting power, and the shot world
 * tells how the ball ends. Winning cells are grouped into connected sets and ranked by their
 * winning neighbours, and the best few are replayed at a finer spacing until one passes. The batch
 * entry point repeats this level by level, printing results and optionally writing JSON.
 */
#include "tools/course_measure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/aim/trajectory_controller.h"
#include "game/core/e.h"
#include "game/scenes/main_game_aim.h"
#include "tools/course_tool_modes.h"
#include "tools/shot_world.h"

namespace course {

namespace {

using engine::Vec2;

// The aim anchor sits this far left of and below the press, in world units.
constexpr Vec2 ANCHOR_OFFSET{2.5f, 10.5f};
// The aim-cancel zones: 240-pixel squares 24 pixels in from the bottom corners.
constexpr float ZONE_SIZE = 240, ZONE_MARGIN = 24;
// Releases of the patch's square tried around its centre, per axis.
constexpr int PATCH_SAMPLES = 5;
// Bounds the cost of the patch search: 8 candidates of 5 × 5 releases are at most 200 extra shots
// a level. Cells ranked lower are not tried.
constexpr int PATCH_CANDIDATES = 8;

// Read from a controller set up by AuthorBallAim rather than copied here, so a change to the
// authored aim reaches the measurement. The static is filled on the first call, as every shot
// needs it.
Vec2 ShootingPower() {
    static const Vec2 power = [] {
        game::TrajectoryController aim;
        game::AuthorBallAim(aim);
        return Vec2{aim.shootingPowerX, aim.shootingPowerY};
    }();
    return power;
}

// With y down, the zones span y 816 to 1056 (1080 - 24 - 240 and 1080 - 24) and x 24 to 264 or
// 1656 to 1896, edges included.
bool InZone(Vec2 p) {
    const float top = SCREEN_HEIGHT - ZONE_MARGIN - ZONE_SIZE, bottom = SCREEN_HEIGHT - ZONE_MARGIN;
    if (p.y < top || p.y > bottom) return false;
    return (p.x >= ZONE_MARGIN && p.x <= ZONE_MARGIN + ZONE_SIZE) ||
           (p.x >= SCREEN_WIDTH - ZONE_MARGIN - ZONE_SIZE && p.x <= SCREEN_WIDTH - ZONE_MARGIN);
}

// Any other outcome, a ball still flying included, counts as a miss.
bool Wins(ShotWorld& world, Vec2 release) { return world.Shoot(DragImpulse(release)) == game::E::BallState::Win; }

// The connected sets of winning cells (4-neighbours), largest first.
std::vector<std::vector<int>> WinningSets(const std::vector<bool>& won) {
    std::vector<int> seen(won.size(), 0);
    std::vector<std::vector<int>> sets;
    for (int start = 0; start < static_cast<int>(won.size()); ++start) {
        if (!won[start] || seen[start]) continue;
        std::vector<int> set{start};
        seen[start] = 1;
        // The set is its own queue: cells appended below are visited by this same loop. It walks
        // by index because push_back may reallocate and invalidate iterators.
        for (std::size_t k = 0; k < set.size(); ++k) {
            const int c = set[k] % DragGrid::COLS, r = set[k] / DragGrid::COLS;
            const std::pair<int, int> next[4] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (auto [nc, nr] : next) {
                // Columns are checked before the index is formed: column 80 of row 3 would
                // otherwise become cell 320, which is column 0 of row 4.
                if (nc < 0 || nr < 0 || nc >= DragGrid::COLS || nr >= DragGrid::ROWS) continue;
                const int n = nr * DragGrid::COLS + nc;
                if (won[n] && !seen[n]) {
                    // Marked when queued, not when visited, so a cell reached from two sides
                    // enters the set once.
                    seen[n] = 1;
                    set.push_back(n);
                }
            }
        }
        sets.push_back(std::move(set));
    }
    std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return sets;
}

// Counts diagonals too, unlike the sets above, so a cell well inside a winning area scores 8.
// Cells off the lattice or on a cancel zone add nothing.
int WinningNeighbours(const std::vector<bool>& won, int cell) {
    const int c = cell % DragGrid::COLS, r = cell / DragGrid::COLS;
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int nc = c + dc, nr = r + dr;
            if ((dc || dr) && nc >= 0 && nr >= 0 && nc < DragGrid::COLS && nr < DragGrid::ROWS && won[nr * DragGrid::COLS + nc]) ++n;
        }
    return n;
}

bool SquareWins(ShotWorld& world, Vec2 centre) {
    for (int i = 0; i < PATCH_SAMPLES; ++i)
        for (int j = 0; j < PATCH_SAMPLES; ++j) {
            // Spreads the samples from edge to edge: f is 0.5, so i from 0 to 4 gives offsets of
            // -12, -6, 0, 6 and 12 pixels.
            const float f = 2.0f / (PATCH_SAMPLES - 1);
            const Vec2 p{centre.x + PATCH_HALF * (f * i - 1), centre.y + PATCH_HALF * (f * j - 1)};
            if (!ReleaseAllowed(p) || !Wins(world, p)) return false;
        }
    return true;
}

}  // namespace

Vec2 DragGrid::Release(int col, int row) {
    return {GRID_STEP * 0.5f + GRID_STEP * static_cast<float>(col), GRID_STEP * 0.5f + GRID_STEP * static_cast<float>(row)};
}

bool DragGrid::Playable(int col, int row) { return ReleaseAllowed(Release(col, row)); }

Vec2 PressPoint() { return {SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT * 0.5f}; }

// A release at (690, 810) lies 270 pixels left of and below the press at (960, 540), which at 54
// pixels a unit is (-5, -5).
Vec2 DragOffset(Vec2 release) {
    const Vec2 press = PressPoint();
    return {(release.x - press.x) / PIXELS_PER_UNIT, (press.y - release.y) / PIXELS_PER_UNIT};
}

// The pull is measured from the anchor, not the press: the offset (-5, -5) becomes (-2.5, 5.5)
// before each axis takes its own power. A release on the press itself therefore still launches the
// ball.
Vec2 DragImpulse(Vec2 release) {
    const Vec2 aim = DragOffset(release) + ANCHOR_OFFSET;
    const Vec2 power = ShootingPower();
    return {power.x * aim.x, power.y * aim.y};
}

bool ReleaseAllowed(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < SCREEN_WIDTH && p.y < SCREEN_HEIGHT && !InZone(p); }

Measurement MeasureLevel(ShotWorld& world) {
    Measurement m;
    m.won.assign(static_cast<std::size_t>(DragGrid::COLS * DragGrid::ROWS), false);
    for (int r = 0; r < DragGrid::ROWS; ++r)
        for (int c = 0; c < DragGrid::COLS; ++c) {
            // Skipped before the count, so the cancel zones do not lower the ease.
            if (!DragGrid::Playable(c, r)) continue;
            ++m.drags;
            if (Wins(world, DragGrid::Release(c, r))) {
                ++m.wins;
                m.won[static_cast<std::size_t>(r * DragGrid::COLS + c)] = true;
            }
        }
    const auto sets = WinningSets(m.won);
    if (!sets.empty()) m.largestSet = static_cast<int>(sets.front().size());
    // The surest-looking cells first: those with the most winning neighbours, from the
    // largest sets down.
    std::vector<std::pair<int, int>> cells;  // (neighbours, cell)
    for (const auto& set : sets)
        for (int cell : set) cells.emplace_back(WinningNeighbours(m.won, cell), cell);
    // Stable, so among cells with equally many winning neighbours those of the larger set stay in
    // front.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < cells.size() && k < static_cast<std::size_t>(PATCH_CANDIDATES); ++k) {
        const Vec2 centre = DragGrid::Release(cells[k].second % DragGrid::COLS, cells[k].second / DragGrid::COLS);
        if (SquareWins(world, centre)) {
            m.patch = centre;
            break;
        }
    }
    return m;
}

// A failed build returns an empty measurement, whose ease of 0 looks like a level without wins;
// `ok` tells the two apart.
Measurement MeasureLevel(const std::string& assets, int level, bool* ok) {
    ShotWorld world(assets, level);
    if (ok) *ok = world.ok;
    if (!world.ok) return {};
    return MeasureLevel(world);
}

// Returns 0 only if every level was built and has a patch, and the file, when asked for, was
// written. A level without a patch still gets its row; one that cannot be built gets none.
int Measure(const std::string& assets, const std::vector<int>& levels, const std::string& outFile) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    int failures = 0;
    for (int level : levels) {
        bool ok = false;
        const Measurement m = MeasureLevel(assets, level, &ok);
        if (!ok) {
            spdlog::error("level {}: cannot be built", level);
            ++failures;
            continue;
        }
        nlohmann::ordered_json row{{"level", level}, {"wins", m.wins}, {"drags", m.drags}, {"ease", m.Ease()},
                                   {"largestSet", m.largestSet}};
        if (m.patch) {
            const Vec2 off = DragOffset(*m.patch), f = DragImpulse(*m.patch);
            row["patch"] = {{"x", m.patch->x}, {"y", m.patch->y}, {"dx", off.x}, {"dy", off.y}, {"fx", f.x}, {"fy", f.y}};
            std::printf("level %d: %d of %d drags win (%.2f%%), largest set %d, patch at (%.0f, %.0f) px\n", level, m.wins,
                        m.drags, 100 * m.Ease(), m.largestSet, m.patch->x, m.patch->y);
        } else {
            std::printf("level %d: %d of %d drags win (%.2f%%), largest set %d, no patch\n", level, m.wins, m.drags,
                        100 * m.Ease(), m.largestSet);
            ++failures;
        }
        std::fflush(stdout);
        rows.push_back(std::move(row));
    }
    if (!outFile.empty()) {
        std::ofstream out(outFile, std::ios::trunc);
        out << nlohmann::ordered_json{{"levels", rows}}.dump(1) << "\n";
        // Catches a failed open as well, since the stream then stays in its failed state.
        if (!out) {
            spdlog::error("cannot write {}", outFile);
            return 1;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace course
