// The play camera: limits and rig boundaries from the level and the screen, the aim climb
// and its clamps, the return to the start framing, the reset and the shake.
#include <cmath>
#include <utility>

#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_rig_boundaries.h"
#include "engine/core/ease.h"
#include "game/level/camera_limits.h"
#include "tests/game/aim/aim_scene.h"

namespace aim_test {
namespace {

class PlayerCameraTest : public AimScene {
protected:
    engine::CameraRigBoundaries* Bounds() const { return camera->cameraRigBoundaries.Get(); }
    engine::Transform& Cam() const { return aim.camera->GetTransform(); }
};

TEST_F(PlayerCameraTest, RigBoundariesFollowTheAspectRatio) {
    struct Case {
        int w, h;
        float size, left, right, bottom;
    };
    const Case cases[] = {
        {2000, 1000, 10, -20, 20, -10},
        {1920, 1080, 10, -17.7778f, 17.7778f, -8.8889f},
        {2340, 1080, 10, -21.6667f, 21.6667f, -10.8333f},
        // Narrower than 16:9: as wide a view as 16:9 with its side boundaries, the extra
        // height split about the 16:9 centre (1.1111) but never below the play area (-12).
        {1600, 1000, 11.1111f, -17.7778f, 17.7778f, -10},
        {1500, 1000, 11.8519f, -17.7778f, 17.7778f, -10.7407f},
        {1024, 768, 13.3333f, -17.7778f, 17.7778f, -12},
        {1080, 2340, 38.5185f, -17.7778f, 17.7778f, -12},
    };
    for (const Case& c : cases) {
        engine.GetInput().SetScreenSize(c.w, c.h);
        camera->InitGame();
        EXPECT_NEAR(aim.camera->GetComponent<engine::Camera>()->OrthographicSize(), c.size, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(Bounds()->leftBoundary, c.left, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(Bounds()->rightBoundary, c.right, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(Bounds()->bottomBoundary, c.bottom, 1e-3f) << c.w << "x" << c.h;
        EXPECT_TRUE(Bounds()->useLeftBoundary && Bounds()->useRightBoundary);
    }
}

TEST_F(PlayerCameraTest, ANarrowScreenSeesWhatSixteenByNineSeesAndMore) {
    // A long level: the view's centre rests and travels exactly as on a 16:9 screen.
    loader->SetLeftCameraBound(-20);
    loader->SetRightCameraBound(36);
    auto restingView = [&](int w, int h) {
        engine.GetInput().SetScreenSize(w, h);
        Cam().SetPosition({0, 0, -10});
        camera->InitGame();
        auto* cam = aim.camera->GetComponent<engine::Camera>();
        const float halfH = cam->OrthographicSize(), halfW = halfH * cam->Aspect();
        struct View {
            Vec2 centre, half, furthestRight;
        };
        const Vec2 centre = Cam().Position().XY();
        const Vec2 right = Bounds()->Constrain({100, centre.y}, halfW, halfH);
        return View{centre, {halfW, halfH}, right};
    };
    const auto wide = restingView(1920, 1080);
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1600, 1000}, std::pair{1080, 2340}}) {
        const auto v = restingView(w, h);
        EXPECT_NEAR(v.half.x, wide.half.x, 1e-3f) << w << "x" << h;
        EXPECT_GE(v.half.y, wide.half.y) << w << "x" << h;
        EXPECT_NEAR(v.centre.x, wide.centre.x, 1e-3f) << w << "x" << h;
        EXPECT_NEAR(v.furthestRight.x, wide.furthestRight.x, 1e-3f) << w << "x" << h;
        // At least the 16:9 view, top and bottom.
        EXPECT_LE(v.centre.y - v.half.y, wide.centre.y - wide.half.y + 1e-3f) << w << "x" << h;
        EXPECT_GE(v.centre.y + v.half.y, wide.centre.y + wide.half.y - 1e-3f) << w << "x" << h;
    }
}

TEST_F(PlayerCameraTest, AWindowResizedDuringTheLevelIsFramedAgain) {
    engine.GetInput().SetScreenSize(1920, 1080);
    Open();
    camera->InitGame();
    Frames(2);
    auto* cam = aim.camera->GetComponent<engine::Camera>();
    const Vec3 wideStart = camera->CameraStartPos();
    // To 4:3 while resting at the start: the view keeps the 16:9 width and the start moves with it.
    engine.GetInput().SetScreenSize(1024, 768);
    Frames(1);
    EXPECT_NEAR(cam->OrthographicSize(), 13.3333f, 1e-3f);
    EXPECT_NEAR(Bounds()->bottomBoundary, -12, 1e-3f);
    EXPECT_NEAR(camera->CameraStartPos().x, wideStart.x, 1e-4f);
    EXPECT_NEAR(camera->CameraStartPos().y, -12 + 13.3333f, 1e-3f);
    EXPECT_NEAR(Cam().Position().y, camera->CameraStartPos().y, 1e-4f);
    // A new turn comes back to the new framing, not the old one.
    Cam().SetPosition({3, 5, -10});
    camera->ResetCamera();
    Frames(2);
    EXPECT_NEAR(Cam().Position().y, camera->CameraStartPos().y, 1e-4f);
    EXPECT_NEAR(cam->OrthographicSize(), 13.3333f, 1e-3f);
    // And back to 16:9: its own framing again, exactly.
    engine.GetInput().SetScreenSize(1920, 1080);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 10);
    EXPECT_NEAR(Bounds()->bottomBoundary, -8.8889f, 1e-3f);
    EXPECT_NEAR(Cam().Position().x, wideStart.x, 1e-4f);
    EXPECT_NEAR(Cam().Position().y, wideStart.y, 1e-4f);
}

TEST_F(PlayerCameraTest, TheStartFramingIsAlreadyInsideTheBoundaries) {
    engine.GetInput().SetScreenSize(1920, 1080);  // bottom boundary -8.8889: the view is lifted
    Open();
    camera->InitGame();
    Frames(1);
    const float bottomEdge = Cam().Position().y - 10;
    EXPECT_NEAR(bottomEdge, Bounds()->bottomBoundary, 1e-3f);
    EXPECT_NEAR(camera->CameraStartPos().y, Cam().Position().y, 1e-5f);
    // A reset comes back to the same place and the rig does not drift from it.
    camera->ResetCamera();
    Frames(30);
    EXPECT_NEAR(Cam().Position().y, camera->CameraStartPos().y, 1e-4f);
}

TEST(PlayerCameraAspect, AScreenWithoutHeightHasNoBoundaries) {
    // The rig then keeps the boundaries it had; nothing divides by zero.
    EXPECT_FALSE(game::RigBoundariesFor({}, 1920, 0).has_value());
    EXPECT_FALSE(game::RigBoundariesFor({}, 0, 1080).has_value());
}

TEST_F(PlayerCameraTest, PlayAreaIsTheLevelsLimitsWidenedToTwenty) {
    struct Case {
        float levelLeft, levelRight, left, right;
    };
    const Case cases[] = {{-12, 15, -20, 20}, {-35, 40, -35, 40}};
    engine.GetInput().SetScreenSize(2000, 1000);
    for (const Case& c : cases) {
        loader->SetLeftCameraBound(c.levelLeft);
        loader->SetRightCameraBound(c.levelRight);
        camera->InitGame();
        EXPECT_FLOAT_EQ(camera->leftCameraBound, c.left);
        EXPECT_FLOAT_EQ(camera->rightCameraBound, c.right);
        EXPECT_FLOAT_EQ(Bounds()->leftBoundary, c.left);  // aspect 2: the same
    }
}

TEST(PlayerCameraClimb, ClampsOfTheClimbHeight) {
    struct Case {
        float dotY, startY, expected;
    };
    const Case cases[] = {
        {10, 0, 4.5f},     // 6.4 capped
        {5, 0, 1.4f},      // 3.6 below the dot
        {5, 2, 2},         // never below the start height
        {10, 6, 6},        // the start height wins over the cap
        {2, 0, 0},         // a dot below the line: the start height
    };
    for (const Case& c : cases)
        EXPECT_NEAR(game::PlayerCameraController::ClimbHeight(c.dotY, c.startY), c.expected, 1e-5f)
            << c.dotY << " from " << c.startY;
}

TEST_F(PlayerCameraTest, TheClimbRisesTowardTheDotAtItsOwnXAndStops) {
    engine.GetInput().SetScreenSize(2000, 1000);
    Open();
    camera->InitGame();
    Frames(2);  // the start framing is recorded at the end of a frame
    const Vec3 start = Cam().Position();
    engine::Transform& dot = Dot(3)->GetTransform();
    dot.SetPosition({12, 10, 0});
    camera->SetCameraMovement(&dot);
    EXPECT_FALSE(camera->cameraRig->PositioningEnabled());
    Seconds(4);
    EXPECT_NEAR(Cam().Position().y, 4.5f, 0.02f);
    EXPECT_NEAR(Cam().Position().x, start.x, 1e-4f);
    // A new target only changes where the running climb heads.
    dot.SetPosition({12, 5, 0});
    camera->SetCameraMovement(&dot);
    Seconds(4);
    EXPECT_NEAR(Cam().Position().y, std::max(1.4f, start.y), 0.02f);
    camera->StopCameraMovement();
    EXPECT_TRUE(camera->cameraRig->PositioningEnabled());
    const float y = Cam().Position().y;
    Frames(3);
    EXPECT_FALSE(camera->IsCameraMove());
    EXPECT_NEAR(Cam().Position().y, y, 0.05f);
}

TEST_F(PlayerCameraTest, ACancelReturnsToTheStartInHalfASecondOutQuartAndKeepsTheSize) {
    engine.GetInput().SetScreenSize(2000, 1000);
    Open();
    camera->InitGame();
    Frames(2);
    const Vec3 start = Cam().Position();
    Cam().SetPosition({start.x, start.y + 4, -10});
    aim.camera->GetComponent<engine::Camera>()->SetOrthographicSize(8);
    camera->MoveCameraToDefaultPos();
    Seconds(0.25f);
    const float expected = start.y + 4 - 4 * engine::EaseValue(engine::Ease::OutQuart, 0.5f);
    EXPECT_NEAR(Cam().Position().y, expected, 0.15f);
    Seconds(0.3f);
    EXPECT_NEAR(Cam().Position().y, start.y, 1e-4f);
    EXPECT_FLOAT_EQ(aim.camera->GetComponent<engine::Camera>()->OrthographicSize(), 8);
}

TEST_F(PlayerCameraTest, ResetRestoresSizePositionAndLetsTheBallGo) {
    engine.GetInput().SetScreenSize(2000, 1000);
    Open();
    camera->InitGame();
    Frames(2);
    const Vec3 start = Cam().Position();
    const float size = aim.camera->GetComponent<engine::Camera>()->OrthographicSize();
    camera->StartFollowBall(true);
    EXPECT_TRUE(camera->IsFollowingBall());
    Cam().SetPosition({5, 3, -10});
    aim.camera->GetComponent<engine::Camera>()->SetOrthographicSize(6);
    camera->ResetCamera();
    EXPECT_FALSE(camera->IsFollowingBall());
    Frames(1);
    EXPECT_NEAR(Cam().Position().x, start.x, 1e-4f);
    EXPECT_NEAR(Cam().Position().y, start.y, 1e-4f);
    EXPECT_FLOAT_EQ(aim.camera->GetComponent<engine::Camera>()->OrthographicSize(), size);
    EXPECT_EQ(camera->CurrentCameraState(), game::CameraState::Idle);
    EXPECT_TRUE(camera->cameraRig->PositioningEnabled());
}

TEST_F(PlayerCameraTest, AShakeHoldsTheRigForHalfASecondAndEndsWhereItBegan) {
    Open();
    const Vec3 before = Cam().Position();
    camera->ShakeCamera();
    EXPECT_FALSE(camera->cameraRig->PositioningEnabled());
    Seconds(0.2f);
    EXPECT_GT(Vec3::Distance(Cam().Position(), before), 1e-4f);
    Seconds(0.4f);
    EXPECT_TRUE(camera->cameraRig->PositioningEnabled());
    EXPECT_NEAR(Vec3::Distance(Cam().Position(), before), 0, 1e-3f);
}

TEST_F(PlayerCameraTest, MoveCameraToBallIsMovingUntilTheRigSettles) {
    Open();
    ball->GetTransform().SetPosition({6, 2, 0});
    camera->StartCoroutine(camera->MoveCameraToBall());
    Frames(3);
    EXPECT_EQ(camera->CurrentCameraState(), game::CameraState::Moving);
    Seconds(3);
    EXPECT_EQ(camera->CurrentCameraState(), game::CameraState::Idle);
    EXPECT_FALSE(camera->IsFollowingBall());
}

}  // namespace
}  // namespace aim_test
