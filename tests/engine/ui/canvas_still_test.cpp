// Resting graphics are handed to the list as kept pictures; anything that changes is drawn
// afresh at once and kept again only once it rests, so a kept picture never shows an old state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"
#include "ui_test_support.h"
#include "tests/engine/render/drawn_vertices.h"

namespace engine::test {
namespace {

// Draws the same canvas frame after frame and checks whether each graphic arrives as plain
// triangles or inside a kept layer. Draw empties the list first, so the list holds just the latest
// frame, and what is remembered between frames must live outside it. A graphic has to look the
// same in two draws running before it is kept, which is why the tests draw twice before they
// expect a layer. The helpers that look at colours and edges work in both states, so one check
// serves a fresh frame and a kept one.
struct StillWorld : CanvasWorld {
    void Draw() {
        list.Clear();
        DrawCanvas(*canvas, list);
    }
    Image* Panel(const std::string& name, Vec2 position) {
        RectTransform* rt = Place(*canvas->Object(), name, AnchorPreset::Center, position, {200, 100});
        auto* image = rt->Object()->AddComponent<Image>();
        image->SetRoundedRect(20);
        image->SetColor(Color::Hex(0x3A8DF0));
        return image;
    }
    // Counts the triangle commands of the list itself. Triangles inside a layer's content are not
    // included, so 0 means that every shape came from a kept picture.
    int TriangleCommands() const {
        int n = 0;
        for (const DrawCommand& c : list.Commands()) n += c.type == DrawCommandType::Triangles;
        return n;
    }
    std::vector<DrawVertex> AllVertices() const { return DrawnVertices(list); }
    bool Shows(Color c) const { return DrawnColor(list, c); }
    float MinX() const { return DrawnLeftEdge(list); }
};

TEST_F(StillWorld, ARestingImageIsKeptAfterOneFrameAndNotRecordedAgain) {
    Panel("A", {0, 0});
    Draw();
    EXPECT_TRUE(list.Layers().empty());  // first seen: drawn afresh
    EXPECT_GT(TriangleCommands(), 0);
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_EQ(TriangleCommands(), 0);
    // Copied, not referenced, because the next Draw clears the list that holds the item.
    const LayerItem first = list.Layers()[0];
    EXPECT_FALSE(first.content->Vertices().empty());
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_EQ(list.Layers()[0].id, first.id);
    EXPECT_EQ(list.Layers()[0].revision, first.revision);  // the same recording
    EXPECT_EQ(list.Layers()[0].content, first.content);
}

// A screen opening at rest: its canvas's first drawing already keeps what rests, so the second
// frame draws nothing again; what shows on it later is drawn afresh first, as ever.
TEST_F(StillWorld, ACanvasKeepsWhatItHoldsFromItsFirstDrawing) {
    canvas = MakeFreshCanvas("Opening");
    Panel("A", {-300, 0});
    Panel("B", {300, 0});
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);  // the two neighbours as one picture
    EXPECT_EQ(TriangleCommands(), 0);
    EXPECT_TRUE(Shows(Color::Hex(0x3A8DF0)));
    const LayerItem first = list.Layers()[0];
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_EQ(list.Layers()[0].revision, first.revision);  // not recorded again

