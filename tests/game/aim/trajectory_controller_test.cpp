// Aiming and shooting through the real input path: the anchor-based aim vector, the launch
// routine and its wait, the dead zones, the dot cap, the rest clamp, aiming a moving ball,
// presses over the interface and the cancel zones.
#include <cmath>

#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/aim/shot_strength.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "tests/game/aim/aim_scene.h"

namespace aim_test {
namespace {

using game::E;

class TrajectoryControllerTest : public AimScene {
protected:
    void SetUp() override {
        AimScene::SetUp();
        body->SetMass(1.0f);  // launch velocity = impulse
        aimer->shootingPowerX = aimer->shootingPowerY = 0.2f;
    }
};

TEST_F(TrajectoryControllerTest, ReleaseAtThePressPointAfterADetourLaunchesTheAnchorVector) {
    Open();
    Down({1, 1});
    Frames(1);
    for (Vec2 p : {Vec2{2, 1.5f}, Vec2{3, 2}, Vec2{2, 1}, Vec2{1, 1}}) {
        MoveTo(p);
        Frames(1);
    }
    EXPECT_EQ(BallState(), E::BallState::Preparing);
    EXPECT_NEAR(aimer->ShotForce().x, 0.5f, 1e-3f);
    EXPECT_NEAR(aimer->ShotForce().y, 2.1f, 1e-3f);
    EXPECT_TRUE(aim.dots->ActiveSelf());
    Release({1, 1});
    EXPECT_EQ(BallState(), E::BallState::Flying);
    EXPECT_FALSE(aim.dots->ActiveSelf());
    EXPECT_EQ(aim.golfer->CurrentState(), E::PlayerCharacterState::Shooting);
    // Medium: the swing that fits, and the 0.2 s wait before the impulse.
    auto* figure = aim.golfer->skeleton.Get();
    EXPECT_EQ(figure->AnimationName(), engine::GOLFER_SWING_MEDIUM);
    EXPECT_FALSE(figure->Loop());
    Seconds(0.15f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity().x, 0);
    Seconds(0.1f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_NEAR(body->Velocity().x, 0.5f, 0.02f);
    EXPECT_FALSE(aimer->IsWaitingForShoot());
}

TEST_F(TrajectoryControllerTest, TheImpulseWaitsForTheSwingLongerOnlyForASoftLowShot) {
    struct Case {
        const char* name;
        float dy;   // release this far below (or above) the press; force = 0.2 x (2.5, 10.5 + dy)
        bool longWait;
    };
    const Case cases[] = {
        {"medium (0.5, 2.3)", 1.0f, false},
        {"weak and low (0.5, 1.3)", -4.0f, true},
        {"weak but lofted (0.5, 1.6)", -2.5f, false},
    };
    Open();
    for (const Case& c : cases) {
        body->SetIsKinematic(true);
        body->SetVelocity({0, 0});
        ball->GetTransform().SetPosition({0, 0, 0});
        ball->ChangeBallState(E::BallState::Idle);
        Drag({1, 1}, {1, 1 + c.dy});
        Release({1, 1 + c.dy});
        ASSERT_EQ(BallState(), E::BallState::Flying) << c.name;
        Seconds(0.27f);  // past the short wait, short of the long one
        EXPECT_EQ(body->IsKinematic(), c.longWait) << c.name;
        Seconds(0.13f);
        EXPECT_FALSE(body->IsKinematic()) << c.name;
        EXPECT_FALSE(aimer->IsWaitingForShoot()) << c.name;
    }
}

TEST_F(TrajectoryControllerTest, ThePreviewUsesTheCachedMassOfTheKinematicBall) {
    body->SetMass(0.5f);
    Open();
    ASSERT_EQ(body->Mass(), 0);  // what the physics reports while aimed
    EXPECT_FLOAT_EQ(aimer->CachedMass(), 0.5f);
    Drag({0, 0}, {0.5f, 0});
    // Aim (3, 10.5) x 0.2 = (0.6, 2.1), so (1.2, 4.2) units/s; dot 1 is at t = step x (sep + shift).
    const float t = 0.02f * (aimer->dotSeparation * 1 + aimer->dotShift);
    const Vec3 p = Dot(1)->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.2f * t, 1e-4f);
    EXPECT_NEAR(p.y, 4.2f * t - 0.5f * 9.81f * t * t, 1e-4f);
    for (int i = 0; i < aimer->numberOfDots; ++i) {
        const Vec3 d = Dot(i)->GetTransform().Position();
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y)) << i;
    }
}

