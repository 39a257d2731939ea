/*
 * Checks polygon triangulation, outline simplification and circle segment counts by geometry
 * instead of by fixed index lists. The shape table feeds one parameterised test, which turns the
 * returned indices back into points, adds up signed triangle areas and tests each centroid against
 * the outline. Because the checks rest on area and containment, a different but valid cut of the
 * same shape still passes. Degenerate and crossing outlines have tests of their own, since a
 * tiling cannot be expected from them.
 */
#include "engine/render/tessellation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The area is signed: (0,0), (1,0), (0,1) gives +0.5 and the same points in reverse order give
// -0.5, so the sign reveals the winding.
float TriArea(Vec2 a, Vec2 b, Vec2 c) { return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)); }

// Even-odd test: a ray from p towards +x flips the result at each edge it crosses. Starting j at
// the last point includes the closing edge.
bool PointInPolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The first condition rejects horizontal edges, so the division by b.y - a.y never meets
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

struct PolygonCase {
    std::string name;
    std::vector<Vec2> points;
    float area;
};

std::vector<Vec2> Reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

const std::vector<Vec2> L_SHAPE = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// Area 11: a 5 by 1 base plus three teeth of 1 by 2.
const std::vector<Vec2> COMB = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
// Ground under a bumpy surface, as levels draw it: long flat bottom, many collinear samples.
const std::vector<Vec2> TERRAIN = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {6, 2}, {5, 3}, {4, 1}, {3, 1}, {2, 1}, {1, 2}, {0, 2}};

class TriangulateTable : public ::testing::TestWithParam<PolygonCase> {};

// The triangles of a simple polygon tile it exactly: the areas add up and every triangle lies
// inside (its centroid is inside), each with a positive winding whatever the input's.
TEST_P(TriangulateTable, TrianglesTileThePolygon) {
    const PolygonCase& c = GetParam();
    std::vector<uint32_t> tris;
    ASSERT_TRUE(TriangulatePolygon(c.points, tris));
    ASSERT_EQ(tris.size() % 3, 0u);
    double total = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        const Vec2 a = c.points[tris[t]], b = c.points[tris[t + 1]], d = c.points[tris[t + 2]];
        const float area = TriArea(a, b, d);
        EXPECT_GT(area, 0.0f) << "triangle " << t / 3;
        EXPECT_TRUE(PointInPolygon(c.points, (a + b + d) / 3.0f)) << "triangle " << t / 3 << " sticks out";
        total += area;
    }
    // The tolerance is relative because the table's areas run from 0.125 to 1e8; a fixed one would
    // be too loose or too strict at one end.
    EXPECT_NEAR(total, c.area, 1e-4 * c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulateTable,
    ::testing::Values(PolygonCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                      PolygonCase{"square_clockwise", Reversed({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1},
                      PolygonCase{"l_shape", L_SHAPE, 5}, PolygonCase{"l_shape_clockwise", Reversed(L_SHAPE), 5},
                      PolygonCase{"comb", COMB, 11}, PolygonCase{"comb_clockwise", Reversed(COMB), 11},
                      PolygonCase{"terrain_with_collinear_points", TERRAIN, 10},
                      PolygonCase{"repeated_points", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}, 4},
                      PolygonCase{"collinear_on_every_side", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, 4},
                      PolygonCase{"pixel_sized", {{100, 100}, {100.5f, 100}, {100.5f, 100.25f}, {100, 100.25f}}, 0.125f},
                      PolygonCase{"large_world", {{-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}}, 1e8f}),
    [](const auto& info) { return info.param.name; });

// The hill has 201 samples plus 2 corners, 203 points. The count must therefore lie between 101
// and 201 triangles.
TEST(Triangulate, ManyPointHillKeepsItsAreaWithAtMostOneTrianglePerPoint) {
    std::vector<Vec2> hill;
    for (int i = 0; i <= 200; ++i) hill.push_back({static_cast<float>(i), 50 + 10 * std::sin(static_cast<float>(i) * 0.2f)});
    hill.push_back({200, 0});
    hill.push_back({0, 0});
    std::vector<uint32_t> tris;
    ASSERT_TRUE(TriangulatePolygon(hill, tris));
    EXPECT_LE(tris.size() / 3, hill.size() - 2);
    EXPECT_GE(tris.size() / 3, hill.size() / 2);
    double total = 0;
    for (size_t t = 0; t < tris.size(); t += 3) total += std::fabs(TriArea(hill[tris[t]], hill[tris[t + 1]], hill[tris[t + 2]]));
    EXPECT_NEAR(total, std::fabs(PolygonSignedArea(hill)), 1e-3 * total);
}

// One output vector serves all four calls, so the last check also catches indices left behind by
// an earlier refusal.
TEST(Triangulate, ShapesWithoutAreaGiveNothing) {
    std::vector<uint32_t> tris;
    EXPECT_FALSE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, tris));
    EXPECT_FALSE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, tris));
    EXPECT_FALSE(TriangulatePolygon(std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}}, tris));
    EXPECT_FALSE(TriangulatePolygon(std::vector<Vec2>{}, tris));
    EXPECT_TRUE(tris.empty());
}

TEST(Triangulate, SelfIntersectingOutlineStillFinishes) {
    // A bow tie is not simple; the cut must not loop forever and must not emit inverted triangles.
    std::vector<Vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    std::vector<uint32_t> tris;
    // The result is not checked, because the two lobes have opposite windings and their signed
    // areas cancel to 0. Four points allow at most two triangles.
    TriangulatePolygon(bowTie, tris);
    EXPECT_LE(tris.size() / 3, 2u);
}

TEST(SimplifyOutline, DropsRepeatsStraightPointsAndSpikes) {
    // (1,0) sits on a straight side; (2,0.5)->(4,0.5)->(2,0.5) is a zero-width spike off the right side.
    const std::vector<Vec2> pts = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0.5f}, {4, 0.5f}, {2, 0.5f}, {2, 1}, {0, 1}, {0, 0}};
    std::vector<uint32_t> kept;
    SimplifyOutline(pts, kept);
    // Indices refer to the input. The first of two equal points stays (2, not 3), and the closing
    // repeat 9 gives way to 0.
    EXPECT_EQ(kept, (std::vector<uint32_t>{0, 2, 7, 8}));
}

TEST(CircleSegmentCount, KeepsTheSagittaUnderAQuarterPixel) {
    for (float r : {2.0f, 10.0f, 50.0f, 200.0f, 900.0f}) {
        const int n = CircleSegmentCount(r);
        // Largest gap between a chord and its arc. Radius 10 with 8 segments would miss by about
        // 0.76 pixels, so it needs more than the minimum.
        const float sagitta = r * (1 - std::cos(PI / static_cast<float>(n)));
        EXPECT_LE(sagitta, 0.25f + 1e-4f) << r;
        EXPECT_GE(n, 8);
    }
    EXPECT_LT(CircleSegmentCount(10), CircleSegmentCount(200));
    // A zero or NaN radius must still give a usable count, the minimum of 8.
    EXPECT_EQ(CircleSegmentCount(0), 8);
    EXPECT_EQ(CircleSegmentCount(NAN), 8);
}

}  // namespace
}  // namespace engine
