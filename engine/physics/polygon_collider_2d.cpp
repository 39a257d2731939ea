/*
 * Checks an outline before storing it, then cuts it into convex world-space pieces for the shape
 * builder.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> outline) {
    // Every point is checked before the move, so one refused point leaves the old outline in
    // place.
    for (const Vec2& p : outline)
        if (!detail::AcceptVec("polygon point", Object(), p, detail::MAX_COORDINATE)) return;
    points = std::move(outline);
    GeometryChanged();
}

void PolygonCollider2D::CreateShapes(detail::ShapeBuilder& builder) const {
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (const Vec2& p : points) world.push_back(LocalToWorld(p));
    auto pieces = DecomposeConvex(world, 8);
    // An empty outline also gives no pieces, but that is no reason to warn.
    if (pieces.empty() && !points.empty())
        spdlog::warn("physics: polygon of {} points on '{}' has no area", points.size(), Object()->Name());
    for (const auto& piece : pieces) builder.AddPolygon(piece);
}

}  // namespace engine