TEST_F(TrajectoryControllerTest, TheControllerAimsTheBallItSitsOnWhateverTheTurnControllerHolds) {
    // The pool wakes the ball before the turn controller learns of it.
    controller->SetCurrentBall(nullptr);
    Open();
    Drag({0, 0}, {1, 1});
    EXPECT_EQ(BallState(), E::BallState::Preparing);
    Release({1, 1});
    EXPECT_EQ(BallState(), E::BallState::Flying);
    Seconds(0.4f);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(TrajectoryControllerTest, TheCameraClimbingDuringAHighAimLeavesTheShotAsItWas) {
    aimer->shootingPowerY = 1;  // a lob that rises well above the climb line
    Open();
    const float cameraStartY = aim.camera->GetTransform().Position().y;
    Drag({0, 0}, {1, 0.5f});
    Frames(1);
    ASSERT_TRUE(camera->IsCameraMove());
    const Vec2 force = aimer->ShotForce();
    // The pointer holds still on the screen while the view rises under it: the anchor was
    // fixed on the screen, so it rises with the pointer and the aim does not change.
    Seconds(1);
    EXPECT_GT(aim.camera->GetTransform().Position().y, cameraStartY + 0.5f);
    EXPECT_NEAR(aimer->ShotForce().x, force.x, 1e-3f);
    EXPECT_NEAR(aimer->ShotForce().y, force.y, 1e-3f);
    Release({1, 0.5f});
    EXPECT_EQ(BallState(), E::BallState::Flying);
    EXPECT_FALSE(camera->IsCameraMove());
}

TEST_F(TrajectoryControllerTest, PressesThatNeverBecomeAShotLaunchNothing) {
    struct Case {
        const char* name;
        Vec2 press, release;
        E::BallState after;
    };
    const Case cases[] = {
        // Under the 0.05 movement that starts an aim.
        {"no movement", {1, 1}, {1, 1}, E::BallState::Idle},
        {"a tremble", {1, 1}, {1.03f, 1}, E::BallState::Idle},
        // Within 0.4 of the anchor (2.5 left, 10.5 below the press): dots hidden, no shot.
        {"inside the dead zone", {2, 6}, {-0.3f, -4.3f}, E::BallState::Preparing},
    };
    Open();
    for (const Case& c : cases) {
        ball->ChangeBallState(E::BallState::Idle);
        Drag(c.press, c.release);
        Release(c.release);
        Frames(30);
        EXPECT_EQ(BallState(), c.after) << c.name;
        EXPECT_TRUE(body->IsKinematic()) << c.name;
        EXPECT_FALSE(aimer->IsWaitingForShoot()) << c.name;
    }
}

TEST_F(TrajectoryControllerTest, NoMoreThanThirtyDotsAndStrongerShotsShowMore) {
    aimer->numberOfDots = 45;
    Open();
    Frames(1);
    EXPECT_EQ(aimer->numberOfDots, 30);
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < static_cast<int>(dots->dotObjects.size()); ++i) n += Dot(i)->ActiveSelf();
        return n;
    };
    Drag({0, 0}, {0.2f, 0});  // (0.54, 2.1): limit 1 + 8, so dots 0 … 9
    EXPECT_EQ(shown(), 10);
    aimer->shootingPowerX = 5;
    MoveTo({20, 10});
    Frames(1);
    EXPECT_EQ(shown(), 30);
}

TEST_F(TrajectoryControllerTest, RestClampStopsASlowBallAndAFastOneHidesTheDots) {
    struct Case {
        const char* name;
        Vec2 velocity;
        bool stopped;
    };
    const Case cases[] = {
        {"well under", {0.05f, 0.05f}, true},      // 0.005
        {"just under", {0.065f, 0.065f}, true},    // 0.00845
        {"just over", {0.066f, 0.066f}, false},    // 0.008712
        {"rolling", {1.0f, 0.0f}, false},
    };
    Open();
    for (const Case& c : cases) {
        body->SetIsKinematic(false);
        body->SetGravityScale(0);
        body->SetLinearDrag(0);
        body->SetVelocity(c.velocity);
        aim.dots->SetActive(true);
        Frames(1);
        EXPECT_EQ(body->Velocity().x == 0 && body->Velocity().y == 0, c.stopped) << c.name;
        if (!c.stopped) {
            EXPECT_FALSE(aim.dots->ActiveSelf()) << c.name;
        }
    }
}

