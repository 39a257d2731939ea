#include "engine/resources/outline_check.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// Twice the signed area of (a, b, c) in doubles: exact enough for float inputs of a course.
double Orient(Vec2 a, Vec2 b, Vec2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Where an authoring tool closes an outline it can leave a sliver a few thousandths of a unit
// across (a pond's rim meeting its surface line): invisible, and harmless to fill. A crossing
// this close to a corner is let be.
constexpr double CORNER_TOLERANCE = 0.05;

double Distance2(double x, double y, Vec2 p) { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); }

bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double o1 = Orient(a, b, c), o2 = Orient(a, b, d);
    if (!((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0))) return false;
    const double o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (!((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))) return false;
    const double t = o3 / (o3 - o4);
    const double x = a.x + t * (static_cast<double>(b.x) - a.x), y = a.y + t * (static_cast<double>(b.y) - a.y);
    const double tol2 = CORNER_TOLERANCE * CORNER_TOLERANCE;
    for (Vec2 p : {a, b, c, d})
        if (Distance2(x, y, p) < tol2) return false;
    return true;
}

}  // namespace

bool OutlineCrossesItself(std::span<const Vec2> points, bool closed) {
    const std::size_t n = points.size();
    if (n < 4) return false;
    const std::size_t edges = closed ? n : n - 1;
    struct Edge {
        float minX, maxX, minY, maxY;
        std::size_t i;
    };
    std::vector<Edge> sorted(edges);
    for (std::size_t i = 0; i < edges; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n];
        sorted[i] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), i};
    }
    // Sweep along x: each edge meets only the edges that start before it ends.
    std::sort(sorted.begin(), sorted.end(), [](const Edge& a, const Edge& b) { return a.minX < b.minX; });
    for (std::size_t s = 0; s < edges; ++s) {
        const Edge& e = sorted[s];
        for (std::size_t t = s + 1; t < edges && sorted[t].minX <= e.maxX; ++t) {
            const Edge& f = sorted[t];
            if (f.maxY < e.minY || f.minY > e.maxY) continue;
            const std::size_t lo = std::min(e.i, f.i), hi = std::max(e.i, f.i);
            if (hi - lo == 1 || (closed && lo == 0 && hi == edges - 1)) continue;  // neighbours share a corner
            if (Cross(points[e.i], points[(e.i + 1) % n], points[f.i], points[(f.i + 1) % n])) return true;
        }
    }
    return false;
}

}  // namespace engine
