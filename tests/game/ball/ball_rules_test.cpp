/*
 * Pins the pure ball rules with fixed inputs: braking in water, the push of wind, which terrain
 * hits count as fast, and when a position is out of play. No scene or physics runs here, so a
 * failure points at the rule itself. The cases sit on and just beside the limits, where a changed
 * comparison would show first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ball/ball_rules.h"

using namespace game;

namespace {

struct BrakeRow {
    engine::Vec2 in, out;
};

// Each row divides x by 1.1. With r = |y / x|, y is divided by 1.1 up to r = 1 and by 0.55 * r
// above it, so {2, -3} gives -3 / 0.825 = -3.6364.
class WaterBraking : public ::testing::TestWithParam<BrakeRow> {};

TEST_P(WaterBraking, OneStepMatchesTheRule) {
    engine::Vec2 v = WaterBrake(GetParam().in);
    EXPECT_NEAR(v.x, GetParam().out.x, 1e-4f);
    EXPECT_NEAR(v.y, GetParam().out.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaterBraking,
    ::testing::Values(BrakeRow{{2, -3}, {1.8182f, -3.6364f}},      // r = 1.5, d = 0.825: the fall speeds up
                      BrakeRow{{1, -4}, {0.9091f, -1.8182f}},      // r = 4, d = 2.2
                      BrakeRow{{4, -2}, {3.6364f, -1.8182f}},      // r = 0.5: both / 1.1
                      BrakeRow{{-3, 3}, {-2.7273f, 2.7273f}},      // r = 1 exactly: / 1.1
                      BrakeRow{{2, 4}, {1.8182f, 3.6364f}},        // r = 2: d = 1.1, as hard as horizontal
                      BrakeRow{{0, 0}, {0, 0}},                    // at rest stays at rest
                      BrakeRow{{0, -5}, {0, 0}}));                 // straight down: the ratio is infinite

// A nearly zero x makes the ratio huge, a negative zero makes it infinite, and 1e30 would overflow
// a float if squared. The result must stay finite in each case.
TEST(WaterBraking, NeverMakesANaN) {
    for (engine::Vec2 v : {engine::Vec2{1e-30f, -5}, engine::Vec2{-0.0f, 3}, engine::Vec2{1e30f, 1e30f}}) {
        engine::Vec2 out = WaterBrake(v);
        EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y)) << v.x << ", " << v.y;
    }
}

TEST(WindPush, OnlyWhenBothDirectionAndPowerAreSet) {
    using D = E::WindDirectionType;
    using P = E::WindPower;
    EXPECT_EQ(WindPush(D::Right, P::Weak, 0.02f), (engine::Vec2{5.0f * 0.02f, 0}));
    EXPECT_EQ(WindPush(D::Left, P::Medium, 0.02f), (engine::Vec2{-7.5f * 0.02f, 0}));
    EXPECT_EQ(WindPush(D::Right, P::Strong, 0.02f), (engine::Vec2{10.0f * 0.02f, 0}));
    EXPECT_EQ(WindPush(D::Right, P::None, 0.02f), (engine::Vec2{}));
    EXPECT_EQ(WindPush(D::None, P::Strong, 0.02f), (engine::Vec2{}));
    // A direction outside the enum gives no push, even at full power.
    EXPECT_EQ(WindPush(static_cast<D>(7), P::Strong, 0.02f), (engine::Vec2{}));
}

// The limit is 3 and strict, and one component above it is enough: {-8, 3.5} passes on y alone.
TEST(FastTerrainHit, CountsSignedComponentsOnTheirOwn) {
    EXPECT_TRUE(IsFastTerrainHit({3.1f, 0}));
    EXPECT_TRUE(IsFastTerrainHit({-8, 3.5f}));
    EXPECT_FALSE(IsFastTerrainHit({3.0f, 3.0f}));
    EXPECT_FALSE(IsFastTerrainHit({-9, -9}));  // fast, but left and down
}

TEST(PlayAreaExit, EachSideAndTheCeiling) {
    const float left = -20, right = 20, bottom = -12;
    EXPECT_FALSE(IsOutOfPlayArea({0, 0, 0}, left, right, bottom));
    EXPECT_TRUE(IsOutOfPlayArea({20.01f, 0, 0}, left, right, bottom));
    EXPECT_TRUE(IsOutOfPlayArea({-20.01f, 0, 0}, left, right, bottom));
    EXPECT_TRUE(IsOutOfPlayArea({0, -12.01f, 0}, left, right, bottom));
    // The ceiling at 30 is part of the rule, not an argument like the other three limits.
    EXPECT_TRUE(IsOutOfPlayArea({0, 30.01f, 0}, left, right, bottom));
    EXPECT_FALSE(IsOutOfPlayArea({20, 30, 0}, left, right, bottom));  // on the limits is still in
}

}  // namespace
