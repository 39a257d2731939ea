// The first chapter's courses as the player first sees them, on every screen shape from a
// tall phone window through 4:3 to 21:9: the golfer, the ball on its tee and the flag are
// in the start view, or, on a course too long for one view, the opening sweep shows the
// flag and comes back to the start view before aiming opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <tuple>

#include "engine/camera/camera_rig_2d.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/aim/player_character.h"
#include "game/camera/player_camera_controller.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_aim.h"
#include "game/scenes/main_game_course.h"

namespace {

using engine::Vec2;

constexpr float FRAME = 1.0f / 60.0f;

struct Screen {
    int w, h;
};

struct Box {
    float x0, y0, x1, y1;
};

class CourseFraming : public ::testing::Test {
protected:
    engine::Engine engine;
    game::LevelTileLoader* loader = nullptr;
    game::AimObjects aim;
    game::PlayerCameraController* camera = nullptr;

    void Open(int level, Screen screen) {
        engine.SetHeadless(true);
        engine.GetInput().SetScreenSize(screen.w, screen.h);
        game::EnsureCourseWorld(engine, FLICKMOOR_ASSETS_DIR);
        engine.Scenes().Register("Course", [this](engine::Scene& s) {
            loader = game::BuildCourseObjects(s);
            aim = game::BuildAimObjects(s);
            camera = aim.camera->GetComponent<game::PlayerCameraController>();
        });
        engine.Scenes().LoadScene("Course");
        engine.Scenes().ActivatePending();
        loader->levelNumber = level;
        ASSERT_TRUE(loader->LoadLevelTile());
        aim.golfer->InitGame();
        camera->InitGame();
        engine.Tick(FRAME);  // the start framing is recorded at the end of the frame
    }

    Box ViewAt(Vec2 c) const {
        const auto* cam = aim.camera->GetComponent<engine::Camera>();
        const float halfH = cam->OrthographicSize(), halfW = halfH * cam->Aspect();
        return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
    }
    Box View() const { return ViewAt(aim.camera->GetTransform().Position().XY()); }
    /// What the player sees at the start of every turn.
    Box StartView() const { return ViewAt(camera->CameraStartPos().XY()); }

    /// The golfer stands just left of the ball, about two units tall.
    Box Tee() const {
        const Vec2 tee = loader->CurrentStartPoint()->GetTransform().Position().XY();
        const Vec2 golfer = aim.golfer->GetTransform().Position().XY();
        return {std::min(tee.x, golfer.x) - 1.0f, tee.y - 0.3f, tee.x + 0.4f, tee.y + 2.2f};
    }
    /// The cup, the pole and the flag's cloth to its right.
    Box Flag() const {
        const Vec2 hole = loader->CurrentFinishPoint()->GetTransform().Position().XY();
        return {hole.x - 0.5f, hole.y - 0.6f, hole.x + 1.0f, hole.y + 2.6f};
    }
    static bool Inside(const Box& b, const Box& view) {
        return b.x0 >= view.x0 && b.x1 <= view.x1 && b.y0 >= view.y0 && b.y1 <= view.y1;
    }
};

class CourseFramingOn : public CourseFraming, public ::testing::WithParamInterface<std::tuple<int, Screen>> {};

TEST_P(CourseFramingOn, TheTeeIsInViewAndTheFlagIsShownBeforeTheFirstShot) {
    const auto [level, screen] = GetParam();
    Open(level, screen);
    const Box start = StartView();
    EXPECT_TRUE(Inside(Tee(), start)) << "the golfer or the ball is off the start view";
    if (Inside(Flag(), start)) {
        EXPECT_FALSE(camera->IsPreviewingHole());
        return;
    }
    // Too long for one view: the opening sweep rests on the flag, then ends on the start view
    // before the introduction lets the player aim (2.3 s).
    ASSERT_TRUE(camera->IsPreviewingHole());
    EXPECT_EQ(camera->CurrentCameraState(), game::CameraState::Moving);
    EXPECT_TRUE(Inside(Flag(), View())) << "the sweep does not show the flag";
    bool ended = false;
    for (int frame = 0; frame < static_cast<int>(2.2f / FRAME) && !ended; ++frame) {
        engine.Tick(FRAME);
        ended = !camera->IsPreviewingHole();
    }
    ASSERT_TRUE(ended) << "the sweep outlasts the introduction";
    EXPECT_EQ(camera->CurrentCameraState(), game::CameraState::Idle);
    const Box back = View();
    EXPECT_NEAR(back.x0, start.x0, 1e-4f);
    EXPECT_NEAR(back.y0, start.y0, 1e-4f);
    EXPECT_TRUE(camera->cameraRig->PositioningEnabled());
}

std::string LevelAndScreen(const ::testing::TestParamInfo<std::tuple<int, Screen>>& info) {
    const Screen s = std::get<1>(info.param);
    return "level" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(ChapterZero, CourseFramingOn,
                         ::testing::Combine(::testing::Range(0, 10),
                                            ::testing::Values(Screen{1920, 1080}, Screen{1024, 768}, Screen{800, 600},
                                                              Screen{1600, 1000}, Screen{2520, 1080},
                                                              Screen{1080, 2340})),
                         LevelAndScreen);

// Every course there is, on the two screens the levels are proven on.
std::vector<int> BuiltLevels() {
    std::vector<int> out;
    for (int n = 0; n < 160; ++n)
        if (std::filesystem::exists(std::string(FLICKMOOR_ASSETS_DIR) + "/Map/Level_" + std::to_string(n) + ".json")) out.push_back(n);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CourseFramingOn,
                         ::testing::Combine(::testing::ValuesIn(BuiltLevels()),
                                            ::testing::Values(Screen{1920, 1080}, Screen{1024, 768})),
                         LevelAndScreen);

TEST_F(CourseFraming, ANewTurnDuringTheSweepEndsItOnTheStartView) {
    Open(6, {1920, 1080});  // the long drive: its flag lies beyond the start view
    ASSERT_TRUE(camera->IsPreviewingHole());
    const Box start = StartView();
    engine.Tick(FRAME);
    camera->ResetCamera();
    engine.Tick(FRAME);
    EXPECT_FALSE(camera->IsPreviewingHole());
    EXPECT_EQ(camera->CurrentCameraState(), game::CameraState::Idle);
    for (int i = 0; i < 90; ++i) engine.Tick(FRAME);
    EXPECT_NEAR(View().x0, start.x0, 1e-4f);
}

}  // namespace
