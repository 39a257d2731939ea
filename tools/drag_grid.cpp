/*
 * Defines the fixed grid of drags and finds the best place to aim in a mask of the winning ones. A
 * cell stands for a release pixel, which becomes a drag in world units and then an impulse. From
 * the mask, FindPatch takes the largest connected group of wins and uses Clearance to choose the
 * cell with the most winning room around it.
 */
#include "tools/drag_grid.h"

#include <algorithm>
#include <cmath>

#include "game/aim/shot_strength.h"
#include "game/scenes/main_game_aim.h"

namespace course {

engine::Vec2 DragGrid::EndPixel(int column, int row) {
    return {(static_cast<float>(column) + 0.5f) * STEP, (static_cast<float>(row) + 0.5f) * STEP};
}

bool DragGrid::OnScreen(engine::Vec2 p) {
    // The right and bottom limits are exclusive, whereas the edges of the cancel zones below count
    // as inside the zones.
    if (p.x < 0 || p.y < 0 || p.x >= SCREEN_W || p.y >= SCREEN_H) return false;
    // The canvas is the screen at 1920x1080: the zones sit in its bottom corners.
    const float bottom = SCREEN_H - game::CANCEL_ZONE_MARGIN, top = bottom - game::CANCEL_ZONE_SIZE;
    const float leftZone = game::CANCEL_ZONE_MARGIN + game::CANCEL_ZONE_SIZE;
    const float rightZone = SCREEN_W - leftZone;
    const bool low = p.y >= top && p.y <= bottom;
    const bool inLeft = p.x >= game::CANCEL_ZONE_MARGIN && p.x <= leftZone;
    const bool inRight = p.x >= rightZone && p.x <= SCREEN_W - game::CANCEL_ZONE_MARGIN;
    return !(low && (inLeft || inRight));
}

bool DragGrid::Usable(int column, int row) { return OnScreen(EndPixel(column, row)); }

engine::Vec2 DragGrid::DragOf(engine::Vec2 endPixel) {
    // Measured from the screen's centre with y turned over, as pixels grow downwards and drags
    // upwards: (960, 540) gives (0, 0), and a release above the centre gives a positive y.
    return {(endPixel.x - SCREEN_W * 0.5f) / PIXELS_PER_UNIT, (SCREEN_H * 0.5f - endPixel.y) / PIXELS_PER_UNIT};
}

engine::Vec2 DragGrid::Impulse(engine::Vec2 drag) {
    // The aim vector is the pointer less the anchor fixed below and left of the press.
    return {game::SHOOTING_POWER_X * (drag.x - game::AIM_ANCHOR_OFFSET.x),
            game::SHOOTING_POWER_Y * (drag.y - game::AIM_ANCHOR_OFFSET.y)};
}

std::vector<engine::Vec2> SquareAround(float half, float step) {
    std::vector<engine::Vec2> out;
    // The small addition keeps a quotient that rounds to just under a whole number from losing a
    // ring. Half 1 and step 0.25 give n = 4, so 9 x 9 = 81 points with the centre among them.
    // `step` has to be above zero.
    const int n = static_cast<int>(std::floor(half / step + 1e-4f));
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i) out.push_back({static_cast<float>(i) * step, static_cast<float>(j) * step});
    return out;
}

namespace {

bool Won(const WinMask& wins, int c, int r) {
    // Cells off the grid count as losses. The bounds come before the lookup, since a column of -1
    // would otherwise index outside its row.
    return c >= 0 && r >= 0 && c < DragGrid::COLUMNS && r < DragGrid::ROWS && wins[DragGrid::Index(c, r)] != 0;
}

}  // namespace

// Grows a square ring by ring and returns the last size at which all cells won: -1 for a losing
// cell, 0 when one of its eight neighbours loses, 2 at the middle of a lone 5 x 5 block. It ends
// at the grid's edge at the latest.
int Clearance(const WinMask& wins, int c, int r) {
    if (!Won(wins, c, r)) return -1;
    int k = 0;
    for (;; ++k) {
        const int n = k + 1;
        for (int d = -n; d <= n; ++d)
            if (!Won(wins, c + d, r - n) || !Won(wins, c + d, r + n) || !Won(wins, c - n, r + d) || !Won(wins, c + n, r + d))
                return k;
    }
}

Patch FindPatch(const WinMask& wins) {
    Patch best;
    if (wins.size() != static_cast<std::size_t>(DragGrid::COLUMNS * DragGrid::ROWS)) return best;
    std::vector<int> label(wins.size(), -1);
    std::vector<int> members, stack;
    std::vector<int> bestMembers;
    int next = 0;
    for (int start = 0; start < static_cast<int>(wins.size()); ++start) {
        if (!wins[start] || label[start] >= 0) continue;
        members.clear();
        stack.assign(1, start);
        // Cells are labelled when pushed, not when popped, so none enters the stack twice and
        // `members` holds no duplicates.
        label[start] = next;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            members.push_back(at);
            const int c = at % DragGrid::COLUMNS, r = at / DragGrid::COLUMNS;
            // Cells that touch only at a corner are not connected.
            const int around[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& n : around) {
                if (!Won(wins, n[0], n[1])) continue;
                const int i = DragGrid::Index(n[0], n[1]);
                if (label[i] >= 0) continue;
                label[i] = next;
                stack.push_back(i);
            }
        }
        ++next;
        // Strictly larger, so of two equal patches the one met first in row order stays.
        if (members.size() > bestMembers.size()) bestMembers = members;
    }
    if (bestMembers.empty()) return best;

    best.cells = static_cast<int>(bestMembers.size());
    best.left = best.top = 1 << 30;
    best.right = best.bottom = -1;
    int widest = -1;
    std::vector<int> widestCells;
    for (int at : bestMembers) {
        const int c = at % DragGrid::COLUMNS, r = at / DragGrid::COLUMNS;
        best.left = std::min(best.left, c);
        best.right = std::max(best.right, c);
        best.top = std::min(best.top, r);
        best.bottom = std::max(best.bottom, r);
        // Measured on the whole mask, but a full square of wins is connected, so it lies within
        // this patch.
        const int k = Clearance(wins, c, r);
        if (k > widest) {
            widest = k;
            widestCells.clear();
        }
        if (k == widest) widestCells.push_back(at);
    }
    // Several cells can share the widest clearance, so their mean position is taken. In a bent
    // patch that mean may fall on a losing cell, hence the search below for the nearest of the
    // widest cells: columns 4, 5 and 6 of one row give 5.
    double mc = 0, mr = 0;
    for (int at : widestCells) {
        mc += at % DragGrid::COLUMNS;
        mr += at / DragGrid::COLUMNS;
    }
    mc /= static_cast<double>(widestCells.size());
    mr /= static_cast<double>(widestCells.size());
    double nearest = 1e300;
    for (int at : widestCells) {
        const double dc = at % DragGrid::COLUMNS - mc, dr = at / DragGrid::COLUMNS - mr;
        if (dc * dc + dr * dr < nearest) {
            nearest = dc * dc + dr * dr;
            best.centreColumn = at % DragGrid::COLUMNS;
            best.centreRow = at / DragGrid::COLUMNS;
        }
    }
    best.clearance = widest;
    return best;
}

}  // namespace course
