// Anchors, pivots and anchored positions on the reference canvas, seen on four screens: the
// reference 1920x1080, a smaller 16:9 (everything scales by 2/3), a wide 20:9 phone (the canvas
// gets wider, the height stays 1080 units) and a 4:3 tablet (the canvas gets higher, the width
// stays 1920 units).
#include <gtest/gtest.h>

#include <vector>

#include "ui_test_support.h"

namespace engine::test {
namespace {

// Places elements by anchors, pivot, position and size, and compares where they land in screen
// pixels with values worked out by hand. The table-driven test runs every layout case on every
// entry of SCREENS; the tests after it cover the canvas scale, nested scale and rotation, tweens,
// stretched sizes and the way back from screen to element. Layout values are canvas units with y
// up, and results are pixels with y down, so a vertical position is flipped as well as scaled. The
// screen can change after an element is placed, and its rect follows.
struct Screen {
    int width, height;
};
// In this order the scales are 1, 2/3, 1 and 1024/1920 = 0.5333, and the canvas sizes are
// 1920x1080, 1920x1080, 2400x1080 and 1920x1440. The expected rects below are matched by index, so
// reordering or adding a screen means editing every case and the loop's bound.
const Screen SCREENS[4] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {1024, 768}};

struct LayoutCase {
    const char* what;
    // Anchors are fractions of the parent with (0, 0) at the bottom left, and the pivot is a
    // fraction of the element itself. sizeDelta is added to the span between the anchors, so it is
    // the whole size when they coincide and an inset when it is negative: 1920 - 100 = 1820.
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected[4];  // screen pixels (y down) on each of SCREENS
};

const std::vector<LayoutCase> CASES = {
    {"top-left corner, 80 in and 30 down",
     {0, 1}, {0, 1}, {0, 1}, {80, -30}, {200, 100},
     {{80, 30, 200, 100}, {53.333f, 20, 133.333f, 66.667f}, {80, 30, 200, 100}, {42.667f, 16, 106.667f, 53.333f}}},
    {"top-right corner keeps its margin on a wider screen",
     {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120},
     {{1760, 40, 120, 120}, {1173.333f, 26.667f, 80, 80}, {2240, 40, 120, 120}, {938.667f, 21.333f, 64, 64}}},
    {"centred popup moved 600 below its place",
     {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {800, 500},
     {{560, 890, 800, 500}, {373.333f, 593.333f, 533.333f, 333.333f}, {800, 890, 800, 500},
      {298.667f, 570.667f, 426.667f, 266.667f}}},
    {"stretched over the canvas with 50 inset on every side",
     {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100},
     {{50, 50, 1820, 980}, {33.333f, 33.333f, 1213.333f, 653.333f}, {50, 50, 2300, 980}, {26.667f, 26.667f, 970.667f, 714.667f}}},
    {"bottom bar stretched across, 20 up from the bottom",
     {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 96},
     {{20, 964, 1880, 96}, {13.333f, 642.667f, 1253.333f, 64}, {20, 964, 2360, 96}, {10.667f, 706.133f, 1002.667f, 51.2f}}},
    {"pivot off-centre: the anchored position places the pivot",
     {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {300, 100},
     {{660, 440, 300, 100}, {440, 293.333f, 200, 66.667f}, {900, 440, 300, 100}, {352, 330.667f, 160, 53.333f}}},
};

TEST_F(UiWorld, AnchorsPivotAndAnchoredPositionOnFourScreens) {
    Canvas* canvas = MakeCanvas();
    for (const LayoutCase& c : CASES) {
        GameObject* o = canvas->Object()->CreateChild(c.what);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        for (int s = 0; s < 4; ++s) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << SCREENS[s].width << "x" << SCREENS[s].height);
            // Set anew for each case, because the case before it leaves the tablet size behind.
            SetScreen(SCREENS[s].width, SCREENS[s].height);
            ExpectRectNear(rt->ScreenRect(), c.expected[s]);
        }
    }
}

TEST_F(UiWorld, CanvasFitsTheScreenByItsSmallerSide) {
    Canvas* canvas = MakeCanvas();
    struct Case {
        Screen screen;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of width / 1920 and height / 1080. For 1080x2340 that is 0.5625
    // against 2.1667, so the canvas is 1080 / 0.5625 = 1920 wide and 2340 / 0.5625 = 4160 high.
    for (const Case& c : std::vector<Case>{{{1920, 1080}, 1, {1920, 1080}},
                                           {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
                                           {{2400, 1080}, 1, {2400, 1080}},
                                           {{1024, 768}, 1024.0f / 1920.0f, {1920, 1440}},
                                           {{800, 600}, 800.0f / 1920.0f, {1920, 1440}},
                                           {{1080, 2340}, 1080.0f / 1920.0f, {1920, 4160}},
                                           {{3840, 2160}, 2, {1920, 1080}}}) {
        SetScreen(c.screen.width, c.screen.height);
        EXPECT_FLOAT_EQ(canvas->Scale(), c.scale);
        EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-3f);
        // The canvas's top-right corner is the screen's top-right pixel.
        const Vec2 corner = canvas->CanvasToScreen(canvas->Size());
        EXPECT_NEAR(corner.x, c.screen.width, 1e-2f);
        // The top of the canvas is its largest y but row 0 on screen, so a missing flip would show
        // here as the full screen height.
        EXPECT_NEAR(corner.y, 0, 1e-2f);
    }
    EXPECT_FLOAT_EQ(CanvasScaleFor(1920, 0), 1.0f);  // a zero side never divides
    EXPECT_FLOAT_EQ(CanvasScaleFor(0, 1080), 1.0f);
}

TEST_F(UiWorld, ChildrenFollowTheirParentsRectScaleAndRotation) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Place(*canvas->Object(), "Panel", AnchorPreset::Center, {0, 0}, {400, 200});
    RectTransform* corner = Place(*panel->Object(), "Corner", AnchorPreset::TopRight, {-10, -10}, {40, 40});
    // In the panel's rect: 10 in from its top-right corner (panel spans 760..1160 x 440..640 on screen).
    ExpectRectNear(corner->ScreenRect(), {1110, 450, 40, 40});
    EXPECT_FLOAT_EQ(corner->Size().x, 40);

    RectTransform* dot = Place(*panel->Object(), "Dot", AnchorPreset::Center, {100, 0}, {10, 10});
    panel->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(dot->ScreenCenter().x, 960 + 200, 1e-3f);  // the parent's scale moves it twice as far
    EXPECT_NEAR(dot->ScreenRect().width, 20, 1e-3f);
    EXPECT_FLOAT_EQ(dot->Size().x, 10);  // its own size in canvas units is unchanged

    // Back to scale 1 first, or the dot would end up 200 pixels above the centre instead of 100.
    panel->GetTransform().SetLocalScale({1, 1, 1});
    panel->GetTransform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise, as on the canvas
    EXPECT_NEAR(dot->ScreenCenter().x, 960, 1e-3f);
    EXPECT_NEAR(dot->ScreenCenter().y, 540 - 100, 1e-3f);  // +x of the panel now points up the screen
}

TEST_F(UiWorld, AnchoredPositionIsTheTransformsLocalPositionSoEngineTweensMoveIt) {
    Canvas* canvas = MakeCanvas();
    // Anchored to the top edge, a y of 80 puts the bar just above the visible screen, and moving
    // it to 0 slides it down flush with the edge.
    RectTransform* bar = Place(*canvas->Object(), "Bar", AnchorPreset::Top, {0, 80}, {600, 100});
    EXPECT_EQ(bar->GetTransform().LocalPosition().XY(), Vec2(0, 80));
    engine.Tweens().LocalMove(bar->GetTransform(), {0, 0, 0}, 0.2f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(bar->AnchoredPosition(), Vec2(0, 0));
    ExpectRectNear(bar->ScreenRect(), {660, 0, 600, 100});
}

TEST_F(UiWorld, SetSizeWorksWithStretchedAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Place(*canvas->Object(), "Panel", AnchorPreset::Center, {0, 0}, {400, 200});
    GameObject* o = panel->Object()->CreateChild("Fill");
    auto* fill = o->AddComponent<RectTransform>();
    // The anchors span half the width and the full height of the 400x200 panel, which is 200x200.
    // For a size of 300x50 the delta has to be 300 - 200 = 100 and 50 - 200 = -150.
    fill->SetAnchors({0, 0}, {0.5f, 1});
    fill->SetSize({300, 50});
    EXPECT_EQ(fill->SizeDelta(), Vec2(100, -150));
    EXPECT_EQ(fill->Size(), Vec2(300, 50));
}

TEST_F(UiWorld, ScreenToLocalRefusesAnElementScaledToNothing) {
    Canvas* canvas = MakeCanvas();
    RectTransform* popup = Place(*canvas->Object(), "Popup", AnchorPreset::Center, {0, 0}, {400, 200});
    auto inside = popup->ScreenToLocal({960, 540});
    ASSERT_TRUE(inside.has_value());
    // Local points are measured from a corner of the rect, not from the pivot, so the centre of a
    // 400x200 popup is (200, 100).
    EXPECT_NEAR(inside->x, 200, 1e-3f);
    EXPECT_NEAR(inside->y, 100, 1e-3f);
    // With a scale of zero every local point lands on the same pixel, so there is no way back and
    // the result is empty. Callers have to check it before use.
    popup->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(popup->ScreenToLocal({960, 540}).has_value());
}

}  // namespace
}  // namespace engine::test
