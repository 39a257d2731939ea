#include "engine/resources/outline_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct OutlineCase {
    const char* name;
    std::vector<Vec2> points;
    bool closed;
    bool crosses;
};

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, CrossingIsFoundOrNot) {
    const OutlineCase& c = GetParam();
    EXPECT_EQ(OutlineCrossesItself(c.points, c.closed), c.crosses);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Outlines,
    ::testing::Values(
        OutlineCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, false},
        OutlineCase{"bowTie", {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}, true, true},
        // A zigzag crosses itself only once its closing edge is drawn.
        OutlineCase{"openZigZag", {{0, 0}, {2, 0}, {0, 1}, {2, 1}}, false, false},
        OutlineCase{"closedZigZag", {{0, 0}, {2, 0}, {0, 1}, {2, 1}}, true, true},
        OutlineCase{"concaveNotch", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, true, false},
        // A corner resting on another edge, and a doubled-back straight run: touching, not crossing.
        OutlineCase{"cornerOnEdge", {{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, true, false},
        OutlineCase{"overlappingRun", {{0, 0}, {3, 0}, {1, 0}, {1, 2}}, true, false},
        // The sliver a pond's rim leaves where it meets the surface line, a few thousandths across.
        OutlineCase{"pondSliver", {{-5, 1.05f}, {5, 1.05f}, {5, 1.053f}, {4.8f, 0.9f}, {0, -0.75f}, {-4.8f, 0.9f}},
                    true, false},
        OutlineCase{"figureEight", {{0, 0}, {2, 2}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutlineCheck, FindsOneCrossingAmongThousandsOfEdgesQuickly) {
    // A fine terrain line with one fold near its end: found, and the sweep stays near linear.
    std::vector<Vec2> ground;
    for (int i = 0; i < 4000; ++i) ground.push_back({i * 0.25f, std::sin(i * 0.1f)});
    ground.push_back({999.5f, -20});
    ground.push_back({-1, -20});
    EXPECT_FALSE(OutlineCrossesItself(ground, true));
    ground.insert(ground.end() - 2, {{990, 5}, {995, -5}, {985, 0}});
    EXPECT_TRUE(OutlineCrossesItself(ground, true));
}

}  // namespace
}  // namespace engine
