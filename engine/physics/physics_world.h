#pragma once
// The 2D physics of one engine: owns the Box2D world, steps it on the fixed step, keeps game
// objects and bodies in sync, and delivers contact and trigger callbacks after each step.
//
//   engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
//   auto* physics = engine.GetSystem<PhysicsWorld>();
//
// Add the system before building scenes: colliders and bodies look for it when enabled.
// Layers are the engine's named layers (engine.Layers()); a layer mask has bit i for layer i.
// The collision matrix is applied by a contact filter, not Box2D's category bits, which
// have room for 16 layers only.
//
// Callbacks: OnCollision/OnTrigger Enter, Stay and Exit go to every active, enabled component
// of both colliders' objects, and of the objects carrying their bodies. They come once per
// collider pair (however many chain edges or pieces touch), after the step. Stay comes every
// step after the enter while at least one of the two bodies is awake. An event is dropped
// when either collider is destroyed, disabled or hidden before it is delivered, which
// includes the exits caused by hiding, disabling or destroying.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
namespace detail {
struct PhysicsWorldImpl;
struct PhysicsAccess;
}  // namespace detail

/// The first collider met by a ray or a line.
struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;          // surface normal at the hit, pointing back toward the ray's start
    float fraction = 0;   // 0 at the start of the ray, 1 at its end
    float distance = 0;   // world units from the start
    Collider2D* collider = nullptr;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

class PhysicsWorld : public EngineSystem {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    /// Rays are capped at this length (a ray of "infinite" length still ends).
    static constexpr float MAX_QUERY_DISTANCE = 1.0e5f;
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One Box2D step of dt seconds, then transforms are written back, then the contact and
    /// trigger callbacks recorded during the step are delivered.
    void FixedStep(float dt) override;

    Engine& GetEngine() const;

    /// World gravity in units/s²; (0, -9.81) at start.
    Vec2 Gravity() const;
    void SetGravity(Vec2 g);

    /// Layer pairs collide unless ignored here; the matrix is symmetric. Unknown names are
    /// refused with a log line.
    void IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Mask of the layers that collide with `layer`.
    uint32_t CollisionMask(int layer) const;

    /// Whether queries report trigger colliders when the call does not say; false at start.
    /// (Box2D's own ray cast reports sensors; ours filters them unless asked.)
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    /// First collider along the ray on a layer in `mask`. A ray that starts inside a shape
    /// does not report that shape, and a ray of zero length or direction finds nothing: use
    /// OverlapPoint to pick what is under a point.
    std::optional<RaycastHit2D> RayCast(Vec2 origin, Vec2 direction, float distance = MAX_QUERY_DISTANCE,
                                        uint32_t mask = ALL_LAYERS,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    /// First collider on the segment from `from` to `to` (the one nearest `from`).
    std::optional<RaycastHit2D> LineCast(Vec2 from, Vec2 to, uint32_t mask = ALL_LAYERS,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    /// Every collider whose shape contains the point, in creation order. Chains and edges
    /// have no inside and are never reported.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, uint32_t mask = ALL_LAYERS,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    /// Box2D bodies alive, the own static bodies of lone colliders included.
    int BodyCount() const;

private:
    friend struct detail::PhysicsAccess;
    std::unique_ptr<detail::PhysicsWorldImpl> impl;
};

}  // namespace engine
