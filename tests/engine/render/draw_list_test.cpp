/*
 * Records shapes into a DrawList and checks the resulting vertices, indices, commands and texts
 * without drawing a pixel. Transforms are already applied to the recorded vertices, so positions
 * and areas are read in screen pixels. A table of cases compares alpha-weighted area with the
 * exact area, and further tests look at the soft edge, the triangle counts and shapes, the
 * gradient colours and the command order. Each test fills its own list, so none depends on another
 * having run.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/render/tessellation.h"
#include "tests/engine/render/coverage.h"

namespace engine {
namespace {

using testing::CoveredArea;
using testing::TriangleCount;

const Color WHITE{1, 1, 1, 1};
// The area is a 150 x 50 bar plus a 50 x 100 leg, 7500 + 5000. The corner at {50, 50} is the one
// that turns inwards, so a plain fan from an arbitrary corner would not do.
const std::vector<Vec2> L_SHAPE = {{0, 0}, {150, 0}, {150, 50}, {50, 50}, {50, 150}, {0, 150}};  // area 12500

// Even-odd test: counts the edges crossed by a ray going right from p, and an odd count means
// inside. In L_SHAPE, {25, 100} crosses only the edge at x = 50 and is inside, while {100, 100}
// crosses none and is outside. Winding does not matter.
bool PointInPolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The strict comparison on both ends counts a corner shared by two edges consistently and
        // skips horizontal edges, so the division by b.y - a.y is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// One row of the table. The area is in square pixels after any transform, multiplied by the
// colour's alpha. The tolerance is a fraction of that area: 1e-3 of 10000 allows an error of 10.
// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct AreaCase {
    std::string name;
    std::function<void(DrawList&)> draw;
    double area;
    double relativeTolerance;
};
// The case's name is all a failure report needs (the default printer dumps the bytes).
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class CoveredAreaTable : public ::testing::TestWithParam<AreaCase> {};

// The feather must not grow or shrink shapes: the alpha-weighted area equals the true area.
TEST_P(CoveredAreaTable, MatchesTheTrueArea) {
    DrawList list;
    GetParam().draw(list);
    EXPECT_NEAR(CoveredArea(list), GetParam().area, GetParam().area * GetParam().relativeTolerance);
}

// Expected areas come from plain geometry. The rounded rect loses what a circle of radius 20
// leaves uncovered in its 40 x 40 square, (4 - PI) * 400 or about 343, and the half transparent
// rect counts half of its 10000. Tolerances are looser for small and thin shapes, where the
// feather is a large part of the whole.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CoveredAreaTable,
    ::testing::Values(
        AreaCase{"rect", [](DrawList& l) { l.FillRect({10, 10, 100, 100}, WHITE); }, 10000, 1e-3},
        AreaCase{"unit_square_scaled", [](DrawList& l) {
                     l.Translate({300, 200});
                     // The scale acts inside the translation, so the unit square covers 100 x 100
                     // pixels from {300, 200}. The feather has to be measured in pixels: half a
                     // unit here would be 50 pixels.
                     l.Scale({100, 100});
                     const std::vector<Vec2> sq = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                     l.FillConvexPolygon(sq, WHITE);
                 }, 10000, 1e-3},
        AreaCase{"unit_circle_scaled", [](DrawList& l) {
                     l.Translate({300, 200});
                     l.Scale({100, 100});
                     l.FillCircle({0, 0}, 1, WHITE);
                 }, PI * 1e4, 2e-3},
        AreaCase{"ellipse", [](DrawList& l) { l.FillEllipse({200, 200}, {60, 20}, WHITE); }, PI * 1200, 1e-2},
        AreaCase{"small_dot", [](DrawList& l) { l.FillCircle({20, 20}, 3, WHITE); }, PI * 9, 2e-2},
        AreaCase{"concave_l", [](DrawList& l) { l.FillPolygon(L_SHAPE, WHITE); }, 12500, 2e-3},
        AreaCase{"concave_l_gradient", [](DrawList& l) {
                     // Both ends of the gradient are opaque, so only the colour varies and the
                     // area must match the plain fill.
                     l.FillPolygonGradient(L_SHAPE, {0, WHITE, 150, {0, 0, 0, 1}});
                 }, 12500, 2e-3},
        AreaCase{"rounded_rect", [](DrawList& l) { l.FillRoundedRect({0, 0, 200, 100}, 20, WHITE); },
                 20000 - (4 - PI) * 400, 5e-3},
        AreaCase{"half_transparent_rect", [](DrawList& l) { l.FillRect({0, 0, 100, 100}, WHITE.WithAlpha(0.5f)); }, 5000, 1e-3},
        AreaCase{"line", [](DrawList& l) {
                     // 100 long and 4 wide gives 400: the ends are cut square at the end points
                     // and add no length.
                     const std::vector<Vec2> line = {{10, 10}, {110, 10}};
                     l.StrokePolyline(line, 4, WHITE);
                 }, 400, 2e-2},
        AreaCase{"hairline", [](DrawList& l) {
                     // At half a pixel wide there is no room for solid vertices half a pixel
                     // inside both edges, yet the coverage must still come to 100 * 0.5 = 50.
                     const std::vector<Vec2> line = {{10, 10}, {110, 10}};
                     l.StrokePolyline(line, 0.5f, WHITE);
                 }, 50, 3e-2},
        AreaCase{"ring", [](DrawList& l) { l.StrokeCircle({100, 100}, 50, 4, WHITE); }, 2 * PI * 50 * 4, 5e-3},
        AreaCase{"half_arc", [](DrawList& l) { l.StrokeArc({100, 100}, 50, 0, 180, 4, WHITE); }, PI * 50 * 4, 2e-2},
        AreaCase{"subpixel_dot", [](DrawList& l) { l.FillCircle({5, 5}, 0.3f, WHITE); }, PI * 0.09, 0.1}),
    [](const auto& info) { return info.param.name; });

// Solid vertices sit half a pixel inside the edge, the alpha-0 rim half a pixel outside, for
// small shapes (fanned) and large ones (cut into slabs) alike.
TEST(Feather, RimOfAlphaZeroHalfAPixelOutsideTheEdge) {
    for (float radius : {10.0f, 40.0f, 300.0f}) {
        DrawList list;
        list.FillCircle({500, 500}, radius, WHITE);
        size_t rim = 0;
        float solidMax = 0;
        for (const DrawVertex& v : list.Vertices()) {
            const float d = Vec2::Distance(v.position, {500, 500});
            ASSERT_TRUE(v.color.a == 0.0f || v.color.a == 1.0f);
            if (v.color.a == 0.0f) {
                ++rim;
                EXPECT_NEAR(d, radius + 0.5f, 0.25f) << radius;  // within the quarter-pixel roundness
            } else {
                // Solid vertices may also lie deep inside the shape, so only the farthest one
                // tells where the solid core ends.
                solidMax = std::max(solidMax, d);
            }
        }
        // Guards against a pass with no rim at all, since the distance check above runs only for
        // rim vertices.
        EXPECT_GT(rim, 8u);
        EXPECT_NEAR(solidMax, radius - 0.5f, 0.25f) << radius;
    }
}

// Reversing the points and flipping y each turn the winding around on screen, so the four
// combinations include both on-screen windings, each reached in two ways. Which side is outside
// has to be judged after the transform; otherwise the rim would fall inside the shape in some of
// them.
TEST(Feather, ConcaveRimLiesOutsideInEitherWindingAndUnderAFlip) {
    for (bool reversed : {false, true}) {
        for (float flip : {1.0f, -1.0f}) {
            std::vector<Vec2> shape = L_SHAPE;
            if (reversed) std::reverse(shape.begin(), shape.end());
            DrawList list;
            list.Translate({200, 200});
            list.Scale({1, flip});  // world space draws with y flipped
            list.FillPolygon(shape, WHITE);
            std::vector<Vec2> onScreen;
            // Repeats the transform by hand to get an independent outline. With flip at -1, the
            // point {50, 150} lands at {250, 50}.
            for (Vec2 p : L_SHAPE) onScreen.push_back({200 + p.x, 200 + flip * p.y});
            // An empty list would pass the loop below without checking anything.
            ASSERT_FALSE(list.Vertices().empty());
            // The half-pixel offsets keep vertices off the outline itself, where the inside test
            // could go either way.
            for (const DrawVertex& v : list.Vertices())
                EXPECT_EQ(PointInPolygon(onScreen, v.position), v.color.a > 0) << v.position.x << "," << v.position.y;
            EXPECT_NEAR(CoveredArea(list), 12500, 25);
        }
    }
}

TEST(Feather, StrokeHasSolidCoreAndClearEdges) {
    DrawList list;
    // The middle point lies on a straight run, so the join there must not widen or pinch the
    // stroke.
    const std::vector<Vec2> line = {{0, 50}, {100, 50}, {200, 50}};
    list.StrokePolyline(line, 6, WHITE);
    float minX = INFINITY, maxX = -INFINITY, solidMinX = INFINITY, solidMaxX = -INFINITY;
    for (const DrawVertex& v : list.Vertices()) {
        const float offset = std::fabs(v.position.y - 50);
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        // Half the width is 3, so the clear edge belongs at 3.5 and the solid core at 2.5 from the
        // centre line.
        if (v.color.a == 0.0f) {
            EXPECT_NEAR(offset, 3.5f, 0.01f);
        } else {
            EXPECT_NEAR(offset, 2.5f, 0.01f);
            solidMinX = std::min(solidMinX, v.position.x);
            solidMaxX = std::max(solidMaxX, v.position.x);
        }
    }
    // Butt ends feather across the end point too.
    EXPECT_NEAR(minX, -0.5f, 0.01f);
    EXPECT_NEAR(maxX, 200.5f, 0.01f);
    EXPECT_NEAR(solidMinX, 0.5f, 0.01f);
    EXPECT_NEAR(solidMaxX, 199.5f, 0.01f);
}

double BoundingBoxArea(const DrawList& list) {
    double sum = 0;
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec2 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        sum += (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) * (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
    }
    return sum;
}

// A terrain outline of 203 points: 201 along a wavy top from x = 0 to 1800, then the two bottom
// corners. The top swings 80 pixels around y = 500 for a little over two waves.
std::vector<Vec2> Hill() {
    std::vector<Vec2> hill;
    for (int i = 0; i <= 200; ++i) hill.push_back({static_cast<float>(i) * 9, 500 - 80 * std::sin(static_cast<float>(i) * 0.07f)});
    hill.push_back({1800, 1080});
    hill.push_back({0, 1080});
    return hill;
}

TEST(Triangles, CountsStayProportionalToOutlinePoints) {
    // Small shapes: one core triangle per point (ear clipping) plus two rim triangles per edge.
    std::vector<Vec2> smallL;
    // Shrunk to 30 pixels across, the shape counts as small and is not cut into slabs, which would
    // add triangles and break the exact count below.
    for (Vec2 p : L_SHAPE) smallL.push_back(p * 0.2f);
    DrawList concave;
    concave.FillPolygon(smallL, WHITE);
    // For 6 points this is 4 core triangles plus 12 for the rim, 16 in all.
    EXPECT_EQ(TriangleCount(concave), (smallL.size() - 2) + 2 * smallL.size());

    const std::vector<Vec2> hill = Hill();
    DrawList terrain;
    terrain.FillPolygon(hill, WHITE);
    // The rim alone accounts for two triangles per edge. The upper bound of 8 per point leaves
    // room for slab cuts but fails if the count grows faster than the outline.
    EXPECT_GE(TriangleCount(terrain), 2 * hill.size());
    EXPECT_LE(TriangleCount(terrain), 8 * hill.size());

    DrawList circle;
    circle.FillCircle({500, 500}, 100, WHITE);
    EXPECT_GE(TriangleCount(circle), 30u);
    EXPECT_LE(TriangleCount(circle), 600u);
    DrawList small;
    small.FillCircle({500, 500}, 4, WHITE);
    // A smaller circle needs fewer segments to look equally round, so its count must drop.
    EXPECT_LT(TriangleCount(small), TriangleCount(circle));
}

// A software rasteriser visits every pixel of each triangle's bounding box: big fills must not
// turn into long slivers (a terrain ear-clipped from its bottom corners costs many times its
// area). A triangle's box is at least twice its area, so 2.5 leaves little room for slivers.
TEST(Triangles, LargeFillsKeepBoundingBoxesCloseToTheirArea) {
    const std::vector<Vec2> hill = Hill();
    DrawList terrain;
    terrain.FillPolygon(hill, WHITE);
    // The signed area depends on the winding of the outline, hence the absolute value.
    EXPECT_LT(BoundingBoxArea(terrain), 2.5 * std::fabs(PolygonSignedArea(hill)));
    DrawList circle;
    circle.FillCircle({500, 500}, 300, WHITE);
    EXPECT_LT(BoundingBoxArea(circle), 2.5 * PI * 300 * 300);
    DrawList sky;
    // A rect split along its diagonal gives two triangles that each have the full rect as their
    // box, so even an ideal split costs twice the area. The remaining 0.5 has to cover the rim.
    sky.FillRectGradient({0, 0, 1920, 1080}, Color::Hex(0x5DB8F5), Color::Hex(0xCDEBFF));
    EXPECT_LT(BoundingBoxArea(sky), 2.5 * 1920 * 1080);
}

// Rect gradients are uniform bands no more than one 8-bit step apart: they read as smooth.
TEST(Gradient, RectBandsRunFromTopToBottomColourInInvisibleSteps) {
    DrawList list;
    const Color top = Color::Hex(0x5DB8F5), bottom = Color::Hex(0xCDEBFF);
    // Red changes most, from 0x5D to 0xCD, which is 112 steps of 1/255 over 1000 pixels. Bands can
    // therefore be about 9 pixels high on average.
    list.FillRectGradient({0, 0, 100, 1000}, top, bottom);
    constexpr float STEP = 1.0f / 255.0f;
    Color previous = top;
    float previousY = -INFINITY;
    for (const DrawVertex& v : list.Vertices()) {
        // Rim vertices lie outside the rect and would upset the top-to-bottom walk over the bands.
        if (v.color.a == 0.0f) continue;
        // The solid core starts half a pixel inside the edge, at y = 0.5, so this picks out its
        // topmost vertices; the check at 999 does the same for the bottom.
        if (v.position.y < 1) {
            EXPECT_NEAR(v.color.r, top.r, STEP);
        }
        if (v.position.y > 999) {
            EXPECT_NEAR(v.color.r, bottom.r, STEP);
        }
        // Only a vertex lower than all those before it is compared, so the walk relies on bands
        // being recorded from top to bottom. The infinite start value lets the first vertex in.
        if (v.position.y > previousY) {  // a new band
            EXPECT_LE(std::fabs(v.color.r - previous.r), STEP + 1e-6f);
            EXPECT_LE(std::fabs(v.color.g - previous.g), STEP + 1e-6f);
            EXPECT_LE(std::fabs(v.color.b - previous.b), STEP + 1e-6f);
            // Red rises from top to bottom here, so a drop would mean bands out of order.
            EXPECT_GE(v.color.r, previous.r - 1e-6f);
            previous = v.color;
            previousY = v.position.y;
        }
    }
    // The last band compared must have reached the bottom colour, which shows that the walk
    // covered the full height.
    EXPECT_NEAR(previous.r, bottom.r, STEP);
    EXPECT_NEAR(CoveredArea(list), 100000, 100);
}

TEST(Gradient, PolygonVerticesTakeTheColourOfTheirHeight) {
    DrawList list;
    const VerticalGradient g{0, {1, 0, 0, 1}, 150, {0, 0, 1, 1}};
    list.FillPolygonGradient(L_SHAPE, g);
    for (const DrawVertex& v : list.Vertices()) {
        // No transform is set, so a vertex's y is also its height in the gradient. Rim vertices
        // are checked too: they must keep the shape's colour at alpha 0, or the soft edge would
        // fade through another colour.
        const Color expected = g.At(v.position.y);
        EXPECT_NEAR(v.color.r, expected.r, 0.01f) << v.position.y;
        EXPECT_NEAR(v.color.b, expected.b, 0.01f) << v.position.y;
    }
    // Heights beyond either end take the end colour unchanged, which also serves rim vertices just
    // above y = 0 or below 150.
    EXPECT_EQ(g.At(-5), g.color0);
    EXPECT_EQ(g.At(400), g.color1);
    EXPECT_NEAR(g.At(75).r, 0.5f, 1e-6f);
}

TEST(Commands, KeepDrawOrderAndMergeNeighbouringShapes) {
    DrawList list;
    list.FillRect({0, 0, 10, 10}, WHITE);
    list.FillCircle({5, 5}, 3, WHITE);
    list.DrawText("12", {5, 5}, {});
    list.FillRect({0, 0, 10, 10}, WHITE);
    const auto& c = list.Commands();
    // Four draws give three commands: the rect and circle share one, and the text between them
    // keeps the last rect from joining it.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].type, DrawCommandType::Triangles);
    EXPECT_EQ(c[1].type, DrawCommandType::Text);
    EXPECT_EQ(c[2].type, DrawCommandType::Triangles);
    EXPECT_EQ(c[0].first, 0u);
    // The text takes up no indices, so the second run of triangles starts exactly where the first
    // ended.
    EXPECT_EQ(c[2].first, c[0].count);
    EXPECT_EQ(c[2].first + c[2].count, list.Indices().size());
    // For a text command, first is a position in Texts(), not in Indices().
    EXPECT_EQ(list.Texts()[c[1].first].text, "12");
}

TEST(Commands, AppendedListKeepsItsOrderAndValidIndices) {
    DrawList layer;
    layer.FillCircle({50, 50}, 10, WHITE);
    layer.DrawText("A", {0, 0}, {});
    DrawList frame;
    frame.FillRect({0, 0, 100, 100}, WHITE);
    frame.AppendDrawList(layer);
    frame.AppendDrawList(layer);
    // Appending must shift the layer's indices past the vertices already in the frame. Unshifted
    // ones could still be in range and pass the loop below, so the painted area is checked as
    // well.
    EXPECT_NEAR(CoveredArea(frame), 10000 + 2 * PI * 100, 10);
    for (uint32_t i : frame.Indices()) ASSERT_LT(i, frame.Vertices().size());
    ASSERT_EQ(frame.Commands().size(), 4u);  // rect+circle merged, text, circle, text
    EXPECT_EQ(frame.Texts().size(), 2u);
    // The second copy of the text has to point at entry 1, although it was entry 0 in the layer.
    EXPECT_EQ(frame.Commands()[3].first, 1u);
}

TEST(Commands, BadInputDrawsNothing) {
    DrawList list;
    // NaN makes every ordered comparison false, so a test such as radius <= 0 alone would let it
    // through.
    list.FillCircle({0, 0}, NAN, WHITE);
    list.FillCircle({0, 0}, 0, WHITE);
    list.StrokePolyline(std::vector<Vec2>{{0, 0}}, 3, WHITE);
    list.StrokePolyline(std::vector<Vec2>{{0, 0}, {10, 0}}, 0, WHITE);
    // Three points on one line enclose no area, so there is nothing to fill.
    list.FillPolygon(std::vector<Vec2>{{0, 0}, {10, 0}, {20, 0}}, WHITE);
    list.DrawText("", {0, 0}, {});
    list.DrawText("x", {NAN, 0}, {});
    EXPECT_TRUE(list.IsEmpty());
    // Checked apart from the commands, because leftover indices would shift the ranges of later
    // shapes.
    EXPECT_TRUE(list.Indices().empty());
}

TEST(Commands, ClearForgetsEverythingIncludingTheTransform) {
    DrawList list;
    // The transform and opacity pushed here are not popped, so Clear has to unwind both by itself.
    list.PushTransform();
    list.Translate({5, 5});
    list.PushOpacity(0.5f);
    list.FillRect({0, 0, 10, 10}, WHITE);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.Vertices().empty());
    // A leftover translation or opacity would carry over into whatever is drawn next in a reused
    // list.
    EXPECT_EQ(list.Transform(), Affine2D::Identity());
    EXPECT_EQ(list.Opacity(), 1.0f);
}

}  // namespace
}  // namespace engine
