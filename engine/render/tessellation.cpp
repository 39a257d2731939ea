/*
 * Turns outlines into triangle indices. TriangulatePolygon thins the outline with SimplifyOutline,
 * reverses it if its signed area is negative, cuts ears with TriangulateRing and maps the
 * resulting ring positions back to indices into the caller's points. Near-zero tests scale with
 * the outline: the tolerance is 1e-9 of the squared diagonal of its bounding box.
 * CircleSegmentCount stands apart and derives a segment count from a pixel radius.
 */
#include "engine/render/tessellation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In double: the sign of a nearly straight corner must not flip with float rounding.
double Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
}

// Tolerance on doubled triangle areas, relative to the outline's size so that screen pixels and
// world units behave alike.
double AreaTolerance(std::span<const Vec2> points) {
    if (points.empty()) return 0;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return 1e-9 * (hi - lo).SqrLength();
}

}  // namespace

float PolygonSignedArea(std::span<const Vec2> points) {
    double twice = 0;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The wrap adds the closing edge. (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1; the
        // reverse order returns -1.
        const Vec2 p = points[i], q = points[(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(twice * 0.5);
}

void SimplifyOutline(std::span<const Vec2> points, std::vector<uint32_t>& outKept) {
    outKept.clear();
    const double tol = AreaTolerance(points);
    // Here the tolerance serves as a squared distance, with a floor for tiny outlines. A 100 by
    // 100 outline gives 1e-9 * 20000 = 2e-5, so points closer than about 0.0045 merge.
    const float dupTol = std::max(static_cast<float>(tol), 1e-12f);
    for (uint32_t i = 0; i < points.size(); ++i) {
        if (!IsFinite(points[i])) continue;
        if (!outKept.empty() && (points[i] - points[outKept.back()]).SqrLength() <= dupTol) continue;
        outKept.push_back(i);
    }
    while (outKept.size() > 1 && (points[outKept.back()] - points[outKept.front()]).SqrLength() <= dupTol) outKept.pop_back();

    // Dropping a point can make its neighbours collinear, so repeat until nothing changes.
    bool changed = true;
    while (changed && outKept.size() >= 3) {
        changed = false;
        for (size_t k = 0; k < outKept.size() && outKept.size() >= 3;) {
            const size_t n = outKept.size();
            const Vec2 a = points[outKept[(k + n - 1) % n]], b = points[outKept[k]], c = points[outKept[(k + 1) % n]];
            // The distance test also removes a spike whose neighbours nearly coincide although its
            // long sides enclose more than `tol`.
            if (std::fabs(Cross(a, b, c)) <= tol || (c - a).SqrLength() <= dupTol) {
                // `k` stays put because the following point has moved into this slot; the
                // neighbour before it is tested again in the next pass.
                outKept.erase(outKept.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            } else {
                ++k;
            }
        }
    }
    if (outKept.size() < 3) outKept.clear();
}

void TriangulateRing(std::span<const Vec2> points, std::span<const uint32_t> ring, std::vector<uint32_t>& outTriangles) {
    const int n = static_cast<int>(ring.size());
    if (n < 3) return;
    auto at = [&](int i) { return points[ring[i]]; };
    Vec2 lo = at(0), hi = at(0);
    for (int i = 0; i < n; ++i) {
        lo = {std::min(lo.x, at(i).x), std::min(lo.y, at(i).y)};
        hi = {std::max(hi.x, at(i).x), std::max(hi.y, at(i).y)};
    }
    const double tol = 1e-9 * (hi - lo).SqrLength();
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto emit = [&](int a, int b, int c) {
        outTriangles.push_back(static_cast<uint32_t>(a));
        outTriangles.push_back(static_cast<uint32_t>(b));
        outTriangles.push_back(static_cast<uint32_t>(c));
    };
    // The removed corner keeps its own prev and next, so next[best] can still be read after best
    // is unlinked.
    auto unlink = [&](int i) {
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
    };
    // An ear is a convex corner whose triangle holds no other outline point, boundary included, so
    // the cut never passes through a vertex that touches it.
    auto isEar = [&](int a, int b, int c) {
        const Vec2 pa = at(a), pb = at(b), pc = at(c);
        for (int v = next[c]; v != a; v = next[v]) {
            const Vec2 p = at(v);
            // Compares coordinates, not indices: another ring entry lying exactly on a corner of
            // the triangle does not block the ear.
            if (p == pa || p == pb || p == pc) continue;
            if (Cross(pa, pb, p) >= -tol && Cross(pb, pc, p) >= -tol && Cross(pc, pa, p) >= -tol) return false;
        }
        return true;
    };

    int remaining = n, i = 0, misses = 0;
    while (remaining > 3) {
        const int a = prev[i], c = next[i];
        const double turn = Cross(at(a), at(i), at(c));
        if (std::fabs(turn) <= tol) {  // straight after earlier cuts: drop without a sliver
            unlink(i);
            --remaining;
            // Steps back, since the corner at `a` has a new neighbour and may now be straight or
            // an ear.
            i = a;
            misses = 0;
            continue;
        }
        if (turn > 0 && isEar(a, i, c)) {
            emit(a, i, c);
            unlink(i);
            --remaining;
            i = c;
            misses = 0;
            continue;
        }
        i = c;
        // Counts refusals in a row; any removal resets it, so reaching `remaining` means each
        // linked corner was tried on the present outline.
        if (++misses < remaining) continue;
        // A full lap without an ear: the outline self-intersects or is numerically degenerate.
        // Cut the most convex corner so we always finish.
        int best = i;
        double bestTurn = -INFINITY;
        int v = i;
        do {
            const double t = Cross(at(prev[v]), at(v), at(next[v]));
            if (t > bestTurn) bestTurn = t, best = v;
            v = next[v];
        } while (v != i);
        // A corner that does not turn left gives no triangle but is still unlinked, so `remaining`
        // falls and the loop ends.
        if (bestTurn > 0) emit(prev[best], best, next[best]);
        unlink(best);
        --remaining;
        i = next[best];
        misses = 0;
    }
    // Three corners are left and `i` is one of them; a flat remainder is dropped.
    if (Cross(at(prev[i]), at(i), at(next[i])) > tol) emit(prev[i], i, next[i]);
}

bool TriangulatePolygon(std::span<const Vec2> points, std::vector<uint32_t>& outTriangles) {
    std::vector<uint32_t> ring;
    SimplifyOutline(points, ring);
    if (ring.size() < 3) return false;
    std::vector<Vec2> outline(ring.size());
    for (size_t k = 0; k < ring.size(); ++k) outline[k] = points[ring[k]];
    if (PolygonSignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());
    // The caller's list may already hold triangles, so only entries from here on are remapped, and
    // the result tells whether any were added.
    const size_t first = outTriangles.size();
    TriangulateRing(points, ring, outTriangles);
    for (size_t k = first; k < outTriangles.size(); ++k) outTriangles[k] = ring[outTriangles[k]];
    return outTriangles.size() > first;
}

int CircleSegmentCount(float radiusPx) {
    constexpr float TOLERANCE_PX = 0.25f;
    // Written as a negation so that NaN lands here too; past it, the argument of acos lies between
    // 0 and 1.
    if (!(radiusPx > TOLERANCE_PX)) return 8;
    // Half the angle of a segment whose chord strays a quarter pixel from the arc, hence PI rather
    // than 2 PI below. Radius 100 gives acos(0.9975) = 0.0707 and 45 segments.
    const float step = std::acos(1.0f - TOLERANCE_PX / radiusPx);
    const int n = static_cast<int>(std::ceil(PI / step));
    return std::clamp(n, 8, 512);
}

}  // namespace engine
