// Box2D 2.4 has no rolling resistance: a circle keeps rolling on the flat and rolls down any
// slope, however gentle. Spin damping is no substitute: it brakes in proportion to speed,
// so a ball on a gentle slope creeps on at a small terminal speed and one on the flat takes
// ever longer to stop. Here, before each step, the rolling of a circle on a static surface
// is braked by a force of at most resistance × normal force (the normal impulse of the
// last step), which holds it at rest on a slope whose tangent is below the resistance.
//
// The brake acts on the rolling motion as a whole (spin and the centre's travel together),
// so it leaves the contact's slip, which is friction's business, alone. It is measured
// against the rolling speed the step would end with, gravity's pull along the surface
// included: braking only what the last step left, the step itself would still roll a
// resting ball a little way down every slope, and it would creep and never sleep.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/physics_impl.h"

namespace engine::detail {

namespace {

void BrakeRolling(b2Body& body, const b2CircleShape& circle, b2Vec2 normal, float normalImpulse, float resistance,
                  b2Vec2 gravity, float dt) {
    const float r = circle.m_radius;
    const float m = body.GetMass();
    if (r <= 0 || m <= 0 || normalImpulse <= 0) return;
    const b2Vec2 local = body.GetLocalCenter();
    const float inertia = body.GetInertia() - m * b2Dot(local, local);  // about the centre of mass
    const float rollingMass = m + std::max(inertia, 0.0f) / (r * r);
    // Along the tangent t = perp(n), rolling without slip means v · t = r ω: u = r ω is the
    // rolling speed, and braking it changes both by the same amount.
    const b2Vec2 tangent(-normal.y, normal.x);
    const float pull = m * b2Dot(body.GetGravityScale() * gravity, tangent) * dt / rollingMass;
    const float u = r * body.GetAngularVelocity() + pull;
    const float brake = std::min(std::fabs(u), resistance * normalImpulse / rollingMass);
    if (brake <= 0) return;
    const float du = u > 0 ? -brake : brake;
    // As impulses, which (unlike setting the velocities) leave an awake body's time towards
    // sleep running: a ball held at rest here falls asleep.
    body.ApplyLinearImpulseToCenter(m * du * tangent, false);
    body.ApplyAngularImpulse(std::max(inertia, 0.0f) * du / r, false);
}

}  // namespace

void ApplyRollingResistance(b2World& world, float dt) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        const float resistance = std::max(ca ? ca->RollingResistance() : 0.0f, cb ? cb->RollingResistance() : 0.0f);
        if (resistance <= 0) continue;
        const b2Manifold* manifold = c->GetManifold();
        float normalImpulse = 0;
        for (int i = 0; i < manifold->pointCount; ++i) normalImpulse += manifold->points[i].normalImpulse;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // The world normal points from A to B; each side wants it pointing at itself.
        auto roll = [&](b2Fixture* self, b2Fixture* other, b2Vec2 normal) {
            b2Body* body = self->GetBody();
            if (self->GetType() != b2Shape::e_circle || body->GetType() != b2_dynamicBody || !body->IsAwake()) return;
            if (other->GetBody()->GetType() != b2_staticBody) return;
            BrakeRolling(*body, *static_cast<const b2CircleShape*>(self->GetShape()), normal, normalImpulse, resistance,
                         world.GetGravity(), dt);
        };
        roll(fb, fa, wm.normal);
        roll(fa, fb, -wm.normal);
    }
}

}  // namespace engine::detail