    Panel("Later", {0, 300});
    Draw();
    EXPECT_GT(TriangleCommands(), 0);  // first seen after the opening: drawn afresh
    Draw();
    EXPECT_EQ(TriangleCommands(), 0);
}

// Each change must show in the very next frame, and in the picture kept after it.
struct Change {
    const char* what;
    std::function<void(Image&)> change;
    // Must be false for the untouched panel and true once the change is drawn; otherwise the test
    // could pass without the change having had any effect.
    std::function<bool(const StillWorld&)> shows;
};

// The same value that Panel gives its image, so the tint row can work out its expected colour from
// it. The two have to change together.
const Color BLUE = Color::Hex(0x3A8DF0);
const Color RED = Color::Hex(0xE8504A);

// The untouched panel is 200 wide around x 960, so it spans 860 to 1060. Moved by -300 its left
// edge is 960 - 300 - 100 = 560; resized to 600 wide it is 960 - 300 = 660; filled to a quarter
// its right edge is 860 + 50 = 910. The tolerance of 1.5 leaves room for the feathered rim.
const Change CHANGES[] = {
    {"colour", [](Image& i) { i.SetColor(RED); }, [](const StillWorld& w) { return w.Shows(RED); }},
    {"pressed tint", [](Image& i) { i.SetTint({0.5f, 0.5f, 0.5f, 1}); },
     [](const StillWorld& w) { return w.Shows({BLUE.r * 0.5f, BLUE.g * 0.5f, BLUE.b * 0.5f, 1}); }},
    {"moved", [](Image& i) { i.GetRectTransform()->SetAnchoredPosition({-300, 0}); },
     [](const StillWorld& w) { return std::fabs(w.MinX() - 560) < 1.5f; }},
    {"resized", [](Image& i) { i.GetRectTransform()->SetSizeDelta({600, 100}); },
     [](const StillWorld& w) { return std::fabs(w.MinX() - 660) < 1.5f; }},
    {"faded by its group", [](Image& i) { i.Object()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); },
     [](const StillWorld& w) {
         float a = 0;
         for (const DrawVertex& v : w.AllVertices()) a = std::max(a, v.color.a);
         return std::fabs(a - 0.5f) < 1e-4f;
     }},
    {"filled less",
     [](Image& i) {
         i.SetFill(FillMethod::Horizontal);
         i.SetFillAmount(0.25f);
     },
     [](const StillWorld& w) {
         float x = -1e9f;
         for (const DrawVertex& v : w.AllVertices()) x = std::max(x, v.position.x);
         return std::fabs(x - 910) < 1.5f;
     }},
    {"new picture", [](Image& i) { i.SetStillCustomDraw([](DrawList& l, Rect r) { l.FillRect(r, Color::Hex(0x00FF00)); }); },
     [](const StillWorld& w) { return w.Shows(Color::Hex(0x00FF00)); }},
};

struct ChangeWorld : StillWorld, ::testing::WithParamInterface<int> {};

TEST_P(ChangeWorld, IsDrawnAfreshAtOnceAndKeptAgainWhenItRests) {
    const Change& c = CHANGES[GetParam()];
    SCOPED_TRACE(c.what);
    Image* image = Panel("P", {0, 0});
    Draw();
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    const uint64_t kept = list.Layers()[0].revision;
    // Guards the row itself: the old picture must not already pass the check for the new one.
    EXPECT_FALSE(c.shows(*this));
    c.change(*image);
    Draw();
    EXPECT_TRUE(list.Layers().empty());  // changing: not kept
    EXPECT_TRUE(c.shows(*this));
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    // A layer alone proves little here, since it could be the old recording handed out again; the
    // revision has to differ as well.
    EXPECT_NE(list.Layers()[0].revision, kept);  // recorded again with the new state
    EXPECT_TRUE(c.shows(*this));
}

// The range is half open, so it gives each valid index into CHANGES, and a row added there is run
// without a change here. Test names show just the index; the SCOPED_TRACE gives the row's text
// when a check fails.
INSTANTIATE_TEST_SUITE_P(EveryChange, ChangeWorld, ::testing::Range(0, static_cast<int>(std::size(CHANGES))));

TEST_F(StillWorld, PicturesThatAnimateByThemselvesAreDrawnEveryFrame) {
    RectTransform* rt = Place(*canvas->Object(), "Video", AnchorPreset::Center, {0, 0}, {200, 100});
    int draws = 0;
    rt->Object()->AddComponent<Image>()->SetCustomDraw([&draws](DrawList& l, Rect r) {
        ++draws;
        // The colour depends on the call count: the fourth call fills with 0x101010 * 4 =
        // 0x404040, so a stale picture would show a different grey.
        l.FillRect(r, Color::Hex(0x101010 * draws));
    });
    RectTransform* icon = Place(*canvas->Object(), "Icon", AnchorPreset::Center, {300, 0}, {100, 100});
    int iconDraws = 0;
    icon->Object()->AddComponent<Image>()->SetStillCustomDraw([&iconDraws](DrawList& l, Rect r) {
        ++iconDraws;
        l.FillRect(r, Color::Hex(0xFFC83D));
    });
    for (int i = 0; i < 4; ++i) Draw();
    EXPECT_EQ(draws, 4);
    EXPECT_TRUE(Shows(Color::Hex(0x404040)));  // this frame's picture, not the first one
    // Frames three and four replay the recording without calling the function, so a still custom
    // draw must not rely on being called every frame.
    EXPECT_EQ(iconDraws, 2);                    // afresh once, then recorded once into its picture
    EXPECT_EQ(list.Layers().size(), 1u);
}

