// Ray, line and point queries. Layer masks use the engine's 32 layers (bit i for layer i),
// tested against the collider's layer rather than Box2D's 16-bit filter.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/physics_guard.h"
#include "engine/physics/internal/physics_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::PhysicsAccess;

namespace {

// Shared filter of both callbacks. Sensors are dropped unless asked for, and a fixture that
// carries no collider never counts as a hit.
bool Wanted(b2Fixture* f, uint32_t mask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    Collider2D* c = detail::ColliderOf(f);
    return c && (mask & (1u << PhysicsAccess::Impl(*c).layer)) != 0;
}

// Box2D reports fixtures in no set order, so each accepted hit overwrites the last and shortens
// the ray. With hits at 0.8 and then 0.3, the second replaces the first; in the other order 0.8 is
// already beyond the clipped end.
class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(uint32_t mask, bool hitTriggers) : mask(mask), hitTriggers(hitTriggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Wanted(f, mask, hitTriggers)) return -1.0f;  // ignore and go on
        // The distance stays 0 here because only CastSegment knows the segment's length.
        hit = RaycastHit2D{detail::FromB2(point), detail::FromB2(normal), fraction, 0, detail::ColliderOf(f)};
        return fraction;  // clip the ray here: only nearer shapes are reported from now on
    }
    std::optional<RaycastHit2D> hit;

private:
    uint32_t mask;
    bool hitTriggers;
};

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, uint32_t mask, bool hitTriggers) : p(p), mask(mask), hitTriggers(hitTriggers) {}
    bool ReportFixture(b2Fixture* f) override {
        // The box query delivers fixtures whose bounds overlap, so TestPoint makes the exact
        // decision. Returning true keeps the search going to find all the matches.
        if (!Wanted(f, mask, hitTriggers) || !f->TestPoint(p)) return true;
        Collider2D* c = detail::ColliderOf(f);
        // A collider built from several fixtures can contain the point more than once but is
        // listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 p;
    uint32_t mask;
    bool hitTriggers;
};

bool HitTriggers(const detail::PhysicsWorldImpl& w, QueryTriggers t) {
    return t == QueryTriggers::UseGlobal ? w.queriesHitTriggers : t == QueryTriggers::Collide;
}

std::optional<RaycastHit2D> CastSegment(b2World& world, Vec2 from, Vec2 to, uint32_t mask, bool hitTriggers) {
    float length = Vec2::Distance(from, to);
    // Box2D cannot cast a segment of no length, and such a segment has nothing to cross.
    if (length <= 1e-6f) return std::nullopt;
    ClosestRay cb(mask, hitTriggers);
    world.RayCast(&cb, detail::ToB2(from), detail::ToB2(to));
    // Turns the fraction into world units: 0.3 along a segment of length 10 is a distance of 3.
    if (cb.hit) cb.hit->distance = cb.hit->fraction * length;
    return cb.hit;
}

}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::LineCast(Vec2 from, Vec2 to, uint32_t mask, QueryTriggers triggers) const {
    if (!detail::AcceptVec("line cast start", nullptr, from, detail::MAX_COORDINATE) ||
        !detail::AcceptVec("line cast end", nullptr, to, detail::MAX_COORDINATE))
        return std::nullopt;
    return CastSegment(impl->world, from, to, mask, HitTriggers(*impl, triggers));
}

std::optional<RaycastHit2D> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                                  QueryTriggers triggers) const {
    // Only the heading of the direction is used, so its length gets a far looser limit than the
    // origin.
    if (!detail::AcceptVec("ray origin", nullptr, origin, detail::MAX_COORDINATE) ||
        !detail::AcceptVec("ray direction", nullptr, direction, detail::MAX_FORCE))
        return std::nullopt;
    if (std::isnan(distance)) {  // an infinite distance is fine: it is capped below
        // Called for its warning alone: NaN fails any range, so the result is not needed.
        detail::AcceptFloat("ray distance", nullptr, distance, 0, MAX_QUERY_DISTANCE);
        return std::nullopt;
    }
    Vec2 dir = direction.Normalized();
    // A direction that normalizes to zero, or a distance of zero or less, finds nothing and logs
    // nothing.
    if (dir.SqrLength() == 0 || distance <= 0) return std::nullopt;
    // The cap must come before the multiplication below: infinity times a zero component of dir
    // would give NaN.
    distance = std::min(distance, MAX_QUERY_DISTANCE);
    return CastSegment(impl->world, origin, origin + dir * distance, mask, HitTriggers(*impl, triggers));
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask, QueryTriggers triggers) const {
    if (!detail::AcceptVec("overlap point", nullptr, point, detail::MAX_COORDINATE)) return {};
    PointQuery cb(detail::ToB2(point), mask, HitTriggers(*impl, triggers));
    // A tiny box around the point is enough to collect candidates, since PointQuery tests the
    // point itself.
    b2AABB box;
    box.lowerBound = detail::ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = detail::ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    impl->world.QueryAABB(&cb, box);
    // The order of discovery depends on Box2D's tree; sorting by id makes the result independent
    // of it.
    std::sort(cb.found.begin(), cb.found.end(), [](Collider2D* a, Collider2D* b) { return a->Id() < b->Id(); });
    return cb.found;
}

}  // namespace engine
