#include "tools/sure_drags.h"

#include <algorithm>

#include "tools/difficulty.h"
#include "tools/shot_world.h"

namespace course {

namespace {

// Squares flown at most, sure or not: one that loses costs a few flights.
constexpr int MAX_TRIED = 400;
// The square around a drag that must win on the bare course, finer than the grid.
constexpr float SQUARE_STEP = 6.0f;

// The surest drags first, nearest the patch's centre among equals: grid drags with the widest
// all-winning square around them; then, where the wins are too narrow for a 3x3 block, the
// corner shared by a 2x2 block of wins, whose ±12 px square holds those four drags and no
// losing one of the grid.
std::vector<SureDrag> Candidates(const Patch& patch, const WinMask& mask) {
    std::vector<SureDrag> out;
    if (patch.centreColumn < 0) return out;
    const engine::Vec2 centre = DragGrid::EndPixel(patch.centreColumn, patch.centreRow);
    auto away = [&](engine::Vec2 p) { return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y); };
    std::vector<std::pair<SureDrag, float>> cells, corners;
    // The whole grid: a compact set of wins beside a larger, ragged one is the surer shot.
    for (int r = 0; r < DragGrid::ROWS; ++r)
        for (int c = 0; c < DragGrid::COLUMNS; ++c) {
            const int k = Clearance(mask, c, r);
            if (k >= 1) cells.push_back({{DragGrid::Drag(c, r), k * DragGrid::STEP}, away(DragGrid::EndPixel(c, r))});
            if (k >= 0 && Clearance(mask, c + 1, r) >= 0 && Clearance(mask, c, r + 1) >= 0 && Clearance(mask, c + 1, r + 1) >= 0) {
                const engine::Vec2 p = DragGrid::EndPixel(c, r) + engine::Vec2{DragGrid::STEP * 0.5f, DragGrid::STEP * 0.5f};
                corners.push_back({{DragGrid::DragOf(p), MIN_CLEAR_PIXELS}, away(p)});
            }
        }
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.first.clearPixels != b.first.clearPixels ? a.first.clearPixels > b.first.clearPixels : a.second < b.second;
    });
    std::stable_sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto* list : {&cells, &corners})
        for (const auto& [candidate, distance] : *list) out.push_back(candidate);
    return out;
}


}  // namespace

std::vector<SureDrag> SureDrags(ShotWorld& world, Ease& ease, int wanted) {
    std::vector<SureDrag> sure;
    int tried = 0;
    for (SureDrag c : Candidates(ease.patch, ease.mask)) {
        if (static_cast<int>(sure.size()) >= wanted || tried++ >= MAX_TRIED) break;
        c.drag = ScriptDrag(c.drag);
        if (SquareWins(world, c.drag, MIN_CLEAR_PIXELS, SQUARE_STEP, &ease)) sure.push_back(c);
    }
    return sure;
}

}  // namespace course
