#pragma once
// A ball on a small test course: the play scene's ball item (without aiming) on the tee of
// a flat level, and a turn controller whose events the tests count.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/ball/ball_trail.h"
#include "game/ball/fail_check_machine.h"
#include "game/ball/trail_particles.h"
#include "game/core/game_controller.h"
#include "tests/game/level/course_fixture.h"

namespace ball_test {

using course_fixture::json;

class BallOnCourse : public course_fixture::CourseTest {
protected:
    game::Ball* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
    int wins = 0, perfectWins = 0, losses = 0;

    /// Builds level 1 with `extra` (areas on layers) and wind, puts the ball on the tee.
    void Course(json extra = json::array(), int windDirection = 0, int windPower = 0) {
        WriteTeeAndHole(1, windDirection, windPower, std::move(extra));
        ASSERT_TRUE(Load(1)) << loader->LastError();
        auto* controller = scene->CreateObject("GameController")->AddComponent<game::GameController>();
        controller->OnBallDead.Add([this] { ++losses; });
        controller->OnBallWin.Add([this](bool perfect) {
            ++wins;
            if (perfect) ++perfectWins;
        });
        ball = game::BuildBall(*scene->CreateObject("Ball"));
        body = ball->ballRigidbody.Get();
        Frames(1);
        ball->ResetBallVariables();
        Frames(1);
    }
    /// The launch: flying, then physics on, fail check, impulse, trail.
    void Launch(engine::Vec2 impulse) {
        ball->ChangeBallState(game::E::BallState::Flying);
        game::LaunchBall(*ball, impulse);
    }
    /// The ball flying from `at` with `velocity` (no fail check: the tests place it).
    void FlyFrom(engine::Vec2 at, engine::Vec2 velocity = {}) {
        ball->GetTransform().SetPosition({at.x, at.y, 0});
        ball->ChangeBallState(game::E::BallState::Flying);
        ball->EnableBallPhysics();
        body->SetVelocity(velocity);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    /// A contact as the physics delivers it, with the object the ball met.
    engine::Collision2D Touch(const std::string& path) {
        engine::Collision2D c;
        c.gameObject = Root(path);
        EXPECT_NE(c.gameObject, nullptr) << path;
        return c;
    }
    engine::GameObject* Cup() { return Root("Level_1/DynamicObjects/Hole/Cup"); }
    game::E::BallState State() const { return ball->CurrentBallState(); }
};

}  // namespace ball_test
