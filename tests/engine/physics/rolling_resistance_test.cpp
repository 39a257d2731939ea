// Rolling resistance: a ball rests on a slope gentler than its resistance, rolls down a
// steeper one at the pull that is left, and comes to a stop on the flat within the distance
// the brake allows; a ball that slides without spinning is friction's business, not this.
#include <cmath>

#include "tests/engine/physics/physics_test_support.h"

namespace engine::physics_test {
namespace {

constexpr float G = 9.81f;
constexpr float RADIUS = 0.25f;
// A solid disc rolling without slipping: gravity and the brake act on mass + I / r² = 1.5 m.
constexpr float ROLLING_SHARE = 1.0f / 1.5f;

struct SlopeCase {
    const char* name;
    float degrees;
    float resistance;
    bool rests;
};

class Slope : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {
protected:
    /// A straight slope through the origin rising to the right, and a ball resting on it.
    Rigidbody2D* BallOnSlope(float degrees, float resistance) {
        const float a = degrees * PI / 180.0f;
        GameObject* ground = S().CreateObject("Slope");
        ground->SetLayer(8);
        ground->AddComponent<ChainCollider2D>()->SetPoints(
            {{-30 * std::cos(a), -30 * std::sin(a)}, {30 * std::cos(a), 30 * std::sin(a)}});
        GameObject* ball = Ball("Ball", {-RADIUS * std::sin(a), RADIUS * std::cos(a)}, RADIUS);
        ball->GetComponent<CircleCollider2D>()->SetRollingResistance(resistance);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetAngularDrag(0);  // the resistance alone
        return rb;
    }
};

TEST_P(Slope, ABallRestsOnAGentlerSlopeAndRollsDownASteeperOneAtThePullLeft) {
    const SlopeCase c = GetParam();
    Rigidbody2D* rb = BallOnSlope(c.degrees, c.resistance);
    Step(25);  // out of the contact's skin, and rolling or held
    const Vec2 start = rb->Position();
    const float startSpeed = rb->Velocity().Length();
    const float seconds = 2.0f;
    Step(static_cast<int>(seconds / DT));
    if (c.rests) {
        EXPECT_LT(Vec2::Distance(rb->Position(), start), 1e-4f) << c.name;
        EXPECT_TRUE(rb->IsSleeping()) << c.name << ": a ball at rest falls asleep";
    } else {
        const float a = c.degrees * PI / 180.0f;
        const float pull = ROLLING_SHARE * G * (std::sin(a) - c.resistance * std::cos(a));
        EXPECT_NEAR((rb->Velocity().Length() - startSpeed) / seconds, pull, 0.03f * pull) << c.name;
        EXPECT_LT(rb->Position().x, start.x) << c.name << ": down the slope";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Slope,
                         ::testing::Values(SlopeCase{"no resistance, any slope rolls", 3, 0, false},
                                           SlopeCase{"gentler than the resistance", 3, 0.1f, true},
                                           SlopeCase{"just gentler", 5.2f, 0.1f, true},
                                           SlopeCase{"just steeper", 7, 0.1f, false},
                                           SlopeCase{"steep", 20, 0.1f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::to_string(info.index); });

TEST_F(PhysicsTest, ARollingBallStopsOnTheFlatWithinTheDistanceTheBrakeAllows) {
    FlatChain();
    GameObject* ball = Ball("Ball", {0, RADIUS}, RADIUS);
    ball->GetComponent<CircleCollider2D>()->SetRollingResistance(0.2f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(0);  // the resistance alone
    Step(25);
    const float speed = 2.0f;
    const float x0 = rb->Position().x;
    rb->SetVelocity({speed, 0});
    rb->SetAngularVelocity(-speed / RADIUS * 180.0f / PI);  // rolling, not sliding
    const float braking = ROLLING_SHARE * 0.2f * G;
    const float stopsAfter = speed / braking;
    Step(static_cast<int>(stopsAfter / DT) + 5);
    EXPECT_NEAR(rb->Position().x - x0, speed * speed / (2 * braking), speed * DT);  // within a step of travel
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-3f);
    EXPECT_NEAR(rb->AngularVelocity(), 0, 0.1f);
}

TEST_F(PhysicsTest, ABallSlidingWithoutSpinOnIceIsNotBraked) {
    GameObject* ice = FlatChain();
    ice->GetComponent<ChainCollider2D>()->SetFriction(0);
    GameObject* ball = Ball("Ball", {0, RADIUS}, RADIUS);
    auto* collider = ball->GetComponent<CircleCollider2D>();
    collider->SetFriction(0);
    collider->SetRollingResistance(0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Step(5);
    rb->SetVelocity({2, 0});
    Step(50);
    EXPECT_NEAR(rb->Velocity().x, 2, 1e-3f);
}

}  // namespace
}  // namespace engine::physics_test
