/*
 * Gives a circle collider its world-space centre and scaled radius, rebuilding when an accepted
 * radius changes.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    if (!detail::AcceptFloat("circle radius", Object(), r, detail::MIN_SIZE, detail::MAX_SIZE)) return;
    radius = r;
    GeometryChanged();
}

void CircleCollider2D::CreateShapes(detail::ShapeBuilder& builder) const {
    // Radius 0.5 under lossy scale (2, -3) becomes 1.5.
    builder.AddCircle(LocalToWorld({0, 0}), radius * RadiusScale());
}

}  // namespace engine
