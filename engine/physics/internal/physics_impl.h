#pragma once
// Private to engine/physics: the Box2D side of the world, bodies and colliders.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::detail {

struct PhysicsWorldImpl;
class ShapeBuilder;

/// A contact as last seen; the normal points from collider a to collider b.
struct ContactSnapshot {
    Vec2 normal;
    std::array<Vec2, 2> points{};
    int count = 0;
};

/// One pair of colliders in contact. Box2D reports contacts per fixture and per chain edge;
/// `touching` counts those, so the pair enters once and exits once.
struct ContactPair {
    Ref<Collider2D> a, b;  // a has the lower id
    int touching = 0;
    bool trigger = false;
    uint64_t enteredStep = 0;
    ContactSnapshot latest;
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    ContactSnapshot contact;
};

/// Records begin and end into the world's queue; never calls game code, since Box2D's world
/// is locked while these run.
class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorldImpl& world) : world(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    PhysicsWorldImpl& world;
};

/// Layer collision matrix. Box2D's own filter has only 16 category bits; the engine has 32
/// layers, so the matrix is consulted here instead.
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(PhysicsWorldImpl& world) : world(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorldImpl& world;
};

using PairKey = std::pair<uint64_t, uint64_t>;

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(Engine& e);

    Engine& engine;
    ContactRecorder recorder{*this};
    LayerFilter filter{*this};
    b2World world;
    LifeToken life = std::make_shared<LifeFlag>();
    std::map<PairKey, ContactPair> pairs;
    std::vector<ContactEvent> events;       // recorded, not yet delivered
    std::vector<ContactEvent> delivering;   // the batch being delivered (capacity reused)
    std::vector<std::pair<PairKey, ContactEvent>> stays;
    std::vector<Rigidbody2D*> bodies;       // with a Box2D body, in creation order
    std::vector<Collider2D*> colliders;     // with shapes in the world, in creation order
    std::array<uint32_t, LayerTable::MAX_LAYERS> collisionMasks;
    bool queriesHitTriggers = false;
    uint64_t stepIndex = 0;
    bool badStepLogged = false;

    bool LayersCollide(int a, int b) const {
        return (collisionMasks[static_cast<std::size_t>(a)] & (1u << b)) != 0;
    }
    void RefilterAll();
    void Deliver();
};

struct RigidbodyImpl {
    explicit RigidbodyImpl(Rigidbody2D& owner) : owner(owner) {}

    Rigidbody2D& owner;
    PhysicsWorldImpl* world = nullptr;
    LifeToken worldLife;
    b2Body* body = nullptr;
    std::vector<Collider2D*> attached;
    Vec3 syncedPosition;    // the transform as last written or seen, to notice moves by code
    float syncedAngle = 0;  // degrees
    bool movePending = false;
    bool moving = false;
    Vec2 moveTarget;
    b2Vec2 velocityBeforeMove{0, 0};
    bool destroying = false;
    bool refusedPlacementLogged = false;

    bool WorldLive() const { return world && worldLife && worldLife->alive; }
    /// Creates the body on first use (a collider may ask before OnEnable ran).
    b2Body* EnsureBody();
    void DestroyBody();
    void AdoptColliders();
    void ApplyMass();
    void PlaceAtTransform();
    void SyncBeforeStep(float dt);
    void SyncAfterStep();
};

struct ColliderImpl {
    explicit ColliderImpl(Collider2D& owner) : owner(owner) {}

    Collider2D& owner;
    PhysicsWorldImpl* world = nullptr;
    LifeToken worldLife;
    b2Body* body = nullptr;            // the body the fixtures are on
    bool ownBody = false;              // a static body made for this collider alone
    Rigidbody2D* rigidbody = nullptr;  // cleared by the body's teardown before it dies
    std::vector<b2Fixture*> fixtures;
    int layer = 0;
    bool badLayerLogged = false;
    Vec3 placedPosition;  // own body: the transform when last placed
    float placedAngle = 0;
    bool refusedPlacementLogged = false;

    bool WorldLive() const { return world && worldLife && worldLife->alive; }
    bool Built() const { return body != nullptr; }
    void Build();
    void Release();
    void Refilter();
    void SyncBeforeStep();
    int ValidLayer();
};

/// The one door from the physics internals into the public classes' private parts.
struct PhysicsAccess {
    static PhysicsWorldImpl& Impl(PhysicsWorld& w) { return *w.impl; }
    static RigidbodyImpl& Impl(Rigidbody2D& r) { return *r.impl; }
    static const RigidbodyImpl& Impl(const Rigidbody2D& r) { return *r.impl; }
    static ColliderImpl& Impl(Collider2D& c) { return *c.impl; }
    static const ColliderImpl& Impl(const Collider2D& c) { return *c.impl; }
    static void CreateShapes(const Collider2D& c, ShapeBuilder& b) { c.CreateShapes(b); }
    static b2FixtureDef FixtureDef(const Collider2D& c);
};

/// Before a step of `dt`: brakes the rolling of circles on static surfaces by their
/// colliders' rolling resistance, from the normal impulses of the last step.
void ApplyRollingResistance(b2World& world, float dt);

/// The world of the component's engine, or null (logged once) when none was added.
PhysicsWorldImpl* FindWorld(const Component& c);
/// The nearest live body up the collider's parent chain that is not being torn down.
Rigidbody2D* FindRigidbody(const Collider2D& c);
bool BeingDestroyed(const GameObject* o);
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace engine::detail
