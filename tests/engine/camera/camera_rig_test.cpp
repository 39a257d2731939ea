// The camera rig: following with influence and transitions, smoothing, view-edge
// boundaries, switching positioning off, movement reset and the moving flag.
#include <gtest/gtest.h>

#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_rig_boundaries.h"
#include "engine/camera/camera_rig_pan_and_zoom.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        engine.GetInput().SetScreenSize(2000, 1000);  // aspect 2: a 40 x 20 view at size 10
        GameObject* o = engine.Scenes().ActiveScene()->CreateObject("Camera");
        o->GetTransform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
        bounds = o->AddComponent<CameraRigBoundaries>();
        rig = o->AddComponent<CameraRig2D>();
        rig->boundaries = bounds;
        target = &engine.Scenes().ActiveScene()->CreateObject("Target")->GetTransform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    Vec3 At() const { return camera->GetTransform().Position(); }

    Engine engine;
    Camera* camera = nullptr;
    CameraRigBoundaries* bounds = nullptr;
    CameraRig2D* rig = nullptr;
    Transform* target = nullptr;
};

TEST_F(CameraRigTest, SettlesOnTheTargetSmoothlyAndKeepsItsDepth) {
    target->SetPosition({6, 3, 0});
    rig->AddCameraTarget(*target);
    Frames(3);
    const Vec3 early = At();
    EXPECT_GT(early.x, 0.05f);
    EXPECT_LT(early.x, 6.0f);  // on its way, not there at once
    EXPECT_TRUE(rig->IsMoving());
    Frames(120);
    EXPECT_NEAR(At().x, 6, 0.01f);
    EXPECT_NEAR(At().y, 3, 0.01f);
    EXPECT_FLOAT_EQ(At().z, -10);
    EXPECT_FALSE(rig->IsMoving());
}

TEST_F(CameraRigTest, InfluencePerAxisAndWeightedCentre) {
    struct Case {
        const char* name;
        float hA, vA, hB, vB;
        Vec2 expected;
    };
    // A at (4, 2), B at (-2, 8); the camera starts at the origin.
    const Case cases[] = {
        {"one target, both axes", 1, 1, 0, 0, {4, 2}},
        {"no horizontal influence keeps x", 0, 1, 0, 0, {0, 2}},
        {"no vertical influence keeps y", 1, 0, 0, 0, {4, 0}},
        {"equal weights: the midpoint", 1, 1, 1, 1, {1, 5}},
        {"B counts three times as much", 1, 1, 3, 3, {-0.5f, 6.5f}},
    };
    Transform* b = &engine.Scenes().ActiveScene()->CreateObject("B")->GetTransform();
    for (const Case& c : cases) {
        camera->GetTransform().SetPosition({0, 0, -10});
        rig->RemoveCameraTarget(*target);
        rig->RemoveCameraTarget(*b);
        rig->ResetMovement();
        target->SetPosition({4, 2, 0});
        b->SetPosition({-2, 8, 0});
        rig->AddCameraTarget(*target, c.hA, c.vA);
        if (c.hB > 0) rig->AddCameraTarget(*b, c.hB, c.vB);
        Frames(200);
        EXPECT_NEAR(At().x, c.expected.x, 0.02f) << c.name;
        EXPECT_NEAR(At().y, c.expected.y, 0.02f) << c.name;
    }
}

TEST_F(CameraRigTest, AnOffsetShiftsWhereTheTargetIsFramed) {
    target->SetPosition({6, 3, 0});
    rig->AddCameraTarget(*target, 1, 1, 0, {1, -2});
    Frames(200);
    EXPECT_NEAR(At().x, 7, 0.01f);
    EXPECT_NEAR(At().y, 1, 0.01f);
    // Adding it again updates its settings instead of counting it twice.
    rig->AddCameraTarget(*target, 1, 1, 0, {0, 0});
    EXPECT_EQ(rig->Targets().size(), 1u);
    Frames(200);
    EXPECT_NEAR(At().x, 6, 0.01f);
}

TEST_F(CameraRigTest, ATargetWhoseObjectIsDestroyedIsDropped) {
    target->SetPosition({6, 0, 0});
    rig->AddCameraTarget(*target);
    Frames(5);
    engine.DestroyImmediate(target->OwnerObject());
    Frames(2);
    EXPECT_TRUE(rig->Targets().empty());
    const float x = At().x;
    Frames(60);
    EXPECT_NEAR(At().x, x, 0.5f);  // only what speed it had left, then still
    EXPECT_FALSE(rig->IsMoving());
}

