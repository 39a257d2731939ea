/*
 * Assembles the ball object and sends it flying. Building adds the physics parts, the game
 * components and a child object for the trail, then joins them by hand through their reference
 * fields. Launching finds the body, the fail check and the trail through those same fields on the
 * ball, so the wiring decides which launch steps take place.
 */
#include "game/ball/ball_item.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/resources/template_data_records.h"
#include "game/ball/ball.h"
#include "game/ball/ball_trail.h"
#include "game/ball/fail_check_machine.h"
#include "game/ball/map_ball_manager.h"
#include "game/ball/trail_particles.h"

namespace game {

Ball* BuildBall(engine::GameObject& object) {
    using A = BallAuthoring;
    auto* body = object.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(A::MASS);
    body->SetLinearDrag(A::DRAG);
    body->SetAngularDrag(A::ANGULAR_DRAG);
    body->SetGravityScale(A::GRAVITY_SCALE);
    // Continuous collision matters for so small a ball: at 30 units per second a 0.02 s step
    // covers 0.6, more than its 0.4 diameter.
    body->SetBullet(true);
    auto* collider = object.AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(A::RADIUS);
    collider->SetFriction(A::FRICTION);
    collider->SetBounciness(A::BOUNCINESS);
    collider->SetRollingResistance(A::ROLLING_RESISTANCE);

    // The look, as the course's drawing records give it.
    auto* look = object.AddComponent<engine::TemplateDataRecords>();
    look->records.push_back({"SpriteShape",
                             {{"shape", "circle"}, {"radius", A::RADIUS}, {"color", "ball"}, {"sortingOrder", 20},
                              {"style", "ball"}}});

    auto* ball = object.AddComponent<Ball>();
    auto* check = object.AddComponent<FailCheckMachine>();
    auto* watcher = object.AddComponent<MapBallManager>();

    engine::GameObject* trailObject = object.CreateChild("Trail");
    auto* particles = trailObject->AddComponent<TrailParticles>();
    // At 5 per unit, one particle comes out for each 0.2 units travelled.
    particles->rateOverDistance = A::TRAIL_RATE;
    auto* trail = trailObject->AddComponent<BallTrail>();
    trail->ballTranform = &object;

    // LaunchBall skips the step of a reference left empty here without reporting it.
    ball->ballRigidbody = body;
    ball->ballCollider = collider;
    ball->gravityScale = A::GRAVITY_SCALE;
    ball->drag = A::DRAG;
    ball->ballTrail = trail;
    ball->failCheckMachine = check;
    check->ball = ball;
    check->ballTr = &object;
    check->ballRigid = body;
    watcher->ball = ball;
    watcher->ballTrail = trail;
    watcher->ballRigidbody = body;
    watcher->ballCollider = collider;
    return ball;
}

void LaunchBall(Ball& ball, engine::Vec2 impulse) {
    // The body is built kinematic, so physics goes on before the impulse, which moves only a
    // dynamic body. With mass 0.2, an impulse of 1 adds 5 units per second.
    ball.EnableBallPhysics();
    if (FailCheckMachine* check = ball.failCheckMachine.Get()) check->MachineStart();
    if (engine::Rigidbody2D* body = ball.ballRigidbody.Get()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
    if (BallTrail* trail = ball.ballTrail.Get()) trail->StartEffect();
    ball.ResetSplatterCount();
}

}  // namespace game
