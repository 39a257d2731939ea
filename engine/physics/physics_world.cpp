/*
 * Runs a Box2D world in fixed steps and holds the settings its contacts depend on: gravity and a
 * 32-layer collision matrix. A step pushes transforms and pending moves into the bodies, brakes
 * rolling circles, lets Box2D solve, writes the results back and only then hands out contact
 * events. During the solve Box2D calls back into the layer filter, which reads the same matrix
 * that the ignore functions edit. Colliders and bodies find the world through FindWorld and watch
 * its life flag.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/physics_impl.h"

namespace engine {

using detail::PhysicsAccess;

namespace detail {

PhysicsWorldImpl::PhysicsWorldImpl(Engine& e) : engine(e), world(b2Vec2(0.0f, -9.81f)) {
    collisionMasks.fill(PhysicsWorld::ALL_LAYERS);
    world.SetContactListener(&recorder);
    world.SetContactFilter(&filter);
}

// Replaces Box2D's default filter, so category bits and group indices have no effect. Reading one
// row of the matrix is enough because it is kept symmetric. Fixtures without a collider collide
// with everything.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return world.LayersCollide(PhysicsAccess::Impl(*ca).layer, PhysicsAccess::Impl(*cb).layer);
}

void PhysicsWorldImpl::RefilterAll() {
    for (Collider2D* c : colliders) PhysicsAccess::Impl(*c).Refilter();
}

PhysicsWorldImpl* FindWorld(const Component& c) {
    if (!c.Object()) return nullptr;
    PhysicsWorld* w = c.GetEngine().GetSystem<PhysicsWorld>();
    if (!w) {
        // Shared by the whole process, so a second engine lacking the system logs nothing.
        static bool logged = false;
        if (!logged) spdlog::error("physics: '{}' needs a PhysicsWorld system on the engine", c.Object()->Name());
        logged = true;
        return nullptr;
    }
    return &PhysicsAccess::Impl(*w);
}

bool BeingDestroyed(const GameObject* o) {
    // Starts at the object itself: a child counts as dying as soon as an ancestor is pending. Null
    // gives false.
    for (; o; o = o->Parent())
        if (o->IsDestroyPending() || !o->Life()->alive) return true;
    return false;
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(Engine& engine) : impl(std::make_unique<detail::PhysicsWorldImpl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world see this and stop touching Box2D.
    impl->life->alive = false;
    impl->world.SetContactListener(nullptr);
    impl->world.SetContactFilter(nullptr);
}

Engine& PhysicsWorld::GetEngine() const { return impl->engine; }

void PhysicsWorld::FixedStep(float dt) {
    // A refused step does nothing at all: no sync, no stepping, no callbacks. Only the first
    // refusal is logged.
    if (!std::isfinite(dt) || dt <= 0 || dt > 1) {
        if (!impl->badStepLogged) spdlog::warn("physics: refused a step of {} s", dt);
        impl->badStepLogged = true;
        return;
    }
    // Copies: a sync never adds or removes bodies, but keep the loops independent of that.
    for (Rigidbody2D* rb : impl->bodies) PhysicsAccess::Impl(*rb).SyncBeforeStep(dt);
    for (Collider2D* c : impl->colliders) PhysicsAccess::Impl(*c).SyncBeforeStep();
    ++impl->stepIndex;
    // Must precede Step, which overwrites the last step's normal impulses that the braking is
    // computed from.
    detail::ApplyRollingResistance(impl->world, dt);
    impl->world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Rigidbody2D* rb : impl->bodies) PhysicsAccess::Impl(*rb).SyncAfterStep();
    // Box2D has unlocked the world by now and both loops are done.
    impl->Deliver();
}

Vec2 PhysicsWorld::Gravity() const { return detail::FromB2(impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
    if (!detail::AcceptVec("gravity", nullptr, g, detail::MAX_SPEED)) return;
    impl->world.SetGravity(detail::ToB2(g));
    // Sleeping bodies are not integrated, so without waking they would ignore the new gravity.
    for (b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore) {
    const LayerTable& layers = impl->engine.Layers();
    int a = layers.NameToLayer(layerA), b = layers.NameToLayer(layerB);
    if (a < 0 || b < 0) {
        // When both names are unknown, only the first is reported.
        spdlog::warn("physics: cannot set collision of unknown layer '{}'", a < 0 ? layerA : layerB);
        return;
    }
    IgnoreLayerCollision(a, b, ignore);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerTable::MAX_LAYERS || b >= LayerTable::MAX_LAYERS) {
        spdlog::warn("physics: cannot set collision of layers {} and {}", a, b);
        return;
    }
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    // Both rows change together: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    if (ignore) {
        impl->collisionMasks[ua] &= ~(1u << b);
        impl->collisionMasks[ub] &= ~(1u << a);
    } else {
        impl->collisionMasks[ua] |= 1u << b;
        impl->collisionMasks[ub] |= 1u << a;
    }
    // Box2D does not ask the filter again for existing contacts unless they are flagged.
    impl->RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // An invalid layer reads as not ignored here, yet CollisionMask gives it an empty mask.
    if (a < 0 || b < 0 || a >= LayerTable::MAX_LAYERS || b >= LayerTable::MAX_LAYERS) return false;
    return (impl->collisionMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    if (layer < 0 || layer >= LayerTable::MAX_LAYERS) return 0;
    return impl->collisionMasks[static_cast<std::size_t>(layer)];
}

bool PhysicsWorld::QueriesHitTriggers() const { return impl->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl->queriesHitTriggers = hit; }

int PhysicsWorld::BodyCount() const { return impl->world.GetBodyCount(); }

}  // namespace engine
