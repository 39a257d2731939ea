#pragma once
// Private to engine/physics: turns world-space geometry from a collider into fixtures on a
// body, refusing (with one log line) what Box2D would assert on or silently replace.
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

/// Drops non-finite input (returns false) and points closer than the weld distance to the
/// previous kept point (and, for a loop, the last point that repeats the first).
bool WeldPoints(std::vector<Vec2>& points, bool loop);

class ShapeBuilder {
public:
    /// Points closer than this are one point (Box2D refuses shorter edges).
    static constexpr float WELD_DISTANCE = 0.01f;

    /// `frame` is where the body is meant to be: the transform of its object, which may be
    /// ahead of a body that has not been stepped or enabled since the object moved.
    ShapeBuilder(b2Body* body, const b2Transform& frame, const b2FixtureDef& base, const GameObject* owner,
                 std::vector<b2Fixture*>& out)
        : body(body), frame(frame), base(base), owner(owner), out(out) {}

    void AddCircle(Vec2 worldCenter, float worldRadius);
    /// A convex polygon of 3 to 8 points, either winding.
    void AddPolygon(std::span<const Vec2> worldPoints);
    /// A one-sided Box2D chain, solid below an open chain and inside a loop, whatever the
    /// order of the points.
    void AddChain(std::vector<Vec2> worldPoints, bool loop);
    /// A two-sided segment.
    void AddEdge(Vec2 a, Vec2 b);

    const GameObject* Owner() const { return owner; }

private:
    bool AcceptPoints(std::span<const Vec2> points, const char* what) const;
    b2Vec2 Local(Vec2 world) const;
    void Create(const b2Shape& shape);

    b2Body* body;
    b2Transform frame;
    b2FixtureDef base;
    const GameObject* owner;
    std::vector<b2Fixture*>& out;
};

}  // namespace engine::detail
