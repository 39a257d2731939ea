// The grid of drags stands for what the game does with them: the drags it leaves out are
// exactly those the game's aim-cancel zones give up.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scenes/runner_support.h"
#include "tools/drag_grid.h"

namespace {

// Writes the drag as input script lines: press at the screen's centre, pass the halfway point,
// reach the end and let go there 0.4 later. The press waits until 3.0 to leave time for the
// level's opening.
std::string DragTo(engine::Vec2 end) {
    auto at = [](double t, const char* action, engine::Vec2 p) {
        return "{\"t\": " + std::to_string(t) + ", \"do\": \"" + action + "\", \"x\": " + std::to_string(p.x) +
               ", \"y\": " + std::to_string(p.y) + "}\n";
    };
    const engine::Vec2 press{course::DragGrid::SCREEN_W * 0.5f, course::DragGrid::SCREEN_H * 0.5f};
    const engine::Vec2 half{(press.x + end.x) * 0.5f, (press.y + end.y) * 0.5f};
    return at(3.0, "down", press) + at(3.1, "move", half) + at(3.2, "move", end) + at(3.6, "up", end);
}

TEST(DragGridInTheGame, TheLastDragsLeftOutAreCancelledAndTheirNeighboursShoot) {
    struct Case {
        int column, row;
    };
    // Across the left zone's right edge and the right zone's top edge.
    const Case cases[] = {{21, 75}, {22, 75}, {145, 68}, {145, 67}};
    for (const Case& c : cases) {
        const engine::Vec2 end = course::DragGrid::EndPixel(c.column, c.row);
        SCOPED_TRACE("release at " + std::to_string(end.x) + ", " + std::to_string(end.y));
        auto dir = runner_support::TempDir("grid-zone-" + std::to_string(c.column) + "-" + std::to_string(c.row));
        // The screen must be the size the grid is laid out for, as the release points are given in
        // its pixels.
        const auto run = runner_support::RunGame(
            "--scene MainGame --chapter 0 --level 0 --seconds 5 --screen 1920x1080 --data-dir " + (dir / "data").string(), dir,
            DragTo(end));
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        // The grid says what to expect and the game has to agree: a usable drag launches one ball
        // and gives no aim event, a cancelled one does the reverse.
        if (course::DragGrid::Usable(c.column, c.row)) {
            EXPECT_EQ(run.Events("shot").size(), 1u);
            EXPECT_TRUE(run.Events("aim").empty());
        } else {
            EXPECT_TRUE(run.Events("shot").empty());
            EXPECT_EQ(run.Events("aim").size(), 1u) << "the release should have given the aim up";
        }
    }
    // The loop alone would also pass if grid and game moved their zones together; these pin which
    // side of the edge each case is on.
    EXPECT_FALSE(course::DragGrid::Usable(21, 75));
    EXPECT_TRUE(course::DragGrid::Usable(22, 75));
    EXPECT_FALSE(course::DragGrid::Usable(145, 68));
    EXPECT_TRUE(course::DragGrid::Usable(145, 67));
}

}  // namespace
