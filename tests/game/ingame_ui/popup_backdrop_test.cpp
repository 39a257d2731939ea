// The end-of-level popups over a moving course: the course is drawn as it moves while a popup
// arrives, then held as a still picture behind it (the fireworks still fly), and drawn afresh
// the moment the screen changes size or the popup closes.
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_motion.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

// The course stand-in: counts its drawings.
struct CourseProbe : engine::Renderer {
    // Grows by one for each time the scene's course is really drawn; a frame that reuses the kept
    // picture leaves it alone.
    int drawn = 0;
    void Draw(engine::DrawList& list, const engine::RenderContext&) override {
        ++drawn;
        list.FillRect({0, 0, 1, 1}, engine::Color::Hex(0x6CC24A));
    }
};

// A frame target without a window that only notes how much geometry the last frame brought, enough
// to tell an empty frame from one with fireworks.
struct KeepingTarget : engine::IFrameTarget {
    size_t triangles = 0;  // the last frame's own, beside any kept picture
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    void DrawFrame(engine::Color, const engine::DrawList& list) override { triangles = list.Indices().size() / 3; }
    const engine::ITextMeasurer* Text() const override { return nullptr; }
};

// What differs between the two popups, so that every test below runs on both. The entries are
// plain function pointers taking the HUD, because the table exists before any HUD does.
struct EndPopup {
    const char* name;
    void (*open)(UIInGameManager&);
    engine::GameObject* (*object)(UIInGameManager&);
    bool fireworks;
};

const EndPopup POPUPS[] = {
    {"win", [](UIInGameManager& h) { h.uIPopupWin->OpenPopupWin(3); },
     [](UIInGameManager& h) { return h.uIPopupWin->Object(); }, true},
    {"lose", [](UIInGameManager& h) { h.uIPopupLose->OpenPopupLose(); },
     [](UIInGameManager& h) { return h.uIPopupLose->Object(); }, false},
};

class PopupBackdrop : public HudWorld, public ::testing::WithParamInterface<EndPopup> {
protected:
    KeepingTarget target;
    engine::RenderSystem* render = nullptr;
    CourseProbe* course = nullptr;

    // The popup is opened last, with the renderer and course in place, and no frame follows. Each
    // test therefore starts at the first frame of the arrival.
    void SetUp() override {
        Open();
        render = engine.AddSystem(std::make_unique<engine::RenderSystem>(engine, &target));
        engine::Scene& scene = *engine.Scenes().ActiveScene();
        scene.CreateObject("Camera")->AddComponent<engine::Camera>();
        course = scene.CreateObject("Course")->AddComponent<CourseProbe>();
        GetParam().open(Hud());
    }
    // Frames for `seconds`; how many of them drew the course.
    int CourseDrawingsOver(double seconds) {
        const int before = course->drawn;
        Run(seconds);
        return course->drawn - before;
    }
};

TEST_P(PopupBackdrop, TheCourseMovesWhileThePopupArrivesAndHoldsStillOnceItHas) {
    // One frame short of the full arrival, so rounding at its end cannot make the last checked
    // frame a held one.
    const int arrivalFrames = static_cast<int>(POPUP_POP_TIME * 60) - 1;
    for (int i = 0; i < arrivalFrames; ++i) {
        Frame();
        EXPECT_FALSE(render->DrewOverKeptBackdrop()) << "arrival frame " << i;
    }
    EXPECT_GE(course->drawn, arrivalFrames);
    Run(0.3);
    EXPECT_TRUE(render->DrewOverKeptBackdrop());
    // Two seconds are about 120 frames, and none of them may draw the course.
    EXPECT_EQ(CourseDrawingsOver(2.0), 0);
    if (GetParam().fireworks) EXPECT_GT(target.triangles, 0u) << "the fireworks are drawn over the held course";
}

TEST_P(PopupBackdrop, AResizeDrawsTheCourseAfreshAndThenHoldsItAgain) {
    Run(1.0);
    ASSERT_TRUE(render->DrewOverKeptBackdrop());
    engine.GetInput().SetScreenSize(1280, 720);
    const int before = course->drawn;
    Frame();
    // The kept picture has the old size, so the very next frame must draw the course once, live,
    // before it can be held again.
    EXPECT_EQ(course->drawn, before + 1);
    EXPECT_FALSE(render->DrewOverKeptBackdrop());
    Run(0.2);
    EXPECT_TRUE(render->DrewOverKeptBackdrop());
}

TEST_P(PopupBackdrop, ClosingThePopupDrawsTheCourseEveryFrameAgain) {
    Run(1.0);
    ASSERT_TRUE(render->DrewOverKeptBackdrop());
    GetParam().object(Hud())->SetActive(false);
    // Half a second at 60 frames a second is 30 frames, with exactly one course drawing in each.
    EXPECT_EQ(CourseDrawingsOver(0.5), 30);
    EXPECT_FALSE(render->DrewOverKeptBackdrop());
}

TEST_P(PopupBackdrop, OpeningItAgainShowsTheArrivalOverAMovingCourse) {
    Run(1.0);
    ASSERT_TRUE(render->DrewOverKeptBackdrop());
    // Opened again without being closed: the arrival restarts and must release the held picture.
    // Of the 15 frames in 0.25 s, one may pass without a drawing.
    GetParam().open(Hud());
    EXPECT_GE(CourseDrawingsOver(0.25), 14);
}

// The popup's name becomes the suffix of the test name, so a failure reads as win or lose instead
// of an index.
INSTANTIATE_TEST_SUITE_P(EndPopups, PopupBackdrop, ::testing::ValuesIn(POPUPS),
                         [](const ::testing::TestParamInfo<EndPopup>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
