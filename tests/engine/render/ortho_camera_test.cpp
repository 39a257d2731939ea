/*
 * Exercises the orthographic camera's arithmetic with no engine or window: the tests build a
 * camera from a pixel size, move or zoom it, and compare its conversions with points worked out by
 * hand. The parameterised suite then checks the two conversions against each other and against the
 * matrix form on several screens. There, pixel results get a wider tolerance than world ones,
 * because the numbers are larger and lose more in float.
 */
#include "engine/render/ortho_camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(OrthoCamera, DefaultViewIsTwentyUnitsHigh) {
    OrthoCamera cam(1920, 1080);
    EXPECT_EQ(cam.OrthographicSize(), 10.0f);
    // The size is half the view's height, so 1080 pixels cover 2 * 10 units, which is 54 pixels
    // per unit.
    EXPECT_NEAR(cam.PixelsPerUnit(), 54.0f, 1e-4f);
    const Rect view = cam.ViewRect();
    EXPECT_NEAR(view.height, 20.0f, 1e-4f);
    EXPECT_NEAR(view.width, 20.0f * 16.0f / 9.0f, 1e-3f);
    ExpectNear(view.Center(), {0, 0});
}

TEST(OrthoCamera, WorldYUpIsScreenYDown) {
    OrthoCamera cam(800, 600);
    cam.SetPosition({3, 4});
    // At 600 / 20 = 30 pixels per unit, the camera's own position lands mid-screen, and 10 units
    // up moves 300 pixels, to y = 0.
    ExpectNear(cam.WorldToScreen({3, 4}), {400, 300});
    ExpectNear(cam.WorldToScreen({3, 14}), {400, 0});   // top edge of the view
    ExpectNear(cam.WorldToScreen({3, -6}), {400, 600});  // bottom edge
    EXPECT_LT(cam.WorldToScreen({3, 5}).y, 300.0f);
    EXPECT_GT(cam.WorldToScreen({4, 4}).x, 400.0f);
    // The y flip pairs the bottom-left pixel corner with the view's smallest world corner, and the
    // top-right one with its largest.
    ExpectNear(cam.ScreenToWorld({0, 600}), cam.ViewRect().Min());
    ExpectNear(cam.ScreenToWorld({800, 0}), cam.ViewRect().Max());
}

struct RoundTripCase {
    int width, height;
    Vec2 position;
    float size;
};

class OrthoCameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(OrthoCameraRoundTrip, ScreenToWorldUndoesWorldToScreen) {
    const RoundTripCase& c = GetParam();
    OrthoCamera cam(c.width, c.height);
    cam.SetPosition(c.position);
    cam.SetOrthographicSize(c.size);
    const Affine2D m = cam.WorldToScreenTransform();
    for (Vec2 w : {Vec2{0, 0}, Vec2{-12.5f, 3.25f}, Vec2{100, -40}, c.position + Vec2{1, 1}}) {
        ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(w)), w, 1e-3f);
        ExpectNear(m.TransformPoint(w), cam.WorldToScreen(w), 1e-2f);
    }
    for (Vec2 s : {Vec2{0, 0}, Vec2{17, 230}, Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}})
        ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(s)), s, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, OrthoCameraRoundTrip,
                         ::testing::Values(RoundTripCase{1920, 1080, {0, 0}, 10}, RoundTripCase{640, 360, {25, -3}, 10},
                                           RoundTripCase{1080, 2340, {-8, 40}, 6.5f}, RoundTripCase{1001, 3, {1, 1}, 0.5f}));

TEST(OrthoCamera, AspectIsAFloatDivision) {
    OrthoCamera cam(1001, 1000);
    EXPECT_NEAR(cam.Aspect(), 1.001f, 1e-6f);
    cam.SetScreenSize(640, 960);
    // Integer division would give 0 here and exactly 1 for the 1001 by 1000 screen above.
    EXPECT_NEAR(cam.Aspect(), 2.0f / 3.0f, 1e-6f);
}

TEST(OrthoCamera, RefusesEmptyScreensAndSizesKeepingThePreviousOnes) {
    OrthoCamera cam(640, 360);
    cam.SetScreenSize(640, 0);
    cam.SetScreenSize(0, 360);
    cam.SetScreenSize(-5, -5);
    EXPECT_EQ(cam.ScreenWidth(), 640);
    EXPECT_EQ(cam.ScreenHeight(), 360);
    EXPECT_TRUE(std::isfinite(cam.Aspect()));
    cam.SetOrthographicSize(0);
    cam.SetOrthographicSize(-2);
    // NaN compares false with everything, so a plain "size <= 0" test would let it through; it has
    // to be refused on its own account.
    cam.SetOrthographicSize(NAN);
    EXPECT_EQ(cam.OrthographicSize(), 10.0f);
    ExpectNear(cam.WorldToScreen({0, 0}), {320, 180});
    OrthoCamera zero(0, 0);  // a minimised window at start-up still gives a usable camera
    EXPECT_GT(zero.ScreenHeight(), 0);
}

TEST(OrthoCamera, ZoomChangesScaleAroundThePosition) {
    OrthoCamera cam(1000, 500);
    cam.SetPosition({10, 10});
    cam.SetOrthographicSize(5);
    EXPECT_NEAR(cam.PixelsPerUnit(), 50, 1e-4f);
    // 500 / (2 * 5) = 50 pixels per unit, so one unit right of the position is 500 + 50 = 550.
    ExpectNear(cam.WorldToScreen({11, 10}), {550, 250});
    EXPECT_NEAR(cam.ViewRect().height, 10, 1e-4f);
}

}  // namespace
}  // namespace engine
