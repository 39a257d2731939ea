/*
 * Checks how the draw list applies its transform and opacity stacks to what it records, and the
 * matrix type underneath. Each test sets up the state first and then draws, because shapes and
 * texts take the transform and opacity in force when they are recorded. Results are read back from
 * the vertices, the text items or the painted area. Many expected numbers allow for the one pixel
 * feather, which straddles the true edge and fades to zero alpha outside.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/affine2d.h"
#include "engine/render/draw_list.h"
#include "tests/engine/render/coverage.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// Bounds of the vertices that have some alpha. The transparent outer rim of the feather is
// skipped, so a shape measures half a pixel less on each side. A list without such vertices yields
// infinite values, not an empty rectangle.
Rect SolidBounds(const DrawList& list) {
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const DrawVertex& v : list.Vertices()) {
        if (v.color.a == 0.0f) continue;
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The right factor acts first: (1,1) is scaled to (2,3) and then moved to (12,3). Swapped, it
// moves to (11,1) and then scales to (22,3). A matrix with a zero scale has no inverse and returns
// the identity.
TEST(Affine2D, ComposesRightToLeftAndInverts) {
    const Affine2D m = Affine2D::Translation({10, 0}) * Affine2D::Scaling({2, 3});
    ExpectNear(m.TransformPoint({1, 1}), {12, 3});
    const Affine2D n = Affine2D::Scaling({2, 3}) * Affine2D::Translation({10, 0});
    ExpectNear(n.TransformPoint({1, 1}), {22, 3});
    const Affine2D r = Affine2D::Translation({5, -7}) * Affine2D::Rotation(30) * Affine2D::Scaling({2, 0.5f});
    for (Vec2 p : {Vec2{0, 0}, Vec2{3, 4}, Vec2{-100, 50}}) ExpectNear(r.Inverse().TransformPoint(r.TransformPoint(p)), p, 1e-3f);
    EXPECT_EQ(Affine2D::Scaling({0, 1}).Inverse(), Affine2D::Identity());
}

TEST(Affine2D, PositiveAngleTurnsXTowardsY) {
    ExpectNear(Affine2D::Rotation(90).TransformPoint({1, 0}), {0, 1});
    EXPECT_NEAR(Affine2D::Rotation(30).RotationDegrees(), 30, 1e-4f);
    EXPECT_NEAR((Affine2D::Scaling({3, 3}) * Affine2D::Rotation(-45)).UniformScale(), 3, 1e-5f);
}

// The turned rectangle covers x 90 to 100 and y 100 to 150. Half a pixel of feather per side
// leaves a solid part from (90.5,100.5), 9 by 49.
TEST(TransformStack, LocalSpaceMovesTurnsAndScalesShapes) {
    DrawList list;
    list.Translate({100, 100});
    list.Rotate(90);
    list.FillRect({0, 0, 50, 10}, {1, 1, 1, 1});  // +x turns to +y: now 10 wide, 50 tall, left of x=100
    const Rect b = SolidBounds(list);
    EXPECT_NEAR(b.x, 90.5f, 0.01f);
    EXPECT_NEAR(b.y, 100.5f, 0.01f);
    EXPECT_NEAR(b.width, 9, 0.01f);
    EXPECT_NEAR(b.height, 49, 0.01f);
}

TEST(TransformStack, PopRestoresAndUnbalancedPopIsHarmless) {
    DrawList list;
    list.Translate({7, 0});
    // The translation was applied before any push, so it is the base state that the extra pop
    // below must keep.
    const Affine2D outer = list.Transform();
    list.PushTransform();
    list.Scale({3, 3});
    list.PushTransform();
    list.Rotate(45);
    list.PopTransform();
    EXPECT_NEAR(list.Transform().UniformScale(), 3, 1e-5f);
    list.PopTransform();
    EXPECT_EQ(list.Transform(), outer);
    list.PopTransform();  // one too many: keeps the transform
    EXPECT_EQ(list.Transform(), outer);
}

TEST(TransformStack, RadiiAndWidthsScaleButTheFeatherStaysOnePixel) {
    DrawList list;
    list.Translate({200, 200});
    list.Scale({4, 4});
    list.FillCircle({0, 0}, 10, {1, 1, 1, 1});
    // Radius 10 times scale 4 is 40, hence an area of PI * 1600 with one percent tolerance.
    EXPECT_NEAR(testing::CoveredArea(list), PI * 1600, PI * 16);
    // The feather does not grow with the scale: rim and solid ring stay a pixel apart.
    float solidMax = 0, rimMin = INFINITY;
    for (const DrawVertex& v : list.Vertices()) {
        const float d = Vec2::Distance(v.position, {200, 200});
        if (v.color.a == 0.0f) rimMin = std::min(rimMin, d);
        else solidMax = std::max(solidMax, d);
    }
    EXPECT_NEAR(rimMin - solidMax, 1.0f, 0.02f);
}

TEST(TransformStack, TextFollowsTheTransformButIsNeverMirrored) {
    DrawList list;
    list.Translate({100, 50});
    list.Scale({2, -2});  // world-style y flip
    list.Rotate(30);      // counter-clockwise in the flipped space...
    TextStyle style;
    style.sizePx = 20;
    style.outlineWidth = 2;
    list.DrawText("7", {0, 0}, style);
    list.DrawText("8", {10, 0}, style);
    ASSERT_EQ(list.Texts().size(), 2u);
    const TextItem& t = list.Texts()[0];
    ExpectNear(t.position, {100, 50});
    EXPECT_NEAR(t.style.sizePx, 40, 1e-4f);
    EXPECT_NEAR(t.style.outlineWidth, 4, 1e-4f);
    EXPECT_NEAR(t.angleDegrees, -30, 1e-3f);  // ...so counter-clockwise on screen
    // The second text starts at local (10,0). Turning by 30 degrees gives about (8.66,5), the
    // flipped scale makes it (17.32,-10), and the translation puts it at about (117.32,40).
    ExpectNear(list.Texts()[1].position, {100 + 20 * std::cos(30 * DEG2RAD), 50 - 20 * std::sin(30 * DEG2RAD)}, 1e-3f);
}

TEST(Opacity, MultipliesNestedGroupsAndPopsBack) {
    DrawList list;
    list.PushOpacity(0.5f);
    list.PushOpacity(0.5f);
    list.FillRect({0, 0, 100, 100}, {1, 1, 1, 0.8f});
    TextStyle style;
    list.DrawText("x", {0, 0}, style);
    list.PopOpacity();
    EXPECT_EQ(list.Opacity(), 0.5f);
    list.PopOpacity();
    list.PopOpacity();  // unbalanced: ignored
    EXPECT_EQ(list.Opacity(), 1.0f);
    // Both groups multiply into the colour's own alpha: 0.8 * 0.5 * 0.5 is 0.2, so 10000 pixels
    // count as 2000.
    EXPECT_NEAR(testing::CoveredArea(list), 10000 * 0.8 * 0.25, 5);
    EXPECT_NEAR(list.Texts()[0].style.color.a, 0.25f, 1e-6f);
    EXPECT_NEAR(list.Texts()[0].style.outlineColor.a, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace engine
