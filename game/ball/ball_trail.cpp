/*
 * Turns the trail on and off by swapping its emission rate between the saved authored value and 0.
 */
#include "game/ball/ball_trail.h"

#include <cmath>

#include "engine/physics/rigidbody_2d.h"
#include "game/ball/trail_particles.h"

namespace game {

// The rate must be read before StopEffect zeroes it, or StartEffect would restore 0. A velocity of
// (3, -4) gives a start speed of 0.007 and a gravity modifier of -4.975.
void BallTrail::Awake() {
    if (engine::GameObject* ball = ballTranform.Get()) ballRigidbody = ball->GetComponent<engine::Rigidbody2D>();
    ballParticle = Object()->GetComponent<TrailParticles>();
    TrailParticles* particles = ballParticle.Get();
    if (particles) particleRate = particles->rateOverDistance;
    engine::Vec2 v = ballRigidbody ? ballRigidbody->Velocity() : engine::Vec2{};
    float s = (v.x + std::fabs(v.y)) * 0.001f;
    s = s > 0.7f ? 0.0f : std::fmin(s, 0.25f);
    if (particles) {
        particles->startSpeed = s;
        particles->gravityModifier = v.y + v.x * -0.325f;
    }
    StopEffect();
}

void BallTrail::StartEffect() {
    if (TrailParticles* p = ballParticle.Get()) p->rateOverDistance = particleRate;
}

void BallTrail::StopEffect() {
    if (TrailParticles* p = ballParticle.Get()) p->rateOverDistance = 0;
}

}  // namespace game
