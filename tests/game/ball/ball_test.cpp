#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "game/ball/map_ball_manager.h"
#include "tests/game/ball/ball_on_course.h"

using namespace game;
using ball_test::BallOnCourse;
using course_fixture::Area;
using course_fixture::json;

namespace {

// Turns the two edges into a centre and a width: Pond(-2, 2) is centred on x = 0 and 4 wide. It
// reaches from the ground up to y = 4, so a ball placed at {-1.5, 3} starts under water.
json Pond(float x0, float x1) { return json::array({Area("Pond", "Water", (x0 + x1) / 2, 2, x1 - x0, 4, true)}); }

TEST_F(BallOnCourse, RestsKinematicOnTheTeeUntilLaunched) {
    Course();
    EXPECT_EQ(State(), E::BallState::Idle);
    EXPECT_TRUE(body->IsKinematic());
    // A whole second of frames would show any fall or drift; the position must still be exactly
    // the tee.
    Seconds(1);
    EXPECT_EQ(ball->GetTransform().Position(), (engine::Vec3{-10, 0.2f, 0}));
    // The preview needs the launch mass while the body is still kinematic.
    EXPECT_NEAR(body->DynamicMass(), BallAuthoring::MASS, 1e-5);
}

TEST_F(BallOnCourse, AShotFliesBouncesAndRollsOutLikeAGolfBall) {
    Course();
    Launch({1.6f, 1.6f});  // 8 m/s each way
    float apex = -100, firstLanding = 0;
    bool landed = false;
    // Stops as soon as the ball is no longer flying; twelve seconds only bounds a shot that never
    // ends.
    for (int f = 0; f < 60 * 12 && State() == E::BallState::Flying; ++f) {
        Frames(1);
        const engine::Vec3 p = ball->GetTransform().Position();
        apex = std::max(apex, p.y);
        // The ball starts at y = 0.2, already below the landing height of 0.25, so the first
        // frames are skipped or the tee would count as the landing.
        if (!landed && f > 10 && p.y < 0.25f) {
            landed = true;
            firstLanding = p.x;
        }
    }
    // A carry of about v²/g, an arc a few units high, and a roll that comes to rest: the
    // fail check then takes the ball, which stopped short of nothing.
    EXPECT_NEAR(firstLanding - -10, 2 * 8 * 8 / 9.81f, 1.5f);
    // The rise is v²/2g = 64 / 19.62, about 3.26, measured from the resting height of 0.2.
    EXPECT_NEAR(apex - 0.2f, 8 * 8 / (2 * 9.81f), 0.5f);
    EXPECT_EQ(State(), E::BallState::Dead);
    EXPECT_EQ(losses, 1);
}

TEST_F(BallOnCourse, WaterLosesTheBallHalfASecondAfterEntryAndStopsCheckAndTrail) {
    Course(Pond(-2, 2));
    FlyFrom({-1.5f, 3}, {4, 0});
    // FlyFrom starts neither the fail check nor the trail, so both are started here; otherwise the
    // water would have nothing to stop.
    ball->failCheckMachine->MachineStart();
    ball->ballTrail->StartEffect();
    float entered = -1, lost = -1;
    // Runs on after the loss, so that a second loss from the same entry would show in the count at
    // the end.
    for (int f = 1; f < 120; ++f) {
        Frames(1);
        if (entered < 0 && ball->IsDelayingFail()) {
            entered = f / 60.0f;
            EXPECT_FALSE(ball->failCheckMachine->IsChecking());
            auto* trail = ball->ballTrail->Object()->GetComponent<TrailParticles>();
            EXPECT_EQ(trail->rateOverDistance, 0);
            EXPECT_NEAR(body->LinearDrag(), Ball::WATER_DRAG, 1e-6);
            EXPECT_NEAR(body->GravityScale(), Ball::WATER_GRAVITY_SCALE, 1e-6);
        }
        if (lost < 0 && State() == E::BallState::Dead) lost = f / 60.0f;
    }
    ASSERT_GE(entered, 0);
    // Both moments are seen only at frame ends, hence the tolerance of one and a half frames. If
    // the ball is never lost, `lost` stays -1 and this fails too.
    EXPECT_NEAR(lost - entered, 0.5f, 1.5f / 60.0f);
    EXPECT_EQ(ball->WaterSplatterCount(), 1);
    EXPECT_EQ(losses, 1);
}

TEST_F(BallOnCourse, ASecondWaterEntryInOneShotLosesNoSecondBall) {
    Course(Pond(-2, 2));
    FlyFrom({-1.5f, 3}, {0, 0});
    Frames(2);
    ASSERT_TRUE(ball->IsDelayingFail());
    auto* water = Root("Level_1/Pond")->GetComponent<engine::BoxCollider2D>();
    // The first loss is still pending here, 0.3 s into its half second. A second one started by
    // the next entry would come due within the 1.5 s that follow.
    Seconds(0.3f);
    ball->OnTriggerEnter2D(*water);  // the same pond again, or the next one
    Seconds(1.5f);
    EXPECT_EQ(losses, 1);
    // The splash is counted for each entry, although only one ball is lost.
    EXPECT_EQ(ball->WaterSplatterCount(), 2);
}

TEST_F(BallOnCourse, AStaleWaterLossNeverTurnsAWinIntoALossNorTouchesTheNextShot) {
    Course(Pond(-2, 2));
    FlyFrom({-1.5f, 3});
    Frames(2);
    ASSERT_TRUE(ball->IsDelayingFail());
    ball->OnCollisionEnter2D(Touch("Level_1/DynamicObjects/Hole/Cup"));  // holed while sinking
    // Longer than the half-second delay, so the pending water loss has had its chance to act on
    // the won ball.
    Seconds(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(State(), E::BallState::Win);

    // Lost in water, the turn moves on before the call is due: the new shot is not lost.
    ball->ResetBallVariables();
    FlyFrom({-1.5f, 3});
    Frames(2);
    ball->ResetBallVariables();
    Launch({0, 0});
    // Passes the moment the old water loss was due, yet ends before the new shot's own fail check
    // could judge the resting ball, which takes at least 1.5 s.
    Seconds(0.6f);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(State(), E::BallState::Flying);
}

// Calls the handlers out of turn: after the win and again at the tee. Only the first cup contact
// finds the ball flying, so it alone may raise an event, and the reset must undo the hiding and
// the disabled collider.
TEST_F(BallOnCourse, TheHoleAndLossesActOnlyOnABallInFlight) {
    Course();
    FlyFrom({10, 3});
    const auto cup = Touch("Level_1/DynamicObjects/Hole/Cup");
    ball->OnCollisionEnter2D(cup);
    ball->OnCollisionEnter2D(cup);  // a second fixture or chain edge of the same cup
    ball->BallFail();               // the fail check waking late
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(ball->Object()->ActiveSelf());
    EXPECT_FALSE(ball->ballCollider->Enabled());
    ball->ResetBallVariables();
    ball->OnCollisionEnter2D(cup);  // resting at the tee
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(ball->Object()->ActiveSelf());
    EXPECT_TRUE(ball->ballCollider->Enabled());
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(BallOnCourse, ABallDroppedIntoACupOfTwoFixturesWinsOnce) {
    // The first box covers x from -0.2 to 0.2 and the second from 0.1 to 0.5. The ball falls at x
    // = 0.15, over their overlap, so it can meet both fixtures.
    json cup = Area("Cup2", "Hole", 0, 1, 0.4f, 0.2f, false);
    cup["components"].push_back({{"type", "BoxCollider2D"}, {"offset", {0.3, 0}}, {"size", {0.4, 0.2}}});
    Course(json::array({cup}));
    FlyFrom({0.15f, 3});
    Seconds(2);
    EXPECT_EQ(State(), E::BallState::Win);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(perfectWins, 1);  // it touched nothing before the cup
}

struct PerfectCase {
    float secondsAfterTouch;
    bool perfect;
};

class PerfectShot : public BallOnCourse, public ::testing::WithParamInterface<PerfectCase> {};

// The terrain touch starts the window, and the ball rests far from the hole until the test
// delivers the cup contact. The cases 0.4 and 0.6 lie on either side of the half second.
TEST_P(PerfectShot, CountsWhenTheHoleComesWithinHalfASecondOfTheFirstTouch) {
    Course();
    FlyFrom({5, 0.2f});
    ball->OnCollisionEnter2D(Touch("Level_1/Terrain"));
    Seconds(GetParam().secondsAfterTouch);
    ball->OnCollisionEnter2D(Touch("Level_1/DynamicObjects/Hole/Cup"));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(perfectWins, GetParam().perfect ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Timing, PerfectShot,
                         ::testing::Values(PerfectCase{0.0f, true}, PerfectCase{0.4f, true}, PerfectCase{0.6f, false}));

// The second ball touches nothing but the cup and would be perfect on a fresh level. The reset
// between shots does not give back the chance that the first ball used up.
TEST_F(BallOnCourse, OnceTheWindowHasPassedNoLaterWinOfTheLevelIsPerfect) {
    Course();
    FlyFrom({5, 0.2f});
    ball->OnCollisionEnter2D(Touch("Level_1/Terrain"));
    Seconds(0.6f);
    ball->BallFail();
    EXPECT_EQ(losses, 1);
    ball->ResetBallVariables();
    FlyFrom({10, 3});
    ball->OnCollisionEnter2D(Touch("Level_1/DynamicObjects/Hole/Cup"));  // a clean hole-in-one
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(perfectWins, 0);
}

struct LeavingCase {
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool turnReset;  // the turn moves on with the ball still out (else it is lost: hidden)
};

class LeftInsideTheWindow : public BallOnCourse, public ::testing::WithParamInterface<LeavingCase> {};

// The check runs once per level, so a ball taken out of play inside the window spends the
// level's perfect chance: a throwaway first ball must not make every later win pay triple.
TEST_P(LeftInsideTheWindow, NoLaterWinOfTheLevelIsPerfect) {
    Course();
    FlyFrom({5, 0.2f});
    ball->OnCollisionEnter2D(Touch("Level_1/Terrain"));
    // Still inside the half-second window, so the check is running when the ball leaves play.
    Seconds(0.2f);
    if (GetParam().turnReset) {
        ball->ResetBallVariables();  // stops the ball's routines
    } else {
        ball->BallFail();  // hidden: its routine ends with it
        EXPECT_EQ(losses, 1);
        Seconds(1);
        ball->ResetBallVariables();
    }
    EXPECT_FALSE(ball->IsPerfect());
    FlyFrom({5, 0.2f});
    ball->OnCollisionEnter2D(Touch("Level_1/Terrain"));  // starts no second check
    // Still set from the first ball, across the reset; this is what keeps a second check from
    // starting.
    EXPECT_TRUE(ball->IsPerfectChecking());
    // Without the spent chance, a cup contact 0.1 s after the touch would count as perfect.
    Seconds(0.1f);
    ball->OnCollisionEnter2D(Touch("Level_1/DynamicObjects/Hole/Cup"));  // well inside its own window
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(perfectWins, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftInsideTheWindow,
                         ::testing::Values(LeavingCase{"lost", false}, LeavingCase{"turn_reset", true}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

// The counterpart of the tests above: the chance is spent by a touch, not by a loss. At y = 40 the
// ball is past the ceiling of 30 and is lost before it meets anything.
TEST_F(BallOnCourse, ABallLostBeforeAnyTouchKeepsTheNextBallsCleanHoleInOnePerfect) {
    Course();
    FlyFrom({0, 40});  // above the ceiling, touching nothing
    Frames(2);
    ASSERT_EQ(losses, 1);
    ball->ResetBallVariables();
    EXPECT_TRUE(ball->IsPerfect());
    EXPECT_FALSE(ball->IsPerfectChecking());
    FlyFrom({10, 3});
    ball->OnCollisionEnter2D(Touch("Level_1/DynamicObjects/Hole/Cup"));
    EXPECT_EQ(perfectWins, 1);
}

struct HitCase {
    engine::Vec2 velocity;
    int effects;  // after four such hits
};

class BounceEffects : public BallOnCourse, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BounceEffects, AtMostThreePerShotAndOnlyForFastHits) {
    Course();
    FlyFrom({0, 0.2f});
    // Four hits against a cap of three. No frame runs between them, so each handler call sees
    // exactly the velocity of the case.
    for (int i = 0; i < 4; ++i) {
        body->SetVelocity(GetParam().velocity);
        ball->OnCollisionEnter2D(Touch("Level_1/Terrain"));
    }
    EXPECT_EQ(ball->BasicSplatterCount(), GetParam().effects);
    ball->ResetSplatterCount();
    EXPECT_EQ(ball->BasicSplatterCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, BounceEffects,
                         ::testing::Values(HitCase{{6, -5}, 3},     // fast forward
                                           HitCase{{-1, 3.5f}, 3},  // fast upward rebound
                                           HitCase{{2, 2}, 0},      // slow
                                           HitCase{{-8, -8}, 0},    // fast, but leftward and downward
                                           HitCase{{3, 3}, 0}));    // exactly at the limit

struct BoundsCase {
    const char* name;
    // Without markers the sides are at -20 and 20. Markers can only widen this: -12 and 15 leave x
    // = 18 in play, while -35 moves the left limit out to -35.
    float leftMarker, rightMarker;  // 0: no marker
    engine::Vec2 at;
    bool lost;
};

class PlayArea : public BallOnCourse, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(PlayArea, AFlyingBallLeavingItIsLost) {
    const BoundsCase c = GetParam();
    Course();
    loader->SetLeftCameraBound(c.leftMarker);
    loader->SetRightCameraBound(c.rightMarker);
    FlyFrom(c.at);
    // Without gravity the ball stays where it was placed, so only the position under test decides
    // the loss.
    body->SetGravityScale(0);
    Frames(2);
    EXPECT_EQ(State() == E::BallState::Dead, c.lost) << c.name;
    EXPECT_EQ(losses, c.lost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlayArea,
    ::testing::Values(BoundsCase{"right", 0, 0, {20.5f, 5}, true}, BoundsCase{"left", 0, 0, {-20.5f, 5}, true},
                      BoundsCase{"inside", 0, 0, {19.5f, 5}, false}, BoundsCase{"ceiling", 0, 0, {0, 30.5f}, true},
                      BoundsCase{"below the ceiling", 0, 0, {0, 29.5f}, false},
                      BoundsCase{"floor", 0, 0, {0, DEFAULT_BOTTOM_CAMERA_BOUND - 0.5f}, true},
                      BoundsCase{"wide level", -35, 40, {38, 5}, false},
                      BoundsCase{"beyond a wide level", -35, 40, {-35.5f, 5}, true},
                      BoundsCase{"narrow level markers widen to 20", -12, 15, {18, 5}, false}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) {
        // GoogleTest allows only letters, digits and underscores in test names, so "wide level"
        // becomes "wide_level".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(BallOnCourse, ASlowBallIsStoppedDeadSpinAndAllAndStaysPut) {
    Course();
    // Left spinning, a stopped ball drives itself on along the ground a few pixels a frame.
    FlyFrom({0, 5}, {0.05f, 0.04f});
    body->SetGravityScale(0);
    body->SetAngularVelocity(-300);
    Frames(2);
    EXPECT_EQ(body->Velocity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(body->AngularVelocity(), 0.0f);
    const engine::Vec3 at = ball->GetTransform().Position();
    Seconds(1);
    EXPECT_EQ(ball->GetTransform().Position(), at);
}

struct WindCase {
    // The numbers as the level stores them: direction 1 is left and 2 is right, power 1 is weak
    // and 3 is strong, and 0 means none for either.
    int direction, power;
    bool inZone;
    float expectedVx;  // after one second, floating weightless
};

class Wind : public BallOnCourse, public ::testing::WithParamInterface<WindCase> {};

TEST_P(Wind, PushesOnlyInsideAZoneOfAWindyLevel) {
    const WindCase c = GetParam();
    // The zone covers x from -4 to 4 and y from 2 to 8. A ball starting at x = 0 is still inside
    // after the second of pushing, and one at x = 10 never enters.
    Course(json::array({Area("Zone", "Wind", 0, 5, 8, 6, true)}), c.direction, c.power);
    FlyFrom({c.inZone ? 0.0f : 10.0f, 5});
    body->SetGravityScale(0);
    // Drag would eat part of the gained speed, and the expected value is the plain sum of the
    // pushes.
    body->SetLinearDrag(0);
    Seconds(1);
    EXPECT_NEAR(body->Velocity().x, c.expectedVx, 0.05f);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-4);
}

// The push each step is direction × force × step, a force on a ball of the authored mass.
constexpr float PerSecond(float force) { return force * 0.02f / BallAuthoring::MASS; }

INSTANTIATE_TEST_SUITE_P(Levels, Wind,
                         ::testing::Values(WindCase{2, 3, true, PerSecond(10.0f)},   // Right, Strong
                                           WindCase{1, 1, true, -PerSecond(5.0f)},   // Left, Weak
                                           WindCase{2, 3, false, 0},                 // outside the zone
                                           WindCase{2, 0, true, 0},                  // no power
                                           WindCase{0, 2, true, 0}));                // no direction

TEST_F(BallOnCourse, TheTrailEmitsByDistanceOnlyWhileOnAndInFlight) {
    Course();
    auto* particles = ball->ballTrail->Object()->GetComponent<TrailParticles>();
    // A zero impulse goes through the whole launch without moving the ball, so a trail that
    // emitted by time instead of distance would show here.
    Launch({0, 0});  // trail on, ball resting on the tee
    Seconds(0.2f);
    EXPECT_EQ(particles->EmittedCount(), 0u);
    ball->ResetBallVariables();
    Seconds(0.1f);
    Launch({1.0f, 1.0f});
    Seconds(0.3f);
    EXPECT_GT(particles->EmittedCount(), 0u);
}

}  // namespace

namespace {

struct LeaveCase {
    float upwardSpeed;
    bool trailBack;
};

class TrailOnTheGround : public BallOnCourse, public ::testing::WithParamInterface<LeaveCase> {};

// Staying in contact sets the emission rate to zero, and leaving restores it only if the upward
// speed is above 0.25. The limit is strict: 0.26 brings the trail back and 0.25 does not.
TEST_P(TrailOnTheGround, OffWhileTouchingTheGroundBackOnlyWhenBouncingUp) {
    Course();
    auto* particles = ball->ballTrail->Object()->GetComponent<TrailParticles>();
    auto* watcher = ball->Object()->GetComponent<MapBallManager>();
    FlyFrom({0, 0.2f});
    ball->ballTrail->StartEffect();
    // Kept before the contact clears it, so the test can tell that the trail comes back at its
    // full former rate.
    const float rate = particles->rateOverDistance;
    ASSERT_GT(rate, 0);
    watcher->OnCollisionStay2D(Touch("Level_1/Terrain"));
    EXPECT_EQ(particles->rateOverDistance, 0);
    body->SetVelocity({2, GetParam().upwardSpeed});
    watcher->OnCollisionExit2D(Touch("Level_1/Terrain"));
    EXPECT_EQ(particles->rateOverDistance, GetParam().trailBack ? rate : 0);
}

INSTANTIATE_TEST_SUITE_P(Leaving, TrailOnTheGround,
                         ::testing::Values(LeaveCase{1.5f, true},     // hops off a bump
                                           LeaveCase{0.26f, true},
                                           LeaveCase{0.25f, false},   // slides off an edge
                                           LeaveCase{-2.0f, false}));

// The ground contact may switch the trail off only during a flight; the ball here has not been
// launched.
TEST_F(BallOnCourse, TouchingTheGroundAtTheTeeLeavesTheTrailAlone) {
    Course();
    auto* particles = ball->ballTrail->Object()->GetComponent<TrailParticles>();
    ball->ballTrail->StartEffect();
    ball->Object()->GetComponent<MapBallManager>()->OnCollisionStay2D(Touch("Level_1/Terrain"));  // Idle
    EXPECT_GT(particles->rateOverDistance, 0);
}

}  // namespace
