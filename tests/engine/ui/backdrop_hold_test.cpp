// A dim that holds the backdrop: once it rests, the world and what the interface draws beneath it
// are kept as one picture and not recorded again; anything that changes what lies under it
// brings the whole frame back at once, so the kept picture never shows an old state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "ui_test_support.h"

namespace engine::test {
namespace {

const Color GRASS = Color::Hex(0x6CC24A);

// The course stand-in: a square that moves every time it is drawn, counting its drawings.
struct MovingSquare : Renderer {
    int drawn = 0;
    void Draw(DrawList& list, const RenderContext&) override {
        ++drawn;
        list.FillRect({static_cast<float>(drawn) * 0.1f, 0, 1, 1}, GRASS);
    }
};

// A drawer that draws one rect and counts its drawings.
struct CountingDrawer : ScreenDrawer {
    int drawn = 0;
    void DrawScreen(DrawList& list, const RenderContext&) override {
        ++drawn;
        list.FillRect({0, 0, 10, 10}, Color::Hex(0xFF0000));
    }
};

struct KeepingTarget : IFrameTarget {
    DrawList last;
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    void DrawFrame(Color, const DrawList& list) override {
        last.Clear();
        last.AppendDrawList(list);
    }
    const ITextMeasurer* Text() const override { return nullptr; }
};

const Color DIM = Color::Hex(0x000000, 0.5f);
const Color PANEL = Color::Hex(0x3A8DF0);

struct BackdropWorld : UiWorld {
    KeepingTarget target;
    RenderSystem* render = nullptr;
    MovingSquare* course = nullptr;
    Canvas* canvas = nullptr;
    Image* hudBadge = nullptr;
    Image* dim = nullptr;
    Image* panel = nullptr;

