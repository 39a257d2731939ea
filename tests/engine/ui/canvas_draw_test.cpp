// What a canvas records into a DrawList: hierarchy order, canvas-group opacity, screen scaling.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

// Each test builds a small hierarchy, draws the outer canvas into the fixture's draw list, and
// checks the recorded texts and vertices against pixel values worked out by hand. Label and Place
// add the elements, Draw appends to the list, and MaxAlpha and VertexBounds reduce the vertices to
// numbers that can be compared. Draw does not clear the list, so a test that draws twice clears it
// in between. Positions given to Place have y up, while the recorded results are screen pixels
// with y down.
struct DrawWorld : CanvasWorld {
    void Draw(Canvas& c) { DrawCanvas(c, list); }
    Text* Label(GameObject& parent, const std::string& s) {
        RectTransform* rt = Place(parent, s, AnchorPreset::Center, {0, 0}, {200, 80});
        auto* t = rt->Object()->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
    float MaxAlpha() const {
        float a = 0;
        for (auto& v : list.Vertices()) a = std::max(a, v.color.a);
        return a;
    }
    // The drawn edge: half way between the solid part (half a pixel in) and the feather's
    // transparent rim (half a pixel out).
    Rect VertexBounds() const {
        // Index 0 gathers the solid vertices and index 1 the transparent rim. Both need at least
        // one vertex, or the 1e9 starting values end up in the mean. A left edge at 860 has solid
        // vertices at 860.5 and rim vertices at 859.5, which average to 860.
        Vec2 lo[2] = {{1e9f, 1e9f}, {1e9f, 1e9f}}, hi[2] = {{-1e9f, -1e9f}, {-1e9f, -1e9f}};
        for (auto& v : list.Vertices()) {
            const int k = v.color.a > 0 ? 0 : 1;
            lo[k] = {std::min(lo[k].x, v.position.x), std::min(lo[k].y, v.position.y)};
            hi[k] = {std::max(hi[k].x, v.position.x), std::max(hi[k].y, v.position.y)};
        }
        const Vec2 a = (lo[0] + lo[1]) * 0.5f, b = (hi[0] + hi[1]) * 0.5f;
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
};

TEST_F(DrawWorld, DrawsParentsBeforeChildrenAndSiblingsInOrder) {
    Text* a = Label(*canvas->Object(), "A");
    Label(*a->Object(), "A1");
    Label(*canvas->Object(), "B");
    Canvas* nested = MakeCanvas("Nested");
    nested->Object()->SetParent(canvas->Object(), false);
    Label(*nested->Object(), "N");  // drawn by its own canvas, not twice
    Draw(*canvas);
    ASSERT_EQ(list.Texts().size(), 3u);
    EXPECT_EQ(list.Texts()[0].text, "A");
    EXPECT_EQ(list.Texts()[1].text, "A1");
    EXPECT_EQ(list.Texts()[2].text, "B");
    EXPECT_EQ(list.Transform(), Affine2D::Identity());  // left as found
    EXPECT_FLOAT_EQ(list.Opacity(), 1.0f);
}

TEST_F(DrawWorld, CanvasGroupsMultiplyTheAlphaOfTheirSubtree) {
    RectTransform* outer = Place(*canvas->Object(), "Outer", AnchorPreset::Stretch, {0, 0}, {0, 0});
    outer->Object()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = Place(*outer->Object(), "Inner", AnchorPreset::Center, {0, 0}, {100, 100});
    inner->Object()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->Object()->AddComponent<Image>();
    Draw(*canvas);
    // The outer 0.5 times the inner 0.5; a group that replaced its parent's alpha would give 0.5
    // here.
    EXPECT_NEAR(MaxAlpha(), 0.25f, 1e-6f);
    list.Clear();
    outer->Object()->GetComponent<CanvasGroup>()->SetAlpha(0);
    Draw(*canvas);
    // The inner group is still at 0.5, but the product is 0, and then nothing is recorded at all,
    // not even transparent vertices.
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(DrawWorld, ShapesAndTextScaleWithTheScreen) {
    SetScreen(1280, 720);
    RectTransform* panel = Place(*canvas->Object(), "Panel", AnchorPreset::TopLeft, {80, -30}, {300, 150});
    panel->Object()->AddComponent<Image>()->SetRoundedRect(24);
    auto* t = panel->Object()->AddComponent<Text>();
    t->SetText("12");
    t->SetFontSize(56);
    t->SetAlignment(TextAnchor::MiddleLeft);
    Draw(*canvas);
    // At 1280x720 one canvas unit is 2/3 of a pixel: 80 in gives 53.333, 30 down gives 20, and
    // 300x150 becomes 200x100. The text's y of 70 below is that top edge plus half the height.
    ExpectRectNear(VertexBounds(), {53.333f, 20, 200, 100}, 0.1f);
    ASSERT_EQ(list.Texts().size(), 1u);
    const TextItem& item = list.Texts()[0];
    EXPECT_NEAR(item.style.sizePx, 56 * 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(item.position.x, 53.333f, 1e-3f);  // the left edge, half way down
    EXPECT_NEAR(item.position.y, 70, 1e-3f);
    EXPECT_NEAR(item.angleDegrees, 0, 1e-4f);
}

TEST_F(DrawWorld, RotatedTextTurnsTheWayTheCanvasDoes) {
    RectTransform* rt = Place(*canvas->Object(), "Banner", AnchorPreset::Center, {0, 0}, {400, 100});
    rt->GetTransform().SetLocalEulerAngles({0, 0, 10});  // counter-clockwise on the canvas
    rt->Object()->AddComponent<Text>()->SetText("Win");
    Draw(*canvas);
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_NEAR(list.Texts()[0].angleDegrees, -10, 1e-3f);  // clockwise-positive on screen
}

TEST_F(DrawWorld, PressFeedbackShrinksWhatIsDrawn) {
    RectTransform* rt = Place(*canvas->Object(), "Btn", AnchorPreset::Center, {0, 0}, {200, 100});
    rt->Object()->AddComponent<Image>();
    rt->SetFeedbackScale(0.5f);
    Draw(*canvas);
    // The full rect is 860..1060 by 490..590. Half of it about the centre (960, 540) starts at
    // 910, 515.
    ExpectRectNear(VertexBounds(), {910, 515, 100, 50}, 0.1f);
}

TEST_F(DrawWorld, RadialAndHorizontalFillsCoverTheirShare) {
    RectTransform* rt = Place(*canvas->Object(), "Timer", AnchorPreset::Center, {0, 0}, {200, 100});
    auto* image = rt->Object()->AddComponent<Image>();
    image->SetFill(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    Draw(*canvas);
    ExpectRectNear(VertexBounds(), {860, 490, 50, 100}, 0.1f);
    // The fill changes before the second draw, so the image is recorded afresh into the list's own
    // vertices, where VertexBounds looks. Drawn again unchanged, it would come back as a layer
    // instead.
    list.Clear();
    image->SetFill(FillMethod::Radial);
    image->SetFillAmount(0.5f);  // clockwise from the top: the right half
    Draw(*canvas);
    ExpectRectNear(VertexBounds(), {960, 490, 100, 100}, 0.1f);
}

}  // namespace
}  // namespace engine::test
