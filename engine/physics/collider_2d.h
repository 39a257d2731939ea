#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D up its parent chain; a
// collider with none gets a static body of its own that follows its object. The shape is
// taken from the transform (position, rotation, lossy scale) when the collider is enabled;
// Rebuild() takes it again (also after re-parenting it under another body, or moving it
// relative to its body). Disabling the collider or hiding its object removes it from the
// world; the callbacks of a contact that ends this way are not delivered.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct ColliderImpl;
struct PhysicsAccess;
class ShapeBuilder;
}  // namespace detail

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    /// A trigger reports overlaps (OnTrigger*) and does not push back. Box2D reports a
    /// trigger overlap only when one side is a dynamic body: a kinematic or static body
    /// inside a trigger sees nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Mixed as sqrt(a · b) between two colliders; 0.4 at start.
    float Friction() const { return friction; }
    void SetFriction(float f);
    /// Restitution, mixed as max(a, b); 0 at start.
    float Bounciness() const { return bounciness; }
    void SetBounciness(float b);
    /// Rolling resistance of a circle on a static surface, as a fraction of the normal force:
    /// the steepest slope (its tangent) a circle still rests on, and the braking on the flat
    /// (times gravity). The larger of the two colliders' values acts; 0 at start (a circle
    /// then rolls on forever, and down any slope).
    float RollingResistance() const { return rollingResistance; }
    void SetRollingResistance(float r);
    /// Mass per unit area, for the body's automatic mass; 1 at start.
    float Density() const { return density; }
    void SetDensity(float d);
    /// Shape offset in the object's local space.
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 o);

    /// The body this collider is part of; null for a collider on its own static body.
    Rigidbody2D* AttachedRigidbody() const;
    /// True while the collider has shapes in the world.
    bool IsInWorld() const;
    /// Takes the shape again from the current transform and settings.
    void Rebuild();
    /// Whether the point lies inside one of this collider's shapes.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Unique per collider for the run; orders query results.
    uint64_t Id() const { return id; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Adds this collider's shapes, in world space, to the builder.
    virtual void CreateShapes(detail::ShapeBuilder& builder) const = 0;
    /// Subclasses call this when their geometry changes.
    void GeometryChanged();
    /// A point of the object's local space, offset applied, in world space.
    Vec2 LocalToWorld(Vec2 local) const;
    /// The larger of the absolute lossy x and y scales (what a radius is scaled by).
    float RadiusScale() const;

private:
    friend struct detail::PhysicsAccess;
    std::unique_ptr<detail::ColliderImpl> impl;
    uint64_t id;
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    float rollingResistance = 0;
    float density = 1;
    Vec2 offset;
};

}  // namespace engine
