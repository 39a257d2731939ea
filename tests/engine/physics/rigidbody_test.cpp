// Bodies: switching type, mass as Box2D reports it, following the transform both ways,
// disabled while hidden, and which body a collider joins.
#include <cmath>

#include "tests/engine/physics/physics_test_support.h"

namespace engine::physics_test {
namespace {

constexpr float BALL_MASS = PI * 0.25f * 0.25f;  // density 1

TEST_F(PhysicsTest, SwitchingToKinematicStopsTheBodyAndMassReadsZero) {
    GameObject* ball = Ball("Ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetAngularVelocity(90);
    Step(20);
    ASSERT_LT(rb->Velocity().y, -3.0f);
    EXPECT_NEAR(rb->Mass(), BALL_MASS, 1e-5f);

    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->Velocity(), Vec2{});
    EXPECT_EQ(rb->AngularVelocity(), 0.0f);
    EXPECT_EQ(rb->Mass(), 0.0f);                       // what Box2D reports for kinematic bodies
    EXPECT_NEAR(rb->DynamicMass(), BALL_MASS, 1e-5f);  // what a launch preview needs
    Vec2 held = rb->Position();
    Step(10);
    EXPECT_EQ(rb->Position(), held);

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(rb->Mass(), BALL_MASS, 1e-5f);
    Step();
    EXPECT_NEAR(rb->Velocity().y, -9.81f * DT, 1e-4f);  // from rest, not from the old fall

    rb->SetMass(2);
    EXPECT_NEAR(rb->Mass(), 2, 1e-5f);
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->Mass(), 0.0f);
    EXPECT_NEAR(rb->DynamicMass(), 2, 1e-5f);
    rb->SetIsKinematic(false);
    EXPECT_NEAR(rb->Mass(), 2, 1e-5f);
    rb->AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->Velocity().y, 2, 1e-4f);  // impulse / mass
}