TEST_F(StillWorld, TextIsDrawnInOrderBetweenKeptRunsAndChangesAtOnce) {
    Panel("Plate", {0, 0});
    Panel("Badge", {0, 120});
    RectTransform* label = Place(*canvas->Object(), "Number", AnchorPreset::Center, {0, 0}, {200, 100});
    auto* number = label->Object()->AddComponent<Text>();
    number->SetText("10");
    Panel("Icon", {0, -120});
    Draw();
    Draw();
    // Plate and badge as one picture, then the number, then the icon: the order as drawn.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[0].type, DrawCommandType::Layer);
    EXPECT_EQ(list.Commands()[1].type, DrawCommandType::Text);
    EXPECT_EQ(list.Commands()[2].type, DrawCommandType::Layer);
    float top = 1e9f, bottom = -1e9f;
    for (const DrawVertex& v : list.Layers()[0].content->Vertices()) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Canvas y points up, so the badge at y 120 is centred at 420 on screen and spans 370 to 470,
    // while the plate spans 490 to 590. Finding both extremes in one layer shows that the two were
    // kept together.
    EXPECT_NEAR(top, 370, 1.5f);  // the badge's top edge ...
    EXPECT_NEAR(bottom, 590, 1.5f);  // ... to the plate's bottom edge
    number->SetText("35");
    Draw();
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_EQ(list.Texts()[0].text, "35");
    // A changed text takes no neighbours with it: the run before it and the run after it both stay
    // kept.
    EXPECT_EQ(list.Layers().size(), 2u);  // the plates did not change
}

TEST_F(StillWorld, OneChangingNeighbourSplitsTheRunWithoutStalingTheOthers) {
    Image* a = Panel("A", {-300, 0});
    Panel("B", {0, 0});
    Panel("C", {300, 0});
    Draw();
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    const Color pulse = Color::Hex(0x4CC35A);
    a->SetColor(pulse);
    Draw();
    // The single picture of all three can no longer be used, yet B and C did not change, so they
    // go straight into a layer of their own without a fresh frame in between.
    EXPECT_EQ(list.Layers().size(), 1u);  // B and C kept, A afresh
    EXPECT_EQ(TriangleCommands(), 1);
    EXPECT_TRUE(Shows(pulse));
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);  // all three rest again: one picture
    EXPECT_TRUE(Shows(pulse));
    EXPECT_EQ(TriangleCommands(), 0);
}

TEST_F(StillWorld, AnElementShownOrHiddenOverAKeptRunShowsAtOnce) {
    // The ball row: a socket, and a lost-ball stamp that appears over it.
    Panel("Socket", {0, 0});
    Image* lost = Panel("Lost", {0, 0});
    lost->SetColor(RED);
    lost->Object()->SetActive(false);
    Draw();
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_FALSE(Shows(RED));
    lost->Object()->SetActive(true);
    Draw();
    EXPECT_TRUE(Shows(RED));
    Draw();
    // Checked twice because the stamp reaches the list by two routes, first as fresh triangles and
    // then from the kept picture. Hiding it below is checked in the same two steps.
    EXPECT_TRUE(Shows(RED));
    lost->Object()->SetActive(false);
    Draw();
    EXPECT_FALSE(Shows(RED));
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_FALSE(Shows(RED));
}


// A dim behind a popup marks what is drawn from it on as an overlay on the frames it fades, so
// the picture beneath can be kept; at rest it marks nothing (the sparks over a settled popup
// may mark their own).
TEST_F(StillWorld, ADimMarksAnOverlayOnlyWhileItFades) {
    Panel("Course", {0, 0});
    Image* dim = ui_style::CreateDim(*canvas->Object(), "Dim", Color{0, 0, 0, 0});
    Panel("Popup", {0, 0});
    struct Step {
        float alpha;
        bool marks;
    };
    for (const Step& step : {Step{0, false}, Step{0.2f, true}, Step{0.4f, true}, Step{0.4f, false}, Step{0.4f, false}, Step{0.3f, true}}) {
        dim->SetAlpha(step.alpha);
        Draw();
        EXPECT_EQ(list.OverlayStart() != DrawList::NO_OVERLAY, step.marks) << "alpha " << step.alpha;
    }
    // A popup fades in as a group, the dim with it.
    auto* group = dim->Object()->AddComponent<CanvasGroup>();
    for (const Step& step : {Step{0.5f, true}, Step{0.8f, true}, Step{0.8f, false}}) {
        group->SetAlpha(step.alpha);
        Draw();
        EXPECT_EQ(list.OverlayStart() != DrawList::NO_OVERLAY, step.marks) << "group alpha " << step.alpha;
    }
}

}  // namespace
}  // namespace engine::test
