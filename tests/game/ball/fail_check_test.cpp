#include <gtest/gtest.h>

#include <functional>

#include "tests/game/ball/ball_on_course.h"

using namespace game;
using ball_test::BallOnCourse;

namespace {

// The ball is moved by the test (a kinematic body placed each frame), so each check sees
// exactly the movement a case describes. The hole is at (10, 0), the tee at (-10, 0.2).
class FailCheck : public BallOnCourse {
protected:
    /// Starts the check with the ball at `from`, then moves it by path(t) each frame and
    /// returns the seconds from the start to the loss (or -1 within `seconds`).
    float LostAfter(engine::Vec3 from, const std::function<engine::Vec3(float)>& path, float seconds,
                    engine::Vec2 reportedVelocity = {}) {
        Course();
        ball->GetTransform().SetPosition(from);
        Frames(1);
        ball->ChangeBallState(E::BallState::Flying);
        ball->failCheckMachine->MachineStart();
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            const float t = f / 60.0f;
            ball->GetTransform().SetPosition(path(t));
            body->SetVelocity(reportedVelocity);
            Frames(1);
            if (State() == E::BallState::Dead) return t;
        }
        return -1;
    }
};

TEST_F(FailCheck, ABallThatStopsShortIsLostOneAndAHalfToTwoSecondsLater) {
    for (float stop : {0.3f, 0.55f, 0.8f, 1.1f}) {
        const engine::Vec3 from{-10, 0.2f, 0};
        float lost = LostAfter(from, [&](float t) { return from + engine::Vec3{4, 0, 0} * std::min(t, stop); }, 5);
        ASSERT_GT(lost, 0) << stop;
        EXPECT_GE(lost - stop, 1.5f - 1e-3f) << stop;
        EXPECT_LE(lost - stop, 2.0f + 1e-3f) << stop;
        TearDown();
        SetUp();
    }
}

TEST_F(FailCheck, ABallRollingSteadilyAwayIsLostAtTheFourthCheck) {
    const engine::Vec3 from{0, 0.2f, 0};
    float lost = LostAfter(from, [&](float t) { return from + engine::Vec3{-1, 0, 0} * t; }, 5, {-1, 0});
    EXPECT_NEAR(lost, 2.0f, 1.5f / 60);
    EXPECT_EQ(ball->failCheckMachine->DistanceWarning(), 4);
}

TEST_F(FailCheck, ABallCreepingAwayAlmostAtRestIsLostAtTheThirdCheck) {
    const engine::Vec3 from{0, 0.2f, 0};
    // 0.2 away per check, reported nearly at rest: the creep judge, not the distance one.
    float lost = LostAfter(from, [&](float t) { return from + engine::Vec3{-0.4f, 0, 0} * t; }, 5, {-0.05f, 0});
    EXPECT_NEAR(lost, 1.5f, 1.5f / 60);
    EXPECT_EQ(ball->failCheckMachine->DistanceVelocityWarning(), 3);
}

TEST_F(FailCheck, MovingAwayHighUpCollectsNoDistanceWarnings) {
    const engine::Vec3 from{0, 12, 0};
    float lost = LostAfter(from, [&](float t) { return from + engine::Vec3{-1, 0, 0} * t; }, 3, {-1, 0});
    EXPECT_LT(lost, 0);
    EXPECT_EQ(ball->failCheckMachine->DistanceWarning(), 0);
}

TEST_F(FailCheck, CreepingPointZeroThreeIsRestButPointZeroFourIsNot) {
    const engine::Vec3 from{-10, 0.2f, 0};
    // Toward the hole, one step just before each check.
    auto creep = [&](float step) {
        return [=](float t) { return from + engine::Vec3{step, 0, 0} * std::floor(t / 0.5f + 0.05f); };
    };
    EXPECT_NEAR(LostAfter(from, creep(0.03f), 3), 1.5f, 1.5f / 60);
    TearDown();
    SetUp();
    EXPECT_LT(LostAfter(from, creep(0.04f), 3), 0);
}

TEST_F(FailCheck, StopsWhenTheShotEndsAndARestartBeginsFresh) {
    Course();
    ball->ChangeBallState(E::BallState::Flying);
    ball->failCheckMachine->MachineStart();
    Seconds(0.7f);
    ball->failCheckMachine->MachineStop();
    Seconds(3);
    EXPECT_EQ(State(), E::BallState::Flying);  // a resting ball, but nobody judges it
    ball->failCheckMachine->MachineStart();
    ball->failCheckMachine->MachineStart();  // one chain, not two
    Seconds(1.45f);
    EXPECT_EQ(State(), E::BallState::Flying);
    Seconds(0.1f);
    EXPECT_EQ(State(), E::BallState::Dead);
    EXPECT_EQ(losses, 1);
}

}  // namespace
