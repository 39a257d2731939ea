// The patch of a level: its largest connected set of winning drags and its surest drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/drag_grid.h"

using namespace course;

namespace {

/// A mask drawn in text: '#' wins, anything else does not; row 0 at the top, from (c0, r0).
WinMask Draw(const std::vector<std::string>& rows, int c0 = 40, int r0 = 20) {
    WinMask m(static_cast<std::size_t>(DragGrid::COLUMNS * DragGrid::ROWS), 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') m[DragGrid::Index(c0 + static_cast<int>(c), r0 + static_cast<int>(r))] = 1;
    return m;
}

TEST(Patch, ItsCentreIsTheDragWithTheWidestAllWinningSquare) {
    // A long thin streak that runs into a wedge: one set; only the wedge holds a 3x3 square.
    const WinMask m = Draw({
        "##################################.....",
        ".................................######",
        "...................................####",
        "....................................###",
    });
    const Patch p = FindPatch(m);
    EXPECT_EQ(p.cells, 34 + 6 + 4 + 3);
    EXPECT_EQ(p.clearance, 1);
    EXPECT_EQ(p.centreColumn, 40 + 37);
    EXPECT_EQ(p.centreRow, 20 + 2);
    EXPECT_EQ(p.WidthPixels(), 39 * DragGrid::STEP);
    EXPECT_EQ(p.HeightPixels(), 4 * DragGrid::STEP);
}

TEST(Patch, IsTheLargestSetEvenWhenASmallerOneIsSurer) {
    // Touching only at a corner, the streak and the block are two sets.
    const WinMask m = Draw({
        "##############################....",
        "..............................###.",
        "..............................###.",
        "..............................###.",
    });
    const Patch p = FindPatch(m);
    EXPECT_EQ(p.cells, 30);
    EXPECT_EQ(p.clearance, 0);
}

TEST(Patch, ADiagonalLineIsWideButClearNowhere) {
    std::vector<std::string> rows;
    for (int k = 0; k < 12; ++k) rows.push_back(std::string(static_cast<std::size_t>(k), '.') + "##");
    const Patch p = FindPatch(Draw(rows));
    EXPECT_GE(p.WidthPixels(), 12 * DragGrid::STEP);
    EXPECT_GE(p.HeightPixels(), 12 * DragGrid::STEP);
    EXPECT_EQ(p.clearance, 0) << "a knife's edge: no drag has a winning neighbour all round";
}

TEST(Patch, TheCentreOfARingIsOnTheRingNotInItsHole) {
    const WinMask m = Draw({
        "#########",
        "#########",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        "#########",
        "#########",
    });
    const Patch p = FindPatch(m);
    EXPECT_EQ(p.clearance, 1);
    ASSERT_GE(p.centreColumn, 0);
    EXPECT_TRUE(m[DragGrid::Index(p.centreColumn, p.centreRow)]);
    EXPECT_EQ(Clearance(m, p.centreColumn, p.centreRow), 1);
}

TEST(Patch, NoWinNoCentre) {
    const Patch p = FindPatch(Draw({}));
    EXPECT_EQ(p.cells, 0);
    EXPECT_EQ(p.centreColumn, -1);
    EXPECT_LT(p.ClearPixels(), 0);
}

TEST(Patch, TheScreenEdgeBoundsTheClearSquare) {
    // A solid block in the top-left corner: the square around a drag may not reach off screen.
    const WinMask m = Draw({"#####", "#####", "#####", "#####", "#####"}, 0, 0);
    const Patch p = FindPatch(m);
    EXPECT_EQ(p.clearance, 2);
    EXPECT_EQ(p.centreColumn, 2);
    EXPECT_EQ(p.centreRow, 2);
    EXPECT_EQ(Clearance(m, 0, 0), 0);
}

TEST(DragGrid, ReleasesInTheCancelZonesAreLeftOut) {
    struct Case {
        engine::Vec2 pixel;
        bool usable;
    };
    const Case cases[] = {
        {{144, 936}, false},   // the left zone's middle
        {{1776, 936}, false},  // the right zone's middle
        {{270, 936}, true},    // just right of the left zone
        {{144, 800}, true},    // just above it
        {{144, 1066}, true},   // below it, on the screen's last rows
        {{960, 1070}, true},   // between the zones
        {{-1, 500}, false},
        {{1920, 500}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DragGrid::OnScreen(c.pixel), c.usable) << c.pixel.x << ", " << c.pixel.y;
    int unusable = 0;
    for (int r = 0; r < DragGrid::ROWS; ++r)
        for (int col = 0; col < DragGrid::COLUMNS; ++col) unusable += DragGrid::Usable(col, r) ? 0 : 1;
    EXPECT_EQ(unusable, 2 * 20 * 20) << "each zone is 240 px square: 20 x 20 drags of 12 px";
}

}  // namespace
