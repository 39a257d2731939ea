// Numbers Box2D would assert on (or turn into NaN) are refused with one log line, and the
// simulation carries on with the last good values.
#include <cmath>
#include <limits>
#include <memory>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "tests/engine/physics/physics_test_support.h"

namespace engine::physics_test {
namespace {

// Sends the default spdlog logger into memory, so each test can count the log lines that a bad
// number causes. The pattern is to read Lines(), make the bad call, expect the count to grow by a
// fixed amount, then check that the old values still hold and stepping still works.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

class GuardTest : public PhysicsTest {
protected:
    // The ring keeps at most 64 messages and Lines() stops growing once it is full, so a single
    // test has to log fewer than that for its before-and-after counts to work.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    std::shared_ptr<spdlog::logger> previous;

    void SetUp() override {
        // The base set-up runs before the swap, so whatever it logs while loading the scene goes
        // to the previous logger and is not counted.
        PhysicsTest::SetUp();
        previous = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    // The default logger is shared by the whole process; unless it is put back, later tests would
    // keep writing into this sink.
    void TearDown() override { spdlog::set_default_logger(previous); }
    std::size_t Lines() { return sink->last_formatted().size(); }
};

TEST_F(GuardTest, BodyInputsThatAreNotFiniteOrAbsurdAreRefused) {
    GameObject* ball = Ball("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 2});
    // The valid setters above must be silent, otherwise a count that grows by one would not prove
    // a refusal.
    ASSERT_EQ(Lines(), 0u);

    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The lambdas only capture here; each bad call runs in the loop below, between its two counts.
    const Case cases[] = {
        {"velocity NaN", [&] { rb->SetVelocity({NaN, 0}); }},
        {"velocity huge", [&] { rb->SetVelocity({1e9f, 0}); }},
        {"force infinite", [&] { rb->AddForce({0, Inf}); }},
        {"impulse NaN", [&] { rb->AddForce({NaN, 1}, ForceMode2D::Impulse); }},
        {"torque NaN", [&] { rb->AddTorque(NaN); }},
        {"angular velocity infinite", [&] { rb->SetAngularVelocity(-Inf); }},
        {"drag negative", [&] { rb->SetLinearDrag(-1); }},
        {"drag NaN", [&] { rb->SetAngularDrag(NaN); }},
        {"gravity scale NaN", [&] { rb->SetGravityScale(NaN); }},
        {"mass zero", [&] { rb->SetMass(0); }},
        {"position NaN", [&] { rb->SetPosition({NaN, 0}); }},
        {"move target far", [&] { rb->MovePosition({0, 1e12f}); }},
        {"radius NaN", [&] { ball->GetComponent<CircleCollider2D>()->SetRadius(NaN); }},
        {"radius negative", [&] { ball->GetComponent<CircleCollider2D>()->SetRadius(-1); }},
        {"radius absurd", [&] { ball->GetComponent<CircleCollider2D>()->SetRadius(1e9f); }},
        {"offset infinite", [&] { ball->GetComponent<Collider2D>()->SetOffset({Inf, 0}); }},
        {"friction NaN", [&] { ball->GetComponent<Collider2D>()->SetFriction(NaN); }},
    };
    for (const Case& c : cases) {
        std::size_t before = Lines();
        c.act();
        // An exact count fails both a silent refusal and one that is reported twice.
        EXPECT_EQ(Lines(), before + 1) << c.name;
    }
    // 0.25 is the radius Ball() gives by default, so none of the three bad radii was stored.
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->Radius(), 0.25f);
    EXPECT_EQ(rb->LinearDrag(), 0.0f);
    EXPECT_EQ(rb->GravityScale(), 0.0f);
    Step(10);
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
    EXPECT_NEAR(rb->Velocity().y, 2, 1e-5f);
    // Ten steps of 0.02 s at the velocity set before the bad calls: 1 * 0.2 = 0.2. A force,
    // impulse or move target that got through would show up here.
    EXPECT_NEAR(rb->Position().x, 0.2f, 1e-4f);
    EXPECT_TRUE(IsFinite(rb->Position()));
}

TEST_F(GuardTest, ShapesWithBadPointsAreRefusedAndKeepTheLastGoodShape) {
    GameObject* ground = S().CreateObject("Ground");
    auto* chain = ground->AddComponent<ChainCollider2D>();
    chain->SetPoints({{-5, 0}, {5, 0}});
    ASSERT_TRUE(chain->IsInWorld());
    std::size_t before = Lines();
    chain->SetPoints({{-5, 0}, {NaN, 1}, {5, 0}});
    EXPECT_EQ(Lines(), before + 1);
    EXPECT_EQ(chain->Points().size(), 2u);
    EXPECT_TRUE(chain->IsInWorld());

    // Degenerate shapes Box2D would replace or assert on: refused, never a surprise shape.
    auto* poly = S().CreateObject("Sliver")->AddComponent<PolygonCollider2D>();
    // Counted again after the component is added, so that only SetPoints is measured.
    before = Lines();
    poly->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(Lines(), before + 1);
    EXPECT_FALSE(poly->IsInWorld());
    EXPECT_TRUE(physics->OverlapPoint({0.5f, 0.5f}).empty());  // not a stand-in 1 x 1 box

    auto* dot = S().CreateObject("Dot")->AddComponent<ChainCollider2D>();
    before = Lines();
    // The points are 0.001 apart, closer than Box2D's default linear slop of 0.005, and its chain
    // shapes assert on neighbours that close.
    dot->SetPoints({{3, 3}, {3.001f, 3}});
    EXPECT_EQ(Lines(), before + 1);
    EXPECT_FALSE(dot->IsInWorld());
}

TEST_F(GuardTest, NonFiniteTransformIsRefusedOnceAndTheBodyCarriesOn) {
    GameObject* ball = Ball("Ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Step();
    ball->GetTransform().SetPosition({NaN, 1, 0});
    std::size_t before = Lines();
    Step(20);
    EXPECT_EQ(Lines(), before + 1);  // one line, not one per step
    EXPECT_TRUE(IsFinite(rb->Position()));
    EXPECT_TRUE(IsFinite(ball->GetTransform().Position()));  // healed by the write-back
    EXPECT_LT(rb->Position().y, 5);

    // A collider with no body of its own placement: refused, and recovers when sane.
    GameObject* crate = Box("Crate", {0, -10}, {1, 1});
    crate->GetTransform().SetPosition({Inf, 0, 0});
    before = Lines();
    // The crate has no Rigidbody2D, and the infinite position is set just once; five steps over it
    // must still give one line, not five.
    Step(5);
    EXPECT_EQ(Lines(), before + 1);
    crate->GetTransform().SetPosition({3, -10, 0});
    Step();
    // The point is the centre of the crate's new place. It began at x = 0 and is 1 wide, so a hit
    // at x = 3 means the later move was taken up.
    EXPECT_EQ(physics->OverlapPoint({3, -10}).size(), 1u);
}

TEST_F(GuardTest, BadQueriesAndStepsAreRefused) {
    FlatChain();
    std::size_t before = Lines();
    EXPECT_FALSE(physics->RayCast({NaN, 1}, {0, -1}).has_value());
    EXPECT_FALSE(physics->LineCast({0, 1}, {0, Inf}).has_value());
    EXPECT_TRUE(physics->OverlapPoint({NaN, NaN}).empty());
    // One line for each of the three queries. The count matters because the upward line cast would
    // find nothing above the ground even with finite numbers.
    EXPECT_EQ(Lines(), before + 3);
    // An infinite ray length is fine: it is capped.
    EXPECT_TRUE(physics->RayCast({0, 1}, {0, -1}, Inf).has_value());
    before = Lines();
    physics->FixedStep(NaN);
    physics->FixedStep(-1);
    // Unlike the queries, two bad steps in a row share one line.
    EXPECT_EQ(Lines(), before + 1);
}

}  // namespace
}  // namespace engine::physics_test