TEST_F(CameraRigTest, TransitionRampsTheTargetInAndOut) {
    rig->smoothTimeH = rig->smoothTimeV = 0;  // the goal itself, frame by frame
    target->SetPosition({10, 0, 0});
    rig->AddCameraTarget(*target, 1, 1, 1.0f);
    EXPECT_TRUE(rig->IsCameraTarget(*target));
    Frames(30);  // half of the transition: the camera is about halfway
    EXPECT_GT(At().x, 2.0f);
    EXPECT_LT(At().x, 9.0f);
    Frames(60);
    EXPECT_NEAR(At().x, 10, 0.01f);
    rig->RemoveCameraTarget(*target, 0.5f);
    EXPECT_FALSE(rig->IsCameraTarget(*target));
    Frames(40);
    EXPECT_TRUE(rig->Targets().empty());
}

TEST_F(CameraRigTest, BoundariesKeepTheViewEdgesInside) {
    struct Case {
        const char* name;
        Vec2 goal;
        Vec2 expected;
    };
    // The view is 40 wide and 20 high; limits -30 … 30 across, -15 … 25 up.
    bounds->useLeftBoundary = bounds->useRightBoundary = bounds->useBottomBoundary = bounds->useTopBoundary = true;
    bounds->leftBoundary = -30;
    bounds->rightBoundary = 30;
    bounds->bottomBoundary = -15;
    bounds->topBoundary = 25;
    const Case cases[] = {
        {"inside", {5, 2}, {5, 2}},
        {"past the left edge", {-25, 0}, {-10, 0}},
        {"past the right edge", {40, 0}, {10, 0}},
        {"below the bottom", {0, -12}, {0, -5}},
        {"above the top", {0, 30}, {0, 15}},
    };
    rig->smoothTimeH = rig->smoothTimeV = 0;
    rig->AddCameraTarget(*target);
    for (const Case& c : cases) {
        target->SetPosition(Vec3(c.goal));
        Frames(2);
        EXPECT_NEAR(At().x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(At().y, c.expected.y, 1e-3f) << c.name;
    }
    // Limits closer than the view is wide: centred between them.
    bounds->leftBoundary = -5;
    bounds->rightBoundary = 15;
    target->SetPosition({-20, 0, 0});
    Frames(2);
    EXPECT_NEAR(At().x, 5, 1e-3f);
    // A boundary switched off does not hold.
    bounds->useLeftBoundary = bounds->useRightBoundary = false;
    Frames(2);
    EXPECT_NEAR(At().x, -20, 1e-3f);
}

TEST_F(CameraRigTest, BoundariesHoldTheCameraEvenWithoutTargets) {
    bounds->useBottomBoundary = true;
    bounds->bottomBoundary = -8;  // the view's lower edge at -10 is below it
    Frames(120);
    EXPECT_NEAR(At().y, 2, 0.01f);
}

TEST_F(CameraRigTest, SwitchedOffItLeavesTheCameraToOthersAndResumesFromThere) {
    target->SetPosition({8, 0, 0});
    rig->AddCameraTarget(*target);
    Frames(5);
    rig->SetPositioningEnabled(false);
    EXPECT_FALSE(rig->IsMoving());
    camera->GetTransform().SetPosition({-3, 4, -10});
    Frames(30);
    EXPECT_NEAR(At().x, -3, 1e-5f);
    EXPECT_NEAR(At().y, 4, 1e-5f);
    rig->SetPositioningEnabled(true);
    Frames(1);
    // It starts again from where it was put, with no speed left from before.
    EXPECT_GT(At().x, -3.0f);
    EXPECT_LT(At().x, 0.0f);
}

TEST_F(CameraRigTest, ResetMovementDropsTheBuiltUpSpeed) {
    target->SetPosition({20, 0, 0});
    rig->AddCameraTarget(*target);
    Frames(6);
    const float before = At().x;
    Frames(1);
    const float stepWithSpeed = At().x - before;
    rig->ResetMovement();
    const float from = At().x;
    Frames(1);
    EXPECT_LT(At().x - from, stepWithSpeed * 0.7f);
}

TEST_F(CameraRigTest, PanAndZoomSwitchedOffReadsNoInput) {
    auto* pan = camera->Object()->AddComponent<CameraRigPanAndZoom>();
    rig->panAndZoom = pan;
    pan->SetOn(false);
    Input& in = engine.GetInput();
    in.FeedMouseButton(0, true, {1000, 500});
    Frames(1);
    in.FeedMouseMove({800, 500});
    Frames(30);
    EXPECT_NEAR(At().x, 0, 1e-5f);
    // Switched on, a drag moves the view against the finger.
    pan->SetOn(true);
    Frames(1);
    in.FeedMouseMove({700, 500});  // 100 px left = 2 world units at 50 px per unit
    Frames(60);
    EXPECT_NEAR(At().x, 2, 0.05f);
    in.FeedMouseButton(0, false, {700, 500});
    pan->SetOn(false);
    EXPECT_EQ(pan->Offset().x, 0);
}

}  // namespace
}  // namespace engine
