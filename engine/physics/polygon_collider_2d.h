#pragma once
// A solid polygon from its outline in local space, either winding. A concave outline, or one
// of more than eight points, is split into convex pieces; the pieces are one collider (one
// enter and one exit per contact with something else).
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    /// A 1 x 1 square at start.
    const std::vector<Vec2>& Points() const { return points; }
    /// Refused (with a log line) when a point is not finite or absurdly far.
    void SetPoints(std::vector<Vec2> outline);

protected:
    void CreateShapes(detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
