/*
 * Gives a box collider its four world-space corners and rebuilds the shapes when a new size is
 * accepted.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
    // Both sides are checked before the assignment, so a refusal leaves the old size whole.
    if (!detail::AcceptFloat("box width", Object(), s.x, detail::MIN_SIZE, detail::MAX_SIZE) ||
        !detail::AcceptFloat("box height", Object(), s.y, detail::MIN_SIZE, detail::MAX_SIZE))
        return;
    size = s;
    GeometryChanged();
}

void BoxCollider2D::CreateShapes(detail::ShapeBuilder& builder) const {
    Vec2 h = size * 0.5f;
    // A size of (2, 1) gives local corners at x ±1 and y ±0.5.
    const Vec2 corners[4] = {LocalToWorld({-h.x, -h.y}), LocalToWorld({h.x, -h.y}), LocalToWorld({h.x, h.y}),
                             LocalToWorld({-h.x, h.y})};
    builder.AddPolygon(corners);
}

}  // namespace engine
