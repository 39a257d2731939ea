// A still sprite shape is kept as a picture only while it and the camera rest: the frame it
// changes (colour, points, place, view) it is drawn afresh, and kept again once it rests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_shape_renderer.h"
#include "engine/render/still_picture.h"
#include "tests/engine/render/drawn_vertices.h"
#include "tests/engine/render/empty_scene.h"

namespace engine {
namespace {

const Affine2D VIEW{50, 0, 0, -50, 960, 540};  // 50 pixels per unit, y up

// Draws one still polygon again and again into the same list. The helpers read live vertices and
// kept layers alike, so a test can ask what is on screen without caring which way it got there.
struct StillShape : ::testing::Test {
    Engine engine;
    SpriteShapeRenderer* shape = nullptr;
    DrawList list;
    Affine2D view = VIEW;
    float left = 0;  // where the shape began before a change
    void SetUp() override {
        shape = testing::OpenEmptyScene(engine)->CreateObject("hill")->AddComponent<SpriteShapeRenderer>();
        shape->shape = ShapeKind::Polygon;
        shape->points = {{-3, 0}, {3, 0}, {2, 2}, {-2, 1.5f}};
        shape->color = Color::Hex(0x6CC24A);
        shape->still = true;
    }
    void Draw() {
        // The list is emptied each time, so its layers and vertices describe the latest drawing
        // alone.
        list.Clear();
        list.SetTransform(view);
        OrthoCamera camera;
        shape->Draw(list, {camera});
        EXPECT_EQ(list.Transform(), view);  // left as found
    }
    std::vector<DrawVertex> AllVertices() const { return DrawnVertices(list); }
    bool Shows(Color c) const { return DrawnColor(list, c); }
    float Left() const { return DrawnLeftEdge(list); }
};

TEST_F(StillShape, IsKeptFromItsSecondDrawingAndNotRecordedAgain) {
    // The first drawing has nothing to be compared with, so it goes out as live vertices; the
    // second finds nothing changed and becomes a layer.
    Draw();
    EXPECT_TRUE(list.Layers().empty());
    EXPECT_FALSE(list.Vertices().empty());
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_TRUE(list.Vertices().empty());
    const uint64_t revision = list.Layers()[0].revision;
    for (int i = 0; i < 3; ++i) Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    // The revision would differ if the picture had been recorded again, so an equal one shows that
    // the three further drawings reused it.
    EXPECT_EQ(list.Layers()[0].revision, revision);
}

TEST_F(StillShape, WithoutTheFlagItIsDrawnEveryTime) {
    shape->still = false;
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_TRUE(list.Layers().empty());
    EXPECT_FALSE(list.Vertices().empty());
}

struct Change {
    const char* what;
    std::function<void(StillShape&)> change;
    std::function<bool(const StillShape&)> shows;
    bool recordedAgain = true;  // a move by whole pixels reuses the picture where it lands
};

const Color SAND = Color::Hex(0xF2CF8A);

// Moves are checked in pixels: at 50 pixels per unit, 2 units left is 100 pixels. The camera's
// 10.25 is fractional on purpose, since a kept picture can be reused only when it lands on whole
// pixels.
const Change CHANGES[] = {
    {"colour", [](StillShape& w) { w.shape->color = SAND; }, [](const StillShape& w) { return w.Shows(SAND); }},
    {"points", [](StillShape& w) { w.shape->points[0] = {-5, 0}; },
     [](const StillShape& w) { return std::fabs(w.Left() - (w.left - 100)) < 1.0f; }},  // a sharper corner's rim
    {"object moved by whole pixels", [](StillShape& w) { w.shape->GetTransform().SetLocalPosition({-2, 0, 0}); },
     [](const StillShape& w) { return std::fabs(w.Left() - (w.left - 100)) < 0.01f; }, false},
    {"camera moved by part of a pixel", [](StillShape& w) { w.view.tx += 10.25f; },
     [](const StillShape& w) { return std::fabs(w.Left() - (w.left + 10.25f)) < 0.01f; }},
    {"gradient", [](StillShape& w) { w.shape->bottomColor = SAND; }, [](const StillShape& w) { return w.Shows(SAND); }},
};

// StillShape is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct ShapeChange : StillShape, ::testing::WithParamInterface<int> {};

TEST_P(ShapeChange, IsDrawnAfreshAtOnceAndKeptAgainWhenItRests) {
    const Change& c = CHANGES[GetParam()];
    SCOPED_TRACE(c.what);
    Draw();
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    const uint64_t kept = list.Layers()[0].revision;
    // Has to be read before the change, because the rows that move the shape compare the new left
    // edge with this one.
    left = Left();
    // Shows that the condition is false beforehand, so that its passing later is due to the
    // change.
    EXPECT_FALSE(c.shows(*this));
    c.change(*this);
    Draw();
    // Even the whole-pixel move is drawn live in this frame; its old picture comes back only with
    // the next drawing, once the shape rests.
    EXPECT_TRUE(list.Layers().empty());
    EXPECT_TRUE(c.shows(*this));
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    // The revision must differ for changes that need a new recording and stay the same for the
    // whole-pixel move.
    EXPECT_EQ(list.Layers()[0].revision != kept, c.recordedAgain);
    EXPECT_TRUE(c.shows(*this));
}

// Range leaves out its end, so the indices run from 0 to the last row, and a row added to CHANGES
// is tested without further edits.
INSTANTIATE_TEST_SUITE_P(EveryChange, ShapeChange, ::testing::Range(0, static_cast<int>(std::size(CHANGES))));

TEST(StillPicture, ADrawingThatKeepsChangingIsNeverRecordedIntoAPicture) {
    // A following camera: every frame somewhere else, so nothing is kept and nothing recorded twice.
    StillPicture picture;
    int draws = 0;
    for (int frame = 0; frame < 5; ++frame) {
        DrawList list;
        // Shifts by 0.3 pixels a frame while the second argument of Draw stays 7, so the transform
        // is the only thing that changes.
        list.SetTransform(Affine2D::Translation({10.0f + 0.3f * static_cast<float>(frame), 0}));
        EXPECT_FALSE(picture.Draw(list, 7, [&](DrawList& l) {
            ++draws;
            l.FillRect({0, 0, 10, 10}, Color::Hex(0xFFFFFF));
        }));
        EXPECT_TRUE(list.Layers().empty());
    }
    // One call per frame: recording a picture as well as drawing live would have run the callback
    // more often.
    EXPECT_EQ(draws, 5);
}

}  // namespace
}  // namespace engine
