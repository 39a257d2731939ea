#include <cstdio>

#include "tools/course_tool_modes.h"
#include "tools/drag_grid.h"
#include "tools/shot_world.h"

namespace course {

// One character per drag: W holes the ball, w holes it after the flight limit would have
// cut a player's patience (over 8 s), . loses, ~ is still going at the limit.
int Scan(const std::string& assets, int level, engine::Vec2 centre, float half, float step) {
    ShotWorld world(assets, level);
    if (!world.ok) return 1;
    int wins = 0, drags = 0;
    for (float y = centre.y - half; y <= centre.y + half + 1e-3f; y += step) {
        for (float x = centre.x - half; x <= centre.x + half + 1e-3f; x += step) {
            const engine::Vec2 end{x, y};
            if (!DragGrid::OnScreen(end)) {
                std::putchar(' ');
                continue;
            }
            float seconds = 0;
            const auto outcome = world.Shoot(DragGrid::Impulse(DragGrid::DragOf(end)), &seconds);
            ++drags;
            const bool won = outcome == game::E::BallState::Win;
            wins += won;
            std::putchar(won ? (seconds > 8 ? 'w' : 'W') : outcome == game::E::BallState::Flying ? '~' : '.');
        }
        std::printf("  y %.0f\n", y);
    }
    std::printf("%d of %d drags win\n", wins, drags);
    return 0;
}

}  // namespace course
