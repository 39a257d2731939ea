#pragma once
// Terrain: a chain of points, open or closed, made of Box2D's smooth one-sided chain, so a
// ball rolls across the joints without catching. Whatever order the points come in, an open
// chain is solid below its line (collides from above) and a loop is solid inside; shapes
// below an open chain, or inside a loop, pass through it, and ray casts from there miss it.
// Use EdgeCollider2D for a line that must block from both sides.
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class ChainCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points; }
    /// Points in local space; refused (with a log line) when one is not finite or absurdly far.
    /// Points closer than 0.01 to the previous one are dropped.
    void SetPoints(std::vector<Vec2> chain);
    bool Loop() const { return loop; }
    void SetLoop(bool closed);

protected:
    void CreateShapes(detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points;
    bool loop = false;
};

}  // namespace engine
