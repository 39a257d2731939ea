/*
 * Stores a chain of local points and hands them to the shape builder in world space, open or
 * closed.
 */
#include "engine/physics/chain_collider_2d.h"

#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void ChainCollider2D::SetPoints(std::vector<Vec2> chain) {
    // One refused point rejects the whole chain, and the old points stay.
    for (const Vec2& p : chain)
        if (!detail::AcceptVec("chain point", Object(), p, detail::MAX_COORDINATE)) return;
    points = std::move(chain);
    GeometryChanged();
}

void ChainCollider2D::SetLoop(bool closed) {
    if (closed == loop) return;
    loop = closed;
    GeometryChanged();
}

void ChainCollider2D::CreateShapes(detail::ShapeBuilder& builder) const {
    // Without points no fixture is made, so Build leaves the collider out of the world.
    if (points.empty()) return;
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (const Vec2& p : points) world.push_back(LocalToWorld(p));
    builder.AddChain(std::move(world), loop);
}

}  // namespace engine
