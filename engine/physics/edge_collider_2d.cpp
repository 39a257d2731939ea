/*
 * Stores a polyline in local space and, when shapes are built, turns each pair of neighbouring
 * world-space points into one edge.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> line) {
    // All points are checked before any is stored, so a refused line leaves the old one in place.
    for (const Vec2& p : line)
        if (!detail::AcceptVec("edge point", Object(), p, detail::MAX_COORDINATE)) return;
    points = std::move(line);
    GeometryChanged();
}

void EdgeCollider2D::CreateShapes(detail::ShapeBuilder& builder) const {
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (const Vec2& p : points) world.push_back(LocalToWorld(p));
    if (!detail::WeldPoints(world, false)) return;
    for (std::size_t i = 1; i < world.size(); ++i) builder.AddEdge(world[i - 1], world[i]);
}

}  // namespace engine
