#pragma once
// An open polyline of two-sided segments: blocks from both sides, but a ball rolling along it
// may catch on the joints. For terrain prefer ChainCollider2D. All segments are one collider.
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points; }
    /// Points in local space; refused (with a log line) when one is not finite or absurdly far.
    void SetPoints(std::vector<Vec2> line);

protected:
    void CreateShapes(detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points;
};

}  // namespace engine
