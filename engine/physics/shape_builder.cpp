/*
 * Checks world-space circles, polygons, chains and edges and turns them into Box2D fixtures on one
 * body. The Add methods test their input, convert it to the body's frame with Local and hand the
 * finished shape to Create, which appends the new fixture to out. Polygons and chains are welded
 * first, and their size and area are tested on the points that remain. A refused shape adds no
 * fixture and does not stop later ones.
 */
#include "engine/physics/internal/shape_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/physics_guard.h"

namespace engine::detail {

namespace {

// Shoelace formula: positive for counter-clockwise points, negative for clockwise. The square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. The sum runs in double because products of
// large coordinates would lose the small differences in float.
float SignedArea(std::span<const Vec2> p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

const char* NameOf(const GameObject* o) { return o ? o->Name().c_str() : "?"; }

}  // namespace

// Each point is compared with the last one kept, not with its neighbour in the input, so a run of
// tiny steps shrinks to points at least WELD_DISTANCE apart. For a loop, points at the end that
// coincide with the first go too. Returns false and leaves the list unchanged on a bad coordinate.
// The result may be too short for a shape, so callers check its size.
bool WeldPoints(std::vector<Vec2>& points, bool loop) {
    for (const Vec2& p : points)
        if (!IsSaneVec(p, MAX_COORDINATE)) return false;
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (const Vec2& p : points)
        if (kept.empty() || Vec2::Distance(kept.back(), p) >= ShapeBuilder::WELD_DISTANCE) kept.push_back(p);
    if (loop)
        while (kept.size() > 1 && Vec2::Distance(kept.back(), kept.front()) < ShapeBuilder::WELD_DISTANCE)
            kept.pop_back();
    points.swap(kept);
    return true;
}

// Applies the inverse of frame: with a frame at (10, 0) and no rotation, the world point (12, 1)
// becomes (2, 1).
b2Vec2 ShapeBuilder::Local(Vec2 world) const { return b2MulT(frame, ToB2(world)); }

// CreateFixture clones the shape, so callers can pass one that lives on their stack. The copy
// keeps base free of a pointer to it.
void ShapeBuilder::Create(const b2Shape& shape) {
    b2FixtureDef def = base;
    def.shape = &shape;
    out.push_back(body->CreateFixture(&def));
}

bool ShapeBuilder::AcceptPoints(std::span<const Vec2> points, const char* what) const {
    for (const Vec2& p : points) {
        if (!IsSaneVec(p, MAX_COORDINATE)) {
            WarnRefused(what, owner, p);
            return false;
        }
    }
    return true;
}

void ShapeBuilder::AddCircle(Vec2 worldCenter, float worldRadius) {
    if (!AcceptVec("circle centre", owner, worldCenter, MAX_COORDINATE)) return;
    if (!AcceptFloat("circle radius", owner, worldRadius, MIN_SIZE, MAX_SIZE)) return;
    b2CircleShape circle;
    circle.m_p = Local(worldCenter);
    circle.m_radius = worldRadius;
    Create(circle);
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> worldPoints) {
    if (!AcceptPoints(worldPoints, "polygon point")) return;
    std::vector<Vec2> pts(worldPoints.begin(), worldPoints.end());
    WeldPoints(pts, true);
    // Box2D would replace a degenerate polygon with a 1 x 1 box: refuse it here instead.
    float area = std::fabs(SignedArea(pts));
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices || area < MIN_SIZE * MIN_SIZE) {
        spdlog::warn("physics: refused polygon of {} points and area {} on '{}'", pts.size(), area, NameOf(owner));
        return;
    }
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (!AcceptFloat("polygon extent", owner, std::max(maxX - minX, maxY - minY), MIN_SIZE, MAX_SIZE)) return;
    // The vertex count was checked above, which keeps the loop within this fixed array.
    std::array<b2Vec2, b2_maxPolygonVertices> local;
    for (std::size_t i = 0; i < pts.size(); ++i) local[i] = Local(pts[i]);
    b2PolygonShape polygon;
    // Set builds the convex hull, so either winding works, but a concave outline would be filled
    // in; it has to be split before it gets here.
    polygon.Set(local.data(), static_cast<int32>(pts.size()));
    Create(polygon);
}

void ShapeBuilder::AddChain(std::vector<Vec2> pts, bool loop) {
    if (!AcceptPoints(pts, "chain point")) return;
    WeldPoints(pts, loop);
    // An open chain needs two points because the ghost vertices below are computed from the first
    // two and the last two.
    if (pts.size() < (loop ? 3u : 2u) || (loop && std::fabs(SignedArea(pts)) < MIN_SIZE * MIN_SIZE)) {
        spdlog::warn("physics: refused chain of {} distinct points on '{}'", pts.size(), NameOf(owner));
        return;
    }
    // Box2D 2.4 chains collide only on the right of each edge's direction. Ordering a loop
    // counter-clockwise puts its solid side inside; ordering an open chain right to left puts
    // it below, so terrain collides from above however it was authored.
    if (loop ? SignedArea(pts) < 0 : pts.front().x < pts.back().x) std::reverse(pts.begin(), pts.end());
    std::vector<b2Vec2> local(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) local[i] = Local(pts[i]);
    b2ChainShape chain;
    const auto n = static_cast<int32>(local.size());
    if (loop) {
        chain.CreateLoop(local.data(), n);
    } else {
        // Ghost vertices continue the end edges straight on, so the ends do not snag.
        b2Vec2 prev = local[0] + (local[0] - local[1]);
        // With the last two points at (1, 0) and (3, 0), next is (5, 0).
        b2Vec2 next = local[n - 1] + (local[n - 1] - local[n - 2]);
        chain.CreateChain(local.data(), n, prev, next);
    }
    Create(chain);
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b) {
    const Vec2 ends[2] = {a, b};
    if (!AcceptPoints(ends, "edge point")) return;
    if (Vec2::Distance(a, b) < WELD_DISTANCE) return;  // a welded-away segment is not an error
    b2EdgeShape edge;
    // A two-sided edge collides from both sides, so unlike in AddChain the order of the ends does
    // not matter.
    edge.SetTwoSided(Local(a), Local(b));
    Create(edge);
}

}  // namespace engine::detail