    void SetUp() override {
        UiWorld::SetUp();
        render = engine.AddSystem(std::make_unique<RenderSystem>(engine, &target));
        scene->CreateObject("Camera")->AddComponent<Camera>();
        course = scene->CreateObject("Course")->AddComponent<MovingSquare>();
        canvas = MakeCanvas();
        hudBadge = Image_(*canvas->Object(), "Badge", AnchorPreset::TopLeft, {40, -40}, {100, 100}, Color::Hex(0xFFC83D));
        GameObject* popup = Place(*canvas->Object(), "Popup", AnchorPreset::Stretch, {0, 0}, {0, 0})->Object();
        dim = Image_(*popup, "Dim", AnchorPreset::Stretch, {0, 0}, {0, 0}, DIM);
        dim->SetHoldsBackdrop(true);
        panel = Image_(*popup, "Panel", AnchorPreset::Center, {0, 0}, {600, 400}, PANEL);
    }
    Image* Image_(GameObject& parent, const std::string& name, AnchorPreset anchor, Vec2 at, Vec2 size, Color color) {
        auto* image = Place(parent, name, anchor, at, size)->Object()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    const DrawList& Drawn() const { return target.last; }
    /// Runs frames until the backdrop is kept (false after a second).
    bool UntilKept() {
        for (int i = 0; i < 60 && !render->DrewOverKeptBackdrop(); ++i) Frame();
        return render->DrewOverKeptBackdrop();
    }
};

// Whether the list draws colour c, live or in a kept picture at any depth.
bool Shows(const DrawList& list, Color c) {
    for (const DrawVertex& v : list.Vertices())
        if (v.color == c) return true;
    for (const LayerItem& layer : list.Layers())
        if (Shows(*layer.content, c)) return true;
    return false;
}

// Whether the list's own vertices (not a kept picture's) draw colour c.
bool DrawsLive(const DrawList& list, Color c) {
    for (const DrawVertex& v : list.Vertices())
        if (v.color == c) return true;
    return false;
}

// The right-most x of the vertices of colour c, kept pictures' at their offsets.
float RightEdge(const DrawList& list, Color c, Vec2 offset = {0, 0}) {
    float x = -1e9f;
    for (const DrawVertex& v : list.Vertices())
        if (v.color == c) x = std::max(x, v.position.x + offset.x);
    for (const LayerItem& layer : list.Layers()) x = std::max(x, RightEdge(*layer.content, c, offset + layer.offset));
    return x;
}

TEST_F(BackdropWorld, OnceTheDimRestsTheCourseBeneathIsNotRecordedAgain) {
    Frame();  // the dim first seen: drawn afresh
    EXPECT_FALSE(render->DrewOverKeptBackdrop());
    ASSERT_TRUE(UntilKept());
    const int drawings = course->drawn;
    const DrawList& kept = Drawn();
    ASSERT_FALSE(kept.Commands().empty());
    ASSERT_EQ(kept.Commands().front().type, DrawCommandType::Layer);
    const LayerItem backdrop = kept.Layers().front();
    // The picture holds the course, the badge and the dim; the panel over it is drawn each frame.
    EXPECT_TRUE(Shows(*backdrop.content, GRASS));
    EXPECT_TRUE(Shows(*backdrop.content, hudBadge->GetColor()));
    EXPECT_TRUE(Shows(*backdrop.content, DIM));
    EXPECT_FALSE(Shows(*backdrop.content, PANEL));
    EXPECT_FALSE(DrawsLive(kept, GRASS));
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_TRUE(render->DrewOverKeptBackdrop());
        const LayerItem& now = Drawn().Layers().front();
        EXPECT_EQ(now.id, backdrop.id);
        EXPECT_EQ(now.revision, backdrop.revision);
        EXPECT_EQ(now.content, backdrop.content);  // the same recording, not a new one
    }
    EXPECT_EQ(course->drawn, drawings);
    EXPECT_TRUE(Shows(Drawn(), PANEL));
}

TEST_F(BackdropWorld, AFadingDimHoldsNothing) {
    for (int i = 0; i < 20; ++i) {
        dim->SetAlpha(0.02f * static_cast<float>(i));
        Frame();
        EXPECT_FALSE(render->DrewOverKeptBackdrop()) << "frame " << i;
    }
    EXPECT_GE(course->drawn, 20);
}

// What changes the picture under the dim, or the dim itself: the very next frame draws the
// course again and shows the change.
struct Change {
    const char* what;
    std::function<void(BackdropWorld&)> apply;
    std::function<bool(const DrawList&)> shows;  // the frame after it shows the change
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }
};

class BackdropChange : public BackdropWorld, public ::testing::WithParamInterface<Change> {};

TEST_P(BackdropChange, DrawsTheCourseAfreshInTheVeryNextFrame) {
    ASSERT_TRUE(UntilKept());
    const int drawings = course->drawn;
    GetParam().apply(*this);
    Frame();
    EXPECT_FALSE(render->DrewOverKeptBackdrop());
    EXPECT_EQ(course->drawn, drawings + 1);
    EXPECT_TRUE(GetParam().shows(Drawn()));
}

const Change CHANGES[] = {
    {"the popup closes", [](BackdropWorld& w) { w.dim->Object()->Parent()->SetActive(false); },
     [](const DrawList& l) { return DrawsLive(l, GRASS) && !Shows(l, DIM) && !Shows(l, PANEL); }},
    {"the dim changes", [](BackdropWorld& w) { w.dim->SetColor(Color::Hex(0x000000, 0.7f)); },
     [](const DrawList& l) { return DrawsLive(l, GRASS) && Shows(l, Color::Hex(0x000000, 0.7f)) && !Shows(l, DIM); }},
    {"the dim stops holding", [](BackdropWorld& w) { w.dim->SetHoldsBackdrop(false); },
     [](const DrawList& l) { return DrawsLive(l, GRASS) && Shows(l, DIM); }},
    {"the screen changes size", [](BackdropWorld& w) { w.SetScreen(1280, 720); },
     [](const DrawList& l) { return DrawsLive(l, GRASS) && std::fabs(RightEdge(l, DIM) - 1280) < 2; }},
    {"a drawer appears beneath",
     [](BackdropWorld& w) { w.scene->CreateObject("Under")->AddComponent<CountingDrawer>()->sortingOrder = -5; },
     [](const DrawList& l) { return DrawsLive(l, GRASS) && DrawsLive(l, Color::Hex(0xFF0000)); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, BackdropChange, ::testing::ValuesIn(CHANGES),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(BackdropWorld, DrawersAboveTheBackdropAreStillDrawnEveryFrame) {
    auto* above = scene->CreateObject("Above")->AddComponent<CountingDrawer>();
    above->sortingOrder = 10;
    ASSERT_TRUE(UntilKept());
    const int before = above->drawn;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(above->drawn, before + 3);
    EXPECT_TRUE(render->DrewOverKeptBackdrop());
}

TEST_F(BackdropWorld, AWholeRecordingForOthersIsNeverCutShort) {
    ASSERT_TRUE(UntilKept());
    const int drawings = course->drawn;
    DrawList list;
    render->RecordFrame(list, nullptr);
    EXPECT_EQ(course->drawn, drawings + 1);
    EXPECT_TRUE(DrawsLive(list, GRASS));
}

}  // namespace
}  // namespace engine::test
