/*
 * Decides whether a disc lies in the open on a course, using shapes gathered once from its
 * colliders. Open chains count as ground that is solid below, looped chains as solid inside, and
 * other colliders answer point queries themselves. Chain points are copied in world space, so
 * later moves of a chain go unseen, while the other colliders are kept as plain pointers and must
 * outlive the outline.
 */
#include "tools/course_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"

namespace course {

namespace {

using engine::Vec2;

// Projects p onto the segment and clamps to its ends. A segment of zero length keeps t at 0, which
// gives the distance to `a` without a division by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec2 q{a.x + ab.x * t - p.x, a.y + ab.y * t - p.y};
    return std::sqrt(q.x * q.x + q.y * q.y);
}

float LineDistance(Vec2 p, const std::vector<Vec2>& line, bool closed) {
    float best = 1e30f;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) best = std::min(best, SegmentDistance(p, line[k], line[k + 1]));
    // With two points the closing segment would only repeat the first one.
    if (closed && line.size() > 2) best = std::min(best, SegmentDistance(p, line.back(), line.front()));
    return best;
}

// Under a ground line: below one of its sloped pieces that spans p's x.
bool Below(Vec2 p, const std::vector<Vec2>& line) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        Vec2 a = line[k], b = line[k + 1];
        if (a.x > b.x) std::swap(a, b);
        // Near-vertical pieces have no single height at an x, and the division below would blow
        // up.
        if (b.x - a.x < 1e-6f || p.x < a.x || p.x > b.x) continue;
        const float y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
        if (p.y < y) return true;
    }
    return false;
}

// Even-odd rule: each edge crossed by a ray from p towards +x flips the answer. Comparing both
// ends' y with `>` counts a shared corner once and skips level edges, so b.y - a.y is not zero in
// the division.
bool Inside(Vec2 p, const std::vector<Vec2>& loop) {
    bool in = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Vec2 a = loop[i], b = loop[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

CourseOutline::CourseOutline(std::vector<std::vector<Vec2>> lines) : groundLines(std::move(lines)) {}

CourseOutline::CourseOutline(engine::GameObject& level) {
    std::vector<engine::Collider2D*> colliders;
    level.GetComponentsInChildren(colliders);
    for (engine::Collider2D* c : colliders) {
        if (c->IsTrigger()) continue;
        if (auto* chain = dynamic_cast<engine::ChainCollider2D*>(c)) {
            std::vector<Vec2> world;
            for (Vec2 p : chain->Points()) world.push_back(chain->GetTransform().TransformPoint({p.x, p.y, 0}).XY());
            (chain->Loop() ? loops : groundLines).push_back(std::move(world));
            continue;
        }
        if (dynamic_cast<engine::EdgeCollider2D*>(c)) continue;  // a line blocks, it has no inside
        solids.push_back(c);
    }
}

bool CourseOutline::Clear(Vec2 p, float radius) const {
    for (const auto& line : groundLines)
        if (Below(p, line) || LineDistance(p, line, false) < radius) return false;
    for (const auto& loop : loops)
        if (Inside(p, loop) || LineDistance(p, loop, true) < radius) return false;
    // Obstacles: the centre and a ring of points `radius` out.
    for (const engine::Collider2D* s : solids) {
        if (s->OverlapPoint(p)) return false;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.785398f;
            if (s->OverlapPoint({p.x + radius * std::cos(a), p.y + radius * std::sin(a)})) return false;
        }
    }
    return true;
}

}  // namespace course
