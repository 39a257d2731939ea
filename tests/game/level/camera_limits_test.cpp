/*
 * Checks how a level's limits and the screen's size become the boundaries of the camera rig. A
 * table runs PlayAreaFromLevel, AspectCorrection and RigBoundariesFor together for several
 * screens. The plain tests then take single rules: the least width of the play area, the lift of
 * the bottom on narrow screens, screens without a usable size, and levels wider than the minimum.
 */
#include <gtest/gtest.h>

#include "game/level/camera_limits.h"

using namespace game;

namespace {

struct ScreenRow {
    int width, height;
    float a, left, right, bottom;
};

class RigBoundaryRows : public ::testing::TestWithParam<ScreenRow> {};

// The telling rows: a level whose own bounds lie inside -20 … 20.
TEST_P(RigBoundaryRows, FollowTheScreensAspect) {
    const ScreenRow& row = GetParam();
    PlayAreaLimits limits = PlayAreaFromLevel(-12, 15);
    auto a = AspectCorrection(row.width, row.height);
    ASSERT_TRUE(a);
    EXPECT_NEAR(*a, row.a, 1e-4f);
    auto rig = RigBoundariesFor(limits, row.width, row.height);
    ASSERT_TRUE(rig);
    EXPECT_NEAR(rig->left, row.left, 1e-3f);
    EXPECT_NEAR(rig->right, row.right, 1e-3f);
    EXPECT_NEAR(rig->bottom, row.bottom, 1e-3f);
}

// Worked row 1920 × 1080: the aspect is 1.7778, so a = (2 − 1.7778) × 0.5 = 0.1111; right is 20 −
// 0.1111 × 20 = 17.7778 and bottom is 0.1111 × 10 − 10 = −8.8889. An aspect above 2 makes a
// negative and moves the boundaries outside the limits, as 2340 × 1080 shows.
INSTANTIATE_TEST_SUITE_P(Table, RigBoundaryRows,
                         ::testing::Values(ScreenRow{2000, 1000, 0.0f, -20, 20, -10},
                                           ScreenRow{1920, 1080, 0.1111f, -17.7778f, 17.7778f, -8.8889f},
                                           ScreenRow{1600, 1000, 0.2f, -16, 16, -8},
                                           ScreenRow{1500, 1000, 0.25f, -15, 15, -6.1875f},
                                           ScreenRow{1024, 768, 0.3333f, -13.3333f, 13.3333f, -5.1667f},
                                           ScreenRow{2340, 1080, -0.0833f, -21.6667f, 21.6667f, -10.8333f}));

TEST(PlayArea, IsAtLeastTwentyEachSideAndKeepsWiderLevels) {
    PlayAreaLimits narrow = PlayAreaFromLevel(-12, 15);
    EXPECT_EQ(narrow.leftCameraBound, -20);
    EXPECT_EQ(narrow.rightCameraBound, 20);
    PlayAreaLimits wide = PlayAreaFromLevel(-35, 40);
    EXPECT_EQ(wide.leftCameraBound, -35);
    EXPECT_EQ(wide.rightCameraBound, 40);
    PlayAreaLimits none = PlayAreaFromLevel(0, 0);  // a level without markers
    EXPECT_EQ(none.leftCameraBound, -20);
    EXPECT_EQ(none.rightCameraBound, 20);
}

TEST(PlayArea, BottomCorrectionStartsBelowAspectOnePointFiveNine) {
    PlayAreaLimits limits;
    // 1.59 exactly and above: no correction; the bottom is a × 10 − 10.
    auto at159 = RigBoundariesFor(limits, 1590, 1000);
    ASSERT_TRUE(at159);
    EXPECT_NEAR(at159->bottom, 0.205f * 10 - 10, 1e-4f);
    // At aspect 1.5, a is 0.25 and the plain bottom would be −7.5; the lift of 1.3125 brings it to
    // −6.1875, as in the table's row for this aspect.
    auto at15 = RigBoundariesFor(limits, 1500, 1000);
    EXPECT_NEAR(at15->bottom - (0.25f * 10 - 10), 1.3125f, 1e-4f);
}

TEST(PlayArea, AScreenWithoutHeightOrWidthHasNoBoundaries) {
    EXPECT_FALSE(AspectCorrection(1920, 0));
    EXPECT_FALSE(RigBoundariesFor({}, 1920, 0));
    EXPECT_FALSE(RigBoundariesFor({}, 0, 1080));
    EXPECT_FALSE(RigBoundariesFor({}, -5, 1080));
}

TEST(PlayArea, WideLevelBoundariesScaleWithTheLimits) {
    auto rig = RigBoundariesFor(PlayAreaFromLevel(-20, 36), 1920, 1080);
    ASSERT_TRUE(rig);
    // With a = 0.1111 the right side gives up 4 of its 36 units and lands at 32.
    EXPECT_NEAR(rig->right, 36 - (2 - 1920.0f / 1080) * 0.5f * 36, 1e-3f);
}

}  // namespace