TEST_F(TrajectoryControllerTest, GrabWhileMovingDecidesWhetherARollingBallCanBeAimed) {
    Open();
    for (bool grab : {false, true}) {
        SCOPED_TRACE(grab ? "grab while moving" : "wait for rest");
        aimer->grabWhileMoving = grab;
        ball->ChangeBallState(E::BallState::Idle);
        body->SetIsKinematic(false);
        body->SetGravityScale(0);
        body->SetLinearDrag(0);
        body->SetVelocity({2, 0});
        Drag({0, 0}, {1, 0});
        EXPECT_EQ(BallState(), grab ? E::BallState::Preparing : E::BallState::Idle);
        EXPECT_EQ(body->IsKinematic(), grab);
        if (grab) {
            EXPECT_EQ(body->Velocity().x, 0);
        }
        Up({1, 0});
        Frames(1);
    }
}

TEST_F(TrajectoryControllerTest, APressThatBeginsOverTheInterfaceNeitherAimsNorLaunches) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        engine.GetInput().SetOverUIQuery([](Vec2 p) { return p.x > 900; });  // right half is a panel
        Open();
        ball->ChangeBallState(E::BallState::Idle);
        Drag({2, 0}, {4, 1}, mouse);
        EXPECT_EQ(BallState(), E::BallState::Idle);
        EXPECT_FALSE(aim.dots->ActiveSelf());
        Release({4, 1}, mouse);
        Frames(20);
        EXPECT_EQ(BallState(), E::BallState::Idle);
        // The next press away from the interface aims again.
        Drag({-4, 0}, {-3, 0}, mouse);
        EXPECT_EQ(BallState(), E::BallState::Preparing);
        EXPECT_TRUE(aimer->ValidInput());
        // Leave the aim by the cancel flag so the next round starts at rest.
        aimer->SetTriggerCancel(true);
        Release({-3, 0}, mouse);
        EXPECT_EQ(BallState(), E::BallState::Idle);
    }
}

TEST_F(TrajectoryControllerTest, CancelZonesLightArmAndCancelOnlyWhileAiming) {
    Open();
    // Entering while nothing is aimed changes nothing.
    zones->EnterCancelZone(1);
    EXPECT_EQ(zones->CurrentIndex(), -1);
    EXPECT_FALSE(aimer->TriggerCancel());

    // Into a zone and out again before the release: the shot goes.
    Drag({0, 0}, {1, 0.5f});
    zones->EnterCancelZone(1);
    EXPECT_TRUE(aimer->TriggerCancel());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(zones->cancelTrajectoryBtns[1]->Alpha(), 0.5f);
    zones->ExitCancelZone(1);  // a mouse: no touch to read
    EXPECT_FALSE(aimer->TriggerCancel());
    Release({1, 0.5f});
    EXPECT_EQ(BallState(), E::BallState::Flying);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(zones->cancelTrajectoryBtns[1]->Alpha(), 0);
}

TEST_F(TrajectoryControllerTest, AFingerLiftedOverALitZoneCancelsTheAim) {
    Open();
    const Vec3 cameraStart = aim.camera->GetTransform().Position();
    Drag({0, 0}, {1, 0.5f}, false);
    zones->EnterCancelZone(0);
    // The lift makes the zone see the finger leave; it must not disarm the cancel.
    engine.GetInput().FeedTouch(0, engine::TouchPhase::Ended, Device({1, 0.5f}));
    zones->ExitCancelZone(0);
    EXPECT_TRUE(aimer->TriggerCancel());
    Frames(1);
    EXPECT_EQ(BallState(), E::BallState::Idle);
    EXPECT_FALSE(aimer->TriggerCancel());
    EXPECT_EQ(zones->CurrentIndex(), -1);
    EXPECT_FALSE(aim.dots->ActiveSelf());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(zones->cancelTrajectoryBtns[0]->Alpha(), 0);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(aim.camera->GetTransform().Position().y, cameraStart.y, 1e-4f);
}

