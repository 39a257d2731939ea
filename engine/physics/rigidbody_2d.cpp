/*
 * Keeps a Box2D body and the object's transform in agreement around each physics step. Property
 * setters such as SetLinearDrag store the value in the component and also pass it to the body if
 * there is one, so EnsureBody can build a body later from the stored fields. SyncBeforeStep pushes
 * transform edits and a pending move into the body, and SyncAfterStep writes the simulated pose
 * back. Both compare against syncedPosition and syncedAngle, the last pose exchanged, to see which
 * side has changed. Colliders must give up their fixtures before the body that carries them is
 * destroyed.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/physics_impl.h"

namespace engine {

using detail::PhysicsAccess;

namespace detail {

namespace {
bool SanePlacement(Vec3 p, float degrees) {
    return IsSaneVec(p.XY(), MAX_COORDINATE) && std::isfinite(degrees) && std::fabs(degrees) < 1.0e7f;
}
}  // namespace

// Returns the existing body or creates one from the stored fields and the transform. The result is
// null when no world is found or the world is no longer live, so callers must check it.
b2Body* RigidbodyImpl::EnsureBody() {
    if (body) return body;
    if (!world) {
        world = FindWorld(owner);
        if (!world) return nullptr;
        worldLife = world->life;
    }
    if (!WorldLive()) return nullptr;
    Transform& t = owner.GetTransform();
    Vec3 p = t.Position();
    float a = t.EulerAngles().z;
    b2BodyDef def;
    def.type = ToB2(owner.bodyType);
    if (SanePlacement(p, a)) {
        def.position = ToB2(p.XY());
        def.angle = a * DEG2RAD;
    } else {
        // The definition keeps Box2D's defaults here, the origin and angle 0. Setting the flag
        // stops PlaceAtTransform, which OnEnable calls next, from logging the same pose again.
        WarnRefused("body position", owner.Object(), p.XY());
        refusedPlacementLogged = true;
    }
    if (owner.bodyType != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(owner.velocity);
        def.angularVelocity = owner.angularVelocity * DEG2RAD;
    }
    def.linearDamping = owner.linearDrag;
    def.angularDamping = owner.angularDrag;
    def.gravityScale = owner.gravityScale;
    def.fixedRotation = owner.freezeRotation;
    def.bullet = owner.bullet;
    // A body created while the component is inactive starts outside the simulation; OnEnable
    // switches it on.
    def.enabled = owner.IsActiveAndEnabled();
    body = world->world.CreateBody(&def);
    world->bodies.push_back(&owner);
    syncedPosition = p;
    syncedAngle = a;
    ApplyMass();  // a mass set while there was no body yet
    return body;
}

// A second call returns at once because body is null by then. When the world is no longer live
// only the pointer is dropped, since Box2D frees its bodies together with their world.
void RigidbodyImpl::DestroyBody() {
    if (!body) return;
    destroying = true;
    // Colliders leave the body before it dies, so none keeps a fixture of a dead body.
    std::vector<Collider2D*> shapes = attached;
    // The loop runs over a copy, so it stays valid even if Release changes the attached list.
    for (Collider2D* c : shapes) PhysicsAccess::Impl(*c).Release();
    attached.clear();
    if (WorldLive()) {
        world->world.DestroyBody(body);
        auto& list = world->bodies;
        list.erase(std::remove(list.begin(), list.end(), &owner), list.end());
    }
    body = nullptr;
}

// Moves colliders that were built elsewhere, for example on a body further up, over to this one.
// Skipped are colliders not built yet, those already here, and those for which FindRigidbody names
// another body. Release comes before Build so that no fixture stays behind on the former body.
void RigidbodyImpl::AdoptColliders() {
    std::vector<Collider2D*> found;
    owner.Object()->GetComponentsInChildren<Collider2D>(found);
    for (Collider2D* c : found) {
        ColliderImpl& ci = PhysicsAccess::Impl(*c);
        if (!ci.Built() || ci.rigidbody == &owner || FindRigidbody(*c) != &owner) continue;
        ci.Release();
        ci.Build();
    }
}

// Recomputes the mass from the fixtures, then applies the override if there is one. Inertia grows
// in proportion to mass, so one factor serves both: fixtures giving mass 2 and inertia 3 with an
// override of 6 give a scale of 3 and an inertia of 9. Without a body, or for a kinematic or
// static one, nothing happens.
void RigidbodyImpl::ApplyMass() {
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (owner.massOverride <= 0) return;
    b2MassData md;
    body->GetMassData(&md);
    float scale = md.mass > 0 ? owner.massOverride / md.mass : 1.0f;
    md.mass = owner.massOverride;
    md.I *= scale;
    body->SetMassData(&md);
}

// Copies the transform's pose to the body, which the caller must have checked for null. The synced
// values are updated even when the pose is refused, so a finite but far-off pose is not tried
// again by SyncBeforeStep until the transform changes.
void RigidbodyImpl::PlaceAtTransform() {
    Transform& t = owner.GetTransform();
    Vec3 p = t.Position();
    float a = t.EulerAngles().z;
    if (SanePlacement(p, a)) {
        body->SetTransform(ToB2(p.XY()), a * DEG2RAD);
        // SetTransform does not wake a sleeping body, which would otherwise stay hanging at its
        // new place without falling.
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        refusedPlacementLogged = false;
    } else if (!refusedPlacementLogged) {
        WarnRefused("body position", owner.Object(), p.XY());
        refusedPlacementLogged = true;
    }
    syncedPosition = p;
    syncedAngle = a;
}

// Transform edits are applied before a pending move, so the distance to the move target is
// measured from the corrected position. A disabled body is skipped, and its pending move waits
// until it is enabled. dt must not be zero, because the move is divided by it.
void RigidbodyImpl::SyncBeforeStep(float dt) {
    if (!body || !body->IsEnabled()) return;
    const Transform& t = owner.GetTransform();
    Vec3 p = t.Position();
    float a = t.EulerAngles().z;
    // Code moved the object since the last step: the body follows (NaN never compares equal,
    // so a refused position is retried, and logged once, until it is sane again).
    if (p.x != syncedPosition.x || p.y != syncedPosition.y || a != syncedAngle) PlaceAtTransform();
    if (!movePending) return;
    movePending = false;
    // With b2_maxTranslation at 2 units the limit below is 1.8, so a move of 1.5 is swept and one
    // of 1.9 is a teleport.
    b2Vec2 delta = ToB2(moveTarget) - body->GetPosition();
    // Box2D limits a step's travel; a longer move is a teleport.
    if (body->GetType() == b2_staticBody || delta.Length() > 0.9f * b2_maxTranslation) {
        body->SetTransform(ToB2(moveTarget), body->GetAngle());
        body->SetAwake(true);
        return;
    }
    // The velocity is only borrowed for one step: a move of 1 unit at a dt of 0.02 sets 50
    // units/s, and SyncAfterStep puts the saved value back.
    velocityBeforeMove = body->GetLinearVelocity();
    body->SetLinearVelocity((1.0f / dt) * delta);
    moving = true;
}

void RigidbodyImpl::SyncAfterStep() {
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) return;
    if (moving) {
        body->SetLinearVelocity(velocityBeforeMove);
        moving = false;
    }
    Vec2 pos = FromB2(body->GetPosition());
    float degrees = body->GetAngle() * RAD2DEG;
    Transform& t = owner.GetTransform();
    // A body whose pose equals the synced one exactly leaves the transform untouched.
    if (pos.x == syncedPosition.x && pos.y == syncedPosition.y && degrees == syncedAngle) return;
    Vec3 cur = t.Position();
    t.SetPosition({pos.x, pos.y, cur.z});
    Vec3 e = t.EulerAngles();
    if (e.z != degrees) t.SetEulerAngles({e.x, e.y, degrees});
    // Read back instead of reusing pos and degrees: if the transform returns a slightly different
    // value after its own conversions, SyncBeforeStep would take the difference for an edit by
    // code and teleport the body.
    syncedPosition = t.Position();
    syncedAngle = t.EulerAngles().z;
}

}  // namespace detail

Rigidbody2D::Rigidbody2D() : impl(std::make_unique<detail::RigidbodyImpl>(*this)) {}

// The destroy hooks normally ran already; this is the safety net, and it must not reach the
// owning object, which is being torn down around us.
Rigidbody2D::~Rigidbody2D() { impl->DestroyBody(); }

// SyncBeforeStep ignores a disabled body, so transform edits made in the meantime are caught up
// here, before the body rejoins the simulation. Colliders are adopted last, once there is an
// enabled body for them to join.
void Rigidbody2D::OnEnable() {
    if (!impl->EnsureBody()) return;
    impl->PlaceAtTransform();
    impl->body->SetEnabled(true);
    impl->AdoptColliders();
}

// The body and its fixtures are kept and merely taken out of the simulation.
void Rigidbody2D::OnDisable() {
    if (impl->body && impl->WorldLive()) impl->body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    std::vector<Collider2D*> shapes = impl->attached;
    // Taken before DestroyBody empties the attached list. Each Ref is tested for null again before
    // its collider is rebuilt.
    std::vector<Ref<Collider2D>> survivors(shapes.begin(), shapes.end());
    impl->DestroyBody();
    // Colliders that stay in play move to the next body up, or to a static body of their own.
    for (auto& ref : survivors)
        if (Collider2D* c = ref.Get(); c && c->IsActiveAndEnabled() && !detail::BeingDestroyed(c->Object()))
            PhysicsAccess::Impl(*c).Build();
}

// The stored velocity is cleared along with the type change, so a kinematic body created later
// also starts at rest.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (type != RigidbodyType2D::Dynamic) {
        velocity = {};
        angularVelocity = 0;
    }
    b2Body* b = impl->body;
    if (!b || !impl->WorldLive()) return;
    b->SetType(detail::ToB2(type));
    if (type == RigidbodyType2D::Kinematic) {  // Box2D keeps the velocity of a kinematic body
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
    // A change of type makes Box2D recompute the mass from the fixtures, which loses an override;
    // this puts it back when the new type is dynamic.
    impl->ApplyMass();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::Velocity() const { return impl->body ? detail::FromB2(impl->body->GetLinearVelocity()) : velocity; }

// A refused value changes neither the stored field nor the body. The other property setters that
// check their argument work the same way.
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!detail::AcceptVec("velocity", Object(), v, detail::MAX_SPEED)) return;
    velocity = v;
    if (impl->body) impl->body->SetLinearVelocity(detail::ToB2(v));
}

float Rigidbody2D::AngularVelocity() const {
    return impl->body ? impl->body->GetAngularVelocity() * RAD2DEG : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!detail::AcceptFloat("angular velocity", Object(), degreesPerSecond, -detail::MAX_ANGULAR_SPEED,
                             detail::MAX_ANGULAR_SPEED))
        return;
    angularVelocity = degreesPerSecond;
    if (impl->body) impl->body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

float Rigidbody2D::Mass() const { return impl->body ? impl->body->GetMass() : 0.0f; }

// Adds up the fixtures because the body itself reports 0 while kinematic or static. Two fixtures
// of 0.5 and 1.5 give 2; with no attached colliders the result is 1.
float Rigidbody2D::DynamicMass() const {
    if (massOverride > 0) return massOverride;
    float total = 0;
    for (Collider2D* c : impl->attached) {
        for (b2Fixture* f : PhysicsAccess::Impl(*c).fixtures) {
            b2MassData md;
            f->GetMassData(&md);
            total += md.mass;
        }
    }
    return total > 0 ? total : 1.0f;  // Box2D gives a massless dynamic body a mass of 1
}

void Rigidbody2D::SetMass(float mass) {
    // The lower bound keeps the override above zero, since zero stands for automatic mass.
    if (!detail::AcceptFloat("mass", Object(), mass, 1e-6f, detail::MAX_MASS)) return;
    massOverride = mass;
    impl->ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    if (!automatic) {
        // Leaving automatic mode freezes the present dynamic mass: a body of mass 3 gets an
        // override of 3. An override that is already set stays as it is.
        if (massOverride <= 0) massOverride = DynamicMass();
        return;
    }
    massOverride = 0;
    impl->ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    if (!detail::AcceptFloat("linear drag", Object(), drag, 0, detail::MAX_FACTOR)) return;
    linearDrag = drag;
    if (impl->body) impl->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!detail::AcceptFloat("angular drag", Object(), drag, 0, detail::MAX_FACTOR)) return;
    angularDrag = drag;
    if (impl->body) impl->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!detail::AcceptFloat("gravity scale", Object(), scale, -detail::MAX_FACTOR, detail::MAX_FACTOR)) return;
    gravityScale = scale;
    if (!impl->body) return;
    impl->body->SetGravityScale(scale);
    impl->body->SetAwake(true);  // a resting body must feel the new gravity
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    if (!impl->body) return;
    impl->body->SetFixedRotation(freeze);  // resets the mass data
    // Brings back an override that the reset has just replaced with the fixtures' mass.
    impl->ApplyMass();
}

void Rigidbody2D::SetBullet(bool on) {
    bullet = on;
    if (impl->body) impl->body->SetBullet(on);
}

// A force takes effect over the next step, while an impulse changes the velocity at once: an
// impulse of 10 on a mass of 2 adds 5 units/s. Without a body the call is dropped, not stored for
// later.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!detail::AcceptVec("force", Object(), force, detail::MAX_FORCE) || !impl->body) return;
    if (mode == ForceMode2D::Impulse) impl->body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
    else impl->body->ApplyForceToCenter(detail::ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!detail::AcceptFloat("torque", Object(), torque, -detail::MAX_FORCE, detail::MAX_FORCE) || !impl->body) return;
    if (mode == ForceMode2D::Impulse) impl->body->ApplyAngularImpulse(torque, true);
    else impl->body->ApplyTorque(torque, true);
}

void Rigidbody2D::Sleep() {
    if (impl->body) impl->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (impl->body) impl->body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return impl->body && impl->body->GetType() != b2_staticBody && !impl->body->IsAwake();
}

Vec2 Rigidbody2D::Position() const {
    return impl->body ? detail::FromB2(impl->body->GetPosition()) : GetTransform().Position().XY();
}

// The transform is written first because PlaceAtTransform reads the pose from it; z is kept.
// SetRotation follows the same order.
void Rigidbody2D::SetPosition(Vec2 p) {
    if (!detail::AcceptVec("position", Object(), p, detail::MAX_COORDINATE)) return;
    Transform& t = GetTransform();
    t.SetPosition({p.x, p.y, t.Position().z});
    if (impl->body) impl->PlaceAtTransform();
}

float Rigidbody2D::Rotation() const {
    return impl->body ? impl->body->GetAngle() * RAD2DEG : GetTransform().EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!detail::AcceptFloat("rotation", Object(), degrees, -1.0e7f, 1.0e7f)) return;
    Transform& t = GetTransform();
    Vec3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y, degrees});
    if (impl->body) impl->PlaceAtTransform();
}

// Only records the target, so a second call before the next step replaces the first. Without a
// body the transform is moved at once.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!detail::AcceptVec("move target", Object(), p, detail::MAX_COORDINATE)) return;
    if (!impl->body) {
        SetPosition(p);
        return;
    }
    impl->moveTarget = p;
    impl->movePending = true;
}

bool Rigidbody2D::IsSimulated() const { return impl->body && impl->body->IsEnabled(); }

}  // namespace engine
