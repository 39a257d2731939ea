/*
 * Flies drags on a ShotWorld and records how they end, over the whole coarse grid or over a finer
 * square around one drag. MeasureEase fills the win mask that FindPatch then reads; SquareWins
 * takes its drags from DragsAround and gives up at the first that fails. Both add up flights and
 * game time in an Ease.
 */
#include "tools/ease.h"

#include "tools/shot_world.h"

namespace course {

Ease MeasureEase(ShotWorld& world) {
    Ease out;
    out.mask.assign(static_cast<std::size_t>(DragGrid::COLUMNS * DragGrid::ROWS), 0);
    for (int row = 0; row < DragGrid::ROWS; ++row)
        for (int column = 0; column < DragGrid::COLUMNS; ++column) {
            if (!DragGrid::Usable(column, row)) continue;
            ++out.usable;
            float seconds = 0;
            const bool won = world.Shoot(DragGrid::Impulse(DragGrid::Drag(column, row)), &seconds) == game::E::BallState::Win;
            out.flightSeconds += seconds;
            ++out.flights;
            if (!won) continue;
            out.mask[DragGrid::Index(column, row)] = 1;
            ++out.wins;
        }
    out.patch = FindPatch(out.mask);
    return out;
}

std::vector<engine::Vec2> DragsAround(engine::Vec2 centre, float half, float step) {
    std::vector<engine::Vec2> out;
    for (engine::Vec2 o : SquareAround(half, step))
        out.push_back({centre.x + o.x / DragGrid::PIXELS_PER_UNIT, centre.y - o.y / DragGrid::PIXELS_PER_UNIT});
    return out;
}

bool SquareWins(ShotWorld& world, engine::Vec2 centre, float half, float step, Ease* tally) {
    const engine::Vec2 press{DragGrid::SCREEN_W * 0.5f, DragGrid::SCREEN_H * 0.5f};
    for (engine::Vec2 drag : DragsAround(centre, half, step)) {
        // Back to the release pixel: drag (2, 1) ends at (960 + 108, 540 − 54) = (1068, 486).
        const engine::Vec2 end{press.x + drag.x * DragGrid::PIXELS_PER_UNIT, press.y - drag.y * DragGrid::PIXELS_PER_UNIT};
        if (!DragGrid::OnScreen(end)) return false;
        float seconds = 0;
        const bool won = world.Shoot(DragGrid::Impulse(drag), &seconds) == game::E::BallState::Win;
        // A losing flight is tallied too, before the return below; `wins` and `usable` stay the
        // grid's own.
        if (tally) {
            tally->flightSeconds += seconds;
            ++tally->flights;
        }
        if (!won) return false;
    }
    return true;
}

}  // namespace course