TEST_F(TrajectoryControllerTest, TheFirstPlayHintHidesAtAPressReturnsAtACancelAndEndsAtALaunch) {
    engine::GameObject* hint = engine.Scenes().ActiveScene()->CreateObject("Hint");
    auto* tutorial = engine.Scenes().ActiveScene()->CreateObject("Tutorial")->AddComponent<game::TutorialManager>();
    tutorial->tutorialObj = hint;
    Open();
    tutorial->ActiveTutorial();
    ASSERT_TRUE(hint->ActiveSelf());

    // A tap that never becomes an aim hides the hint, but the tutorial goes on.
    Down({1, 1});
    Frames(1);
    Release({1, 1});
    EXPECT_EQ(BallState(), E::BallState::Idle);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(tutorial->isTutorialActive);
    Frames(10);
    EXPECT_FALSE(hint->ActiveSelf());

    // A cancelled aim brings it back.
    Drag({0, 0}, {1, 0.5f});
    EXPECT_FALSE(hint->ActiveSelf());
    aimer->SetTriggerCancel(true);
    Release({1, 0.5f});
    EXPECT_EQ(BallState(), E::BallState::Idle);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(tutorial->isTutorialActive);

    // A launch ends it.
    Drag({0, 0}, {1, 0.5f});
    Release({1, 0.5f});
    EXPECT_EQ(BallState(), E::BallState::Flying);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_FALSE(tutorial->isTutorialActive);
}

TEST(ShotStrength, ClassesSoundsAndWaits) {
    struct Case {
        float fx, fy;
        game::ShotStrength strength;
        E::SfxType sound;
        float wait;
    };
    const Case cases[] = {
        {0.6f, 1.7f, game::ShotStrength::Weak, E::SfxType::ShootWeak, 0.2f},
        {0.6f, 1.9f, game::ShotStrength::Medium, E::SfxType::ShootMedium, 0.2f},
        {2.1f, 0.1f, game::ShotStrength::Strong, E::SfxType::ShootStrong, 0.2f},
        {0.5f, 2.1f, game::ShotStrength::Medium, E::SfxType::ShootMedium, 0.2f},
        {0.3f, 1.0f, game::ShotStrength::Weak, E::SfxType::ShootWeak, 0.35f},
        // Sounds weak, but waits the short time: the wait has its own fy threshold.
        {0.5f, 1.6f, game::ShotStrength::Weak, E::SfxType::ShootWeak, 0.2f},
        {-0.69f, -1.49f, game::ShotStrength::Weak, E::SfxType::ShootWeak, 0.35f},
        // Strict comparisons on the edges.
        {0.7f, 0.0f, game::ShotStrength::Medium, E::SfxType::ShootMedium, 0.2f},
        {2.0f, 2.5f, game::ShotStrength::Medium, E::SfxType::ShootMedium, 0.2f},
        {0.0f, -2.6f, game::ShotStrength::Strong, E::SfxType::ShootStrong, 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::ShotStrengthOf(c.fx, c.fy), c.strength) << c.fx << ", " << c.fy;
        EXPECT_EQ(game::SwingSound(game::ShotStrengthOf(c.fx, c.fy)), c.sound) << c.fx << ", " << c.fy;
        EXPECT_FLOAT_EQ(game::PreLaunchWait(c.fx, c.fy), c.wait) << c.fx << ", " << c.fy;
    }
}

TEST(ShotStrength, VisibleDotLimitNeverMeetsANonFiniteNumber) {
    EXPECT_EQ(game::VisibleDotLimit({0, 0}), 8);
    EXPECT_EQ(game::VisibleDotLimit({3, 4}), 8 + static_cast<int>(std::sqrt(9 + 8.0f)));
    EXPECT_EQ(game::VisibleDotLimit({INFINITY, 0}), -1);
    EXPECT_EQ(game::VisibleDotLimit({NAN, 1}), -1);
    EXPECT_EQ(game::VisibleDotLimit({1e30f, 1e30f}), -1);
}

}  // namespace
}  // namespace aim_test
