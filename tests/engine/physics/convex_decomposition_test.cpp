// Splitting outlines into convex pieces Box2D accepts: convex, at most eight points, and
// covering exactly the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/convex_decomposition.h"

namespace engine {
namespace {

// Feeds outlines to DecomposeConvex and judges the pieces by their geometry, not by an expected
// list, so a different but valid split still passes. Regular builds a many-sided input and Convex
// checks the turns of each piece; a second test expects an empty result for outlines that enclose
// nothing.
std::vector<Vec2> Regular(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * PI * i / n), r * std::sin(2 * PI * i / n)});
    return p;
}

// Takes each run of three neighbouring points, wrapping at the end, and rejects a right turn.
// Collinear points give a cross product of 0 and pass; a clockwise polygon fails even if it is
// convex.
bool Convex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-5f) return false;
    }
    return true;
}

struct Case {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t maxPieces;  // what a sensible split needs at most
};

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<Vec2> lShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Vec2> lClockwise(lShape.rbegin(), lShape.rend());
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L", lShape, 2},
        {"L clockwise", lClockwise, 2},
        {"U", {{-1.5f, 0}, {1.5f, 0}, {1.5f, 3}, {0.5f, 3}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 3}, {-1.5f, 3}}, 3},
        {"twenty-gon", Regular(20, 2), 4},
        {"with repeats and collinear points", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, 1},
        {"star", {{0, 3}, {0.7f, 1}, {3, 1}, {1.2f, -0.4f}, {2, -3}, {0, -1.2f}, {-2, -3}, {-1.2f, -0.4f}, {-3, 1},
                  {-0.7f, 1}}, 6},
    };
    for (const Case& c : cases) {
        auto pieces = DecomposeConvex(c.outline, 8);
        ASSERT_FALSE(pieces.empty()) << c.name;
        // For the twenty-gon, a triangulation has 18 triangles and an eight-point piece holds six
        // of them, so three pieces is the least possible and the limit of 4 leaves one spare.
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        float area = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(Convex(piece)) << c.name;
            EXPECT_GT(SignedArea2(piece), 0) << c.name;  // counter-clockwise
            area += SignedArea2(piece);
        }
        // A gap makes the sum too small and an overlap makes it too large. The outline needs fabs
        // because a clockwise one has negative area, while its pieces come out positive.
        EXPECT_NEAR(area, std::fabs(SignedArea2(c.outline)), 1e-3f) << c.name;
    }
}

TEST(ConvexDecomposition, OutlinesWithNoAreaGiveNothing) {
    EXPECT_TRUE(DecomposeConvex({}).empty());
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 0}, {NAN, 1}}).empty());
}

}  // namespace
}  // namespace engine
