// Contact and trigger callbacks: one enter and one exit per collider pair, delivered after the
// step with post-step velocities, to both sides, and never to what a callback hid or destroyed.
#include <cmath>

#include "tests/engine/physics/physics_test_support.h"

namespace engine::physics_test {
namespace {

TEST_F(PhysicsTest, BallRollingThroughSensorEntersAndExitsOnce) {
    GameObject* ground = FlatChain();
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* water = Box("Water", {0, 0.5f}, {1, 1}, true, 4);
    auto* waterLog = water->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {-3, 0.25f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    ball->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});

    Step(100);
    ASSERT_GT(ball->GetTransform().Position().x, 2.0f);
    EXPECT_EQ(ballLog->Count("TriggerEnter", "Water"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit", "Water"), 1);
    EXPECT_GT(ballLog->Count("TriggerStay", "Water"), 5);
    EXPECT_EQ(waterLog->Count("TriggerEnter", "Ball"), 1);
    EXPECT_EQ(waterLog->Count("TriggerExit", "Ball"), 1);
    // A trigger never shows up as a collision, and rolling across a dozen chain edges is
    // one contact with the ground.
    EXPECT_EQ(ballLog->Count("CollisionEnter", "Water"), 0);
    EXPECT_EQ(ballLog->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(ballLog->Count("CollisionExit", "Ground"), 0);
    EXPECT_EQ(groundLog->Count("CollisionEnter", "Ball"), 1);
    // Stay starts the step after the enter.
    ASSERT_FALSE(ballLog->entries.empty());
    EXPECT_EQ(ballLog->entries.front().what, "CollisionEnter");
}

TEST_F(PhysicsTest, BallRollingOffTheEndOfAChainExitsOnce) {
    FlatChain("Ground", 0.2f, -6, 2);
    Box("Floor", {0, -3}, {40, 1});
    GameObject* ball = Ball("Ball", {-5, 0.25f});
    auto* log = ball->AddComponent<ContactLog>();
    ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Step(150);
    ASSERT_LT(ball->GetTransform().Position().y, -2.0f);  // it went over the end
    EXPECT_EQ(log->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit", "Ground"), 1);
    EXPECT_GT(log->Count("CollisionStay", "Ground"), 10);
    EXPECT_EQ(log->Count("CollisionEnter", "Floor"), 1);
}

// A ball sitting in a V touches both arms at once: two Box2D contacts (two chain edges, two
// edge fixtures, two convex pieces of one polygon), one pair.
enum class VKind { Chain, Edge, Polygon };

class VNotchTest : public PhysicsTest, public ::testing::WithParamInterface<VKind> {};

TEST_P(VNotchTest, TouchingTwoPartsOfOneColliderIsOneEnterAndOneExit) {
    GameObject* v = S().CreateObject("V");
    std::vector<Vec2> arms{{-2, 2}, {0, 0}, {2, 2}};
    switch (GetParam()) {
        case VKind::Chain: v->AddComponent<ChainCollider2D>()->SetPoints(arms); break;
        case VKind::Edge: v->AddComponent<EdgeCollider2D>()->SetPoints(arms); break;
        case VKind::Polygon:
            v->AddComponent<PolygonCollider2D>()->SetPoints({{-2, 2}, {0, 0}, {2, 2}, {2, -1}, {-2, -1}});
            break;
    }
    GameObject* ball = Ball("Ball", {0.05f, 1.2f});
    auto* log = ball->AddComponent<ContactLog>();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Step(100);
    ASSERT_NEAR(rb->Position().y, 0.25f * std::sqrt(2.0f), 0.03f);  // wedged between both arms
    EXPECT_EQ(log->Count("CollisionEnter", "V"), 1);
    EXPECT_EQ(log->Count("CollisionExit", "V"), 0);

    rb->SetVelocity({0, 8});
    Step(30);
    EXPECT_EQ(log->Count("CollisionEnter", "V"), 1);
    EXPECT_EQ(log->Count("CollisionExit", "V"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VNotchTest, ::testing::Values(VKind::Chain, VKind::Edge, VKind::Polygon));

// The callback runs after the solver: a dead ball has already stopped, a bouncy one is
// already going up.
TEST_F(PhysicsTest, CollisionCallbacksSeeThePostStepVelocity) {
    struct Case {
        float bounciness;
        float minVy, maxVy;
    };
    GameObject* ground = FlatChain();
    for (Case c : {Case{0, -0.5f, 0.5f}, Case{0.8f, 3, 100}}) {
        GameObject* ball = Ball("Ball", {0, 3}, 0.25f, c.bounciness);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        auto* ballLog = ball->AddComponent<ContactLog>();
        auto* groundLog = ground->AddComponent<ContactLog>();
        Vec2 before;
        for (int i = 0; i < 100 && ballLog->entries.empty(); ++i) {
            before = rb->Velocity();
            Step();
        }
        ASSERT_FALSE(ballLog->entries.empty());
        const auto& e = ballLog->entries.front();
        ASSERT_EQ(e.what, "CollisionEnter");
        EXPECT_LT(before.y, -5.0f);
        EXPECT_GT(e.ownVelocity.y, c.minVy) << c.bounciness;
        EXPECT_LT(e.ownVelocity.y, c.maxVy) << c.bounciness;
        EXPECT_EQ(e.ownVelocity, rb->Velocity());

        const Collision2D& mine = e.collision;
        EXPECT_EQ(mine.collider, ground->GetComponent<Collider2D>());
        EXPECT_EQ(mine.otherCollider, ball->GetComponent<Collider2D>());
        EXPECT_EQ(mine.gameObject, ground);
        EXPECT_EQ(mine.rigidbody, nullptr);
        EXPECT_EQ(mine.otherRigidbody, rb);
        EXPECT_NEAR(mine.normal.x, 0, 1e-3f);
        EXPECT_NEAR(mine.normal.y, 1, 1e-3f);  // from the ground toward the ball
        ASSERT_GE(mine.pointCount, 1);
        EXPECT_NEAR(mine.points[0].y, 0, 0.05f);
        EXPECT_NEAR(mine.relativeVelocity.y, rb->Velocity().y, 1e-5f);

        ASSERT_EQ(groundLog->Count("CollisionEnter", "Ball"), 1);
        const Collision2D& theirs = groundLog->entries.front().collision;
        EXPECT_EQ(theirs.collider, ball->GetComponent<Collider2D>());
        EXPECT_EQ(theirs.rigidbody, rb);
        EXPECT_NEAR(theirs.normal.y, -1, 1e-3f);
        EXPECT_NEAR(theirs.relativeVelocity.y, -rb->Velocity().y, 1e-5f);
        engine.DestroyImmediate(ball);
        engine.Destroy(groundLog);
        EndFrame();
    }
}

TEST_F(PhysicsTest, BodyOwnerHearsAboutCollidersOfItsChildren) {
    Box("Floor", {0, -0.5f}, {10, 1});
    GameObject* cart = S().CreateObject("Cart");
    cart->GetTransform().SetPosition(Vec2{0, 2});
    auto* rb = cart->AddComponent<Rigidbody2D>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    GameObject* wheel = cart->CreateChild("Wheel");
    wheel->GetTransform().SetLocalPosition({0.5f, -0.5f, 0});
    auto* wheelCollider = wheel->AddComponent<CircleCollider2D>();
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    EXPECT_EQ(wheelCollider->AttachedRigidbody(), rb);
    Step(100);
    EXPECT_EQ(cartLog->Count("CollisionEnter", "Floor"), 1);
    EXPECT_EQ(wheelLog->Count("CollisionEnter", "Floor"), 1);
    ASSERT_FALSE(cartLog->entries.empty());
    EXPECT_EQ(cartLog->entries.front().collision.otherCollider, wheelCollider);
    // The wheel rests on the floor and carries the cart: 0.5 radius, 0.5 below the cart.
    EXPECT_NEAR(cart->GetTransform().Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, CallbackThatHidesTheOtherObjectDropsItsQueuedEvents) {
    // Both balls start inside the trigger, so both enters are queued in the first step.
    GameObject* zone = Box("Zone", {0, 0}, {4, 4}, true, 4);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    int ballEnters = 0, ballExits = 0;
    for (const char* name : {"BallA", "BallB"}) {
        GameObject* ball = Ball(name, {name[4] == 'A' ? -0.5f : 0.5f, 0});
        ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
        auto* log = ball->AddComponent<ContactLog>();
        log->onEvent = [&, zone](const ContactLog::Entry& e) {
            if (e.what == "TriggerEnter") {
                ++ballEnters;
                zone->SetActive(false);
            }
            if (e.what == "TriggerExit") ++ballExits;
        };
    }
    Step();
    EXPECT_EQ(ballEnters, 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);  // the zone heard the first pair before it was hidden
    Step(5);
    EXPECT_EQ(ballEnters, 1);
    EXPECT_EQ(ballExits, 0);  // the exits caused by hiding the zone are dropped

    // Shown again, the zone is a fresh overlap for both balls (the first hides it again).
    ballEnters = 0;
    zone->SetActive(true);
    Step();
    EXPECT_EQ(ballEnters, 1);
}

enum class Removal { DestroyOtherAtFrameEnd, DestroyOtherNow, DestroySelfNow };

class DestroyInCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(DestroyInCallbackTest, IsSafeAndLaterEventsOfTheDeadAreDropped) {
    // The ball lands on the seam of two boxes: two enters in the same step.
    GameObject* left = Box("Left", {-0.5f, -0.5f}, {1, 1});
    GameObject* right = Box("Right", {0.5f, -0.5f}, {1, 1});
    auto* leftLog = left->AddComponent<ContactLog>();
    auto* rightLog = right->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 2});
    auto* log = ball->AddComponent<ContactLog>();
    int ballEvents = 0;
    std::string first;  // the box of the first enter, the one acted on
    Engine* e = &engine;
    log->onEvent = [&, e, ball](const ContactLog::Entry& entry) {
        ++ballEvents;
        if (!first.empty() || entry.what != "CollisionEnter") return;
        first = entry.other;
        switch (GetParam()) {
            case Removal::DestroyOtherAtFrameEnd: e->Destroy(entry.collision.gameObject); break;
            case Removal::DestroyOtherNow: e->DestroyImmediate(entry.collision.gameObject); break;
            case Removal::DestroySelfNow: e->DestroyImmediate(ball); break;
        }
    };
    int bodiesBefore = physics->BodyCount();
    int steps = 0;
    for (; steps < 60 && first.empty(); ++steps) Step();
    ASSERT_FALSE(first.empty());
    const std::string second = first == "Left" ? "Right" : "Left";
    // Boxes were made first, so in each pair the box side is called before the ball side.
    ContactLog* firstLog = first == "Left" ? leftLog : rightLog;
    ContactLog* secondLog = first == "Left" ? rightLog : leftLog;
    switch (GetParam()) {
        case Removal::DestroySelfNow:
            EXPECT_EQ(firstLog->Count("CollisionEnter", "Ball"), 1);
            EXPECT_EQ(secondLog->Count("CollisionEnter", "Ball"), 0);  // queued behind, dropped
            EXPECT_EQ(ballEvents, 1);
            Step(10);
            EndFrame();
            EXPECT_EQ(physics->BodyCount(), bodiesBefore - 1);
            EXPECT_EQ(firstLog->Count("CollisionExit"), 0);
            EXPECT_EQ(secondLog->entries.size(), 0u);
            break;
        case Removal::DestroyOtherNow:
            EXPECT_EQ(secondLog->Count("CollisionEnter", "Ball"), 1);
            EXPECT_EQ(S().Find(first), nullptr);
            Step(10);
            EXPECT_EQ(physics->BodyCount(), bodiesBefore - 1);
            EXPECT_EQ(log->Count("CollisionEnter", second), 1);
            EXPECT_EQ(log->Count("CollisionExit"), 0);
            break;
        case Removal::DestroyOtherAtFrameEnd:
            EXPECT_EQ(secondLog->Count("CollisionEnter", "Ball"), 1);
            Step(3);
            EXPECT_TRUE((first == "Left" ? left : right)->GetComponent<Collider2D>()->IsInWorld());  // until frame end
            EndFrame();
            EXPECT_EQ(S().Find(first), nullptr);
            Step(10);
            EXPECT_EQ(physics->BodyCount(), bodiesBefore - 1);
            EXPECT_EQ(log->Count("CollisionExit"), 0);  // ended by the destruction: dropped
            EXPECT_GT(log->Count("CollisionStay", second), 5);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Removals, DestroyInCallbackTest,
                         ::testing::Values(Removal::DestroyOtherAtFrameEnd, Removal::DestroyOtherNow,
                                           Removal::DestroySelfNow));

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsWithoutCallbacks) {
    GameObject* floor = Box("Floor", {0, -0.5f}, {10, 1});
    GameObject* ball = Ball("Ball", {0, 0.25f});
    auto* log = ball->AddComponent<ContactLog>();
    Step(10);
    ASSERT_EQ(log->Count("CollisionEnter", "Floor"), 1);
    floor->GetComponent<Collider2D>()->SetEnabled(false);
    Step(20);
    EXPECT_EQ(log->Count("CollisionExit", "Floor"), 0);
    EXPECT_LT(ball->GetTransform().Position().y, -0.5f);  // nothing holds it up now
    floor->GetComponent<Collider2D>()->SetEnabled(true);
    ball->GetComponent<Rigidbody2D>()->SetPosition({0, 0.3f});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({});
    Step(10);
    EXPECT_EQ(log->Count("CollisionEnter", "Floor"), 2);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace engine::physics_test