TEST_F(PhysicsTest, KinematicBallInsideTriggerSeesNothingUntilItTurnsDynamic) {
    Box("Wind", {0, 0}, {4, 4}, true, 4);
    GameObject* ball = Ball("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    auto* log = ball->AddComponent<ContactLog>();
    Step(10);
    EXPECT_EQ(log->Count("TriggerEnter"), 0);  // Box2D: sensors need a dynamic body
    rb->SetIsKinematic(false);
    rb->SetGravityScale(0);
    Step(2);  // Box2D finds the pair at the end of the first step and reports it in the next
    EXPECT_EQ(log->Count("TriggerEnter", "Wind"), 1);
}

TEST_F(PhysicsTest, LinearDragDampsAsBox2DDoes) {
    for (float drag : {0.0f, 1.0f, 3.0f}) {
        GameObject* ball = Ball("Ball", {0, 0});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetLinearDrag(drag);
        rb->SetVelocity({10, 0});
        Step();
        EXPECT_NEAR(rb->Velocity().x, 10 / (1 + DT * drag), 1e-4f) << drag;
        engine.DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, BodyFollowsCodeMovesAndWritesBackAfterSteps) {
    for (auto type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        GameObject* ball = Ball("Ball", {0, 0});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(0);
        rb->SetVelocity({1, 0});
        Step(10);
        EXPECT_NEAR(ball->GetTransform().Position().x, 0.2f, 1e-4f);  // written back
        ball->GetTransform().SetPosition({5, 7, 0.5f});
        Step();
        EXPECT_NEAR(rb->Position().x, 5.02f, 1e-4f);  // teleported, then one step on
        EXPECT_NEAR(rb->Position().y, 7, 1e-4f);
        EXPECT_EQ(ball->GetTransform().Position().z, 0.5f);  // depth is the object's own
        engine.DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, RotationIsWrittenBackInDegrees) {
    GameObject* o = S().CreateObject("Spinner");
    o->AddComponent<BoxCollider2D>();
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(o->GetTransform().EulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(rb->Rotation(), o->GetTransform().EulerAngles().z, 1e-3f);
    rb->SetFreezeRotation(true);
    Step(10);
    EXPECT_NEAR(o->GetTransform().EulerAngles().z, 90, 0.5f);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsThereAndStops) {
    GameObject* paddle = Box("Paddle", {0, 0}, {0.5f, 2});
    auto* rb = paddle->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    GameObject* ball = Ball("Ball", {1, 0});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    rb->MovePosition({1, 0});
    Step();
    EXPECT_NEAR(rb->Position().x, 1, 1e-4f);
    EXPECT_EQ(rb->Velocity(), Vec2{});
    EXPECT_GT(ball->GetComponent<Rigidbody2D>()->Velocity().x, 1);  // pushed on the way, not overlapped
    rb->MovePosition({-10, 3});  // too far for one step: a teleport
    Step();
    EXPECT_NEAR(rb->Position().x, -10, 1e-4f);
    EXPECT_NEAR(rb->Position().y, 3, 1e-4f);
}

TEST_F(PhysicsTest, HiddenObjectsLeaveTheSimulation) {
    GameObject* floor = Box("Floor", {0, -0.5f}, {10, 1});
    GameObject* ball = Ball("Ball", {0, 2});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    floor->SetActive(false);
    Step(50);
    EXPECT_LT(rb->Position().y, -1);  // fell through the hidden floor

    ball->SetActive(false);
    EXPECT_FALSE(rb->IsSimulated());
    Vec2 held = rb->Position();
    Step(20);
    EXPECT_EQ(rb->Position(), held);  // a hidden body does not fall
    ball->GetTransform().SetPosition(Vec2{0, 1});
    rb->SetVelocity({});
    floor->SetActive(true);
    ball->SetActive(true);
    EXPECT_TRUE(rb->IsSimulated());
    EXPECT_NEAR(rb->Position().y, 1, 1e-5f);  // shown where the code put it
    Step(60);
    EXPECT_NEAR(rb->Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, ColliderJoinsTheBodyAddedAfterItAndFallsBackWhenTheBodyGoes) {
    GameObject* o = S().CreateObject("Crate");
    o->GetTransform().SetPosition(Vec2{0, 3});
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);  // on a static body of its own
    EXPECT_EQ(physics->BodyCount(), 1);
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    EXPECT_EQ(physics->BodyCount(), 1);  // the own body went, the rigid body came
    EXPECT_NEAR(rb->Mass(), 1, 1e-5f);
    Step(10);
    float y = o->GetTransform().Position().y;
    EXPECT_LT(y, 2.9f);

    engine.Destroy(rb);
    EndFrame();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_EQ(physics->BodyCount(), 1);
    Step(10);
    EXPECT_EQ(o->GetTransform().Position().y, y);  // static again
    EXPECT_EQ(physics->OverlapPoint({0, y}).size(), 1u);
}

TEST_F(PhysicsTest, CollidersTakeTheLossyScale) {
    FlatChain();
    GameObject* parent = S().CreateObject("Big");
    parent->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* ball = parent->CreateChild("Ball");
    ball->GetTransform().SetPosition(Vec2{0, 3});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody2D>();
    Step(150);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);

    GameObject* wide = Box("Wide", {10, 10}, {1, 1});
    wide->GetTransform().SetLocalScale({3, 1, 1});
    wide->GetComponent<Collider2D>()->Rebuild();
    EXPECT_EQ(physics->OverlapPoint({11.4f, 10}).size(), 1u);
    EXPECT_EQ(physics->OverlapPoint({10, 10.6f}).size(), 0u);
}

TEST_F(PhysicsTest, SleepingBodyStaysUntilWoken) {
    GameObject* ball = Ball("Ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Step(10);
    EXPECT_EQ(rb->Position().y, 5);
    rb->WakeUp();
    Step(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->Position().y, 5);
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

TEST_F(PhysicsTest, AMassSetBeforeTheBodyExistsIsTheMassItGets) {
    // A hidden object has no body yet; a colliderless body is what a flying coin is.
    GameObject* coin = S().CreateObject("Coin");
    coin->SetActive(false);
    auto* rb = coin->AddComponent<Rigidbody2D>();
    rb->SetMass(0.5f);
    coin->SetActive(true);
    Step();
    EXPECT_NEAR(rb->Mass(), 0.5f, 1e-5f);
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 4, 1e-4f);
}

}  // namespace
}  // namespace engine::physics_test
