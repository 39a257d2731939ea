#pragma once
// The solid shapes of a built course: its ground lines and its solid obstacles, in world
// space. A ball whose centre comes closer to one than half its radius, or gets below a
// ground line, has gone through something: no real shot does that.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace course {

class CourseOutline {
public:
    /// The colliders under `level` that are not trigger areas.
    explicit CourseOutline(engine::GameObject& level);
    /// Ground lines in world space, left to right or not; each is solid below.
    explicit CourseOutline(std::vector<std::vector<engine::Vec2>> groundLines);

    /// True when a disc of `radius` around `p` lies in the open: above every ground line it
    /// spans and clear of it, and overlapping no solid obstacle.
    bool Clear(engine::Vec2 p, float radius) const;
    int Shapes() const { return static_cast<int>(groundLines.size() + solids.size()); }

private:
    std::vector<std::vector<engine::Vec2>> groundLines;  // open chains
    std::vector<std::vector<engine::Vec2>> loops;        // closed chains: solid inside
    std::vector<const engine::Collider2D*> solids;       // boxes, polygons, circles
};

}  // namespace course
