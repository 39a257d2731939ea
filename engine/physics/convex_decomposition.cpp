/*
 * Turns one outline into convex index lists and then into points. DecomposeConvex cleans the
 * outline, puts it in counter-clockwise order and returns it whole when it already fits; otherwise
 * EarClip cuts triangles and TryMerge joins them until no pair can be joined. Pieces hold indices
 * into the cleaned polygon, so shared edges are found by comparing numbers rather than
 * coordinates. One tolerance from Epsilon serves all the steps, and clipping and merging rely on
 * the counter-clockwise order set before them.
 */
#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn. (0,0), (1,0), (0,1) gives
// 1*1 - 0*0 = 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Tolerance for "collinear" scaled to the polygon, so tiny and huge shapes behave alike.
float Epsilon(const std::vector<Vec2>& p) {
    // With a largest coordinate of 100 the tolerance is 10000 * 1e-7 = 0.001; below 1 it stays at
    // 1e-7. It is compared with cross products and squared lengths, which are both in squared
    // units.
    float extent = 0;
    for (const Vec2& v : p) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    return std::max(extent * extent, 1.0f) * 1e-7f;
}

std::vector<Vec2> Clean(const std::vector<Vec2>& in, float eps) {
    std::vector<Vec2> p;
    for (const Vec2& v : in) {
        // One non-finite point empties the result, and DecomposeConvex then returns no pieces.
        if (!IsFinite(v)) return {};
        if (p.empty() || (v - p.back()).SqrLength() > eps) p.push_back(v);
    }
    while (p.size() > 1 && (p.back() - p.front()).SqrLength() <= eps) p.pop_back();
    // Drop collinear points until none is left (removing one can expose another).
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::fabs(Cross(a, b, c)) <= eps) {
                // The next point slides into slot i and ++i skips it; setting changed forces
                // another pass that tests it.
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return p;
}

// Expects counter-clockwise points: a right turn beyond eps fails, a straight run passes.
bool IsConvex(const std::vector<Vec2>& p, float eps) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -eps) return false;
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
    // Points on an edge count as inside, so a vertex that touches a candidate ear blocks it.
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

using Piece = std::vector<std::size_t>;  // indices into the cleaned polygon

// Each round emits one triangle and removes its middle corner from the ring, so n points give at
// most n - 2 triangles: 4 for a hexagon.
std::vector<Piece> EarClip(const std::vector<Vec2>& p, float eps) {
    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    std::vector<Piece> tris;
    while (ring.size() > 3) {
        std::size_t n = ring.size(), ear = n, fallback = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            std::size_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            if (Cross(p[ia], p[ib], p[ic]) <= eps) continue;
            if (fallback == n) fallback = i;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                std::size_t k = ring[j];
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(p[k], p[ia], p[ib], p[ic], eps)) empty = false;
            }
            if (empty) ear = i;
        }
        // A self-touching outline may have no clean ear: clip a convex corner anyway, which
        // keeps the shape close; with no convex corner left there is nothing solid to keep.
        if (ear == n) ear = fallback;
        if (ear == n) break;
        tris.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // The last three corners are kept only if they still form a counter-clockwise triangle with
    // area.
    if (ring.size() == 3 && Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > eps) tris.push_back(ring);
    return tris;
}

std::vector<Vec2> Points(const Piece& piece, const std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (std::size_t i : piece) out.push_back(p[i]);
    return out;
}

// Joins two pieces along a shared edge when the result is convex and small enough.
bool TryMerge(const Piece& a, const Piece& b, const std::vector<Vec2>& p, std::size_t maxVertices, float eps,
              Piece& merged) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::size_t u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge is u to v in a but v to u in b.
            // For a = {0,1,2} and b = {0,2,3}, u is 2 and v is 0, and the join is 0,1,2 followed
            // by 3.
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            merged.clear();
            // a from v round to u, then b's vertices strictly between u and v.
            for (std::size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            for (std::size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            // Points left collinear by the join do not count against the limit.
            Piece trimmed;
            for (std::size_t k = 0; k < merged.size(); ++k) {
                Vec2 pa = p[merged[(k + merged.size() - 1) % merged.size()]], pb = p[merged[k]],
                     pc = p[merged[(k + 1) % merged.size()]];
                if (std::fabs(Cross(pa, pb, pc)) > eps) trimmed.push_back(merged[k]);
            }
            // The first shared edge decides: a failed join is not retried along another.
            if (trimmed.size() < 3 || trimmed.size() > maxVertices || !IsConvex(Points(trimmed, p), eps)) return false;
            merged = trimmed;
            return true;
        }
    }
    return false;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        // Summed in double because large products of opposite sign cancel. The unit square (0,0),
        // (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2.
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice);
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, std::size_t maxVertices) {
    maxVertices = std::max<std::size_t>(maxVertices, 3);
    float eps = Epsilon(polygon);
    std::vector<Vec2> p = Clean(polygon, eps);
    if (p.size() < 3) return {};
    float area2 = SignedArea2(p);
    if (std::fabs(area2) <= eps) return {};
    // IsConvex, InTriangle and TryMerge take left turns as convex, so a clockwise outline is
    // flipped before they run.
    if (area2 < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p, eps) && p.size() <= maxVertices) return {p};

    std::vector<Piece> pieces = EarClip(p, eps);
    // Each success restarts the scan, since the grown piece may now fit one that was tried before.
    // A merge removes one piece, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Piece joined;
                if (!TryMerge(pieces[i], pieces[j], p, maxVertices, eps, joined)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    std::vector<std::vector<Vec2>> out;
    out.reserve(pieces.size());
    for (const Piece& piece : pieces) out.push_back(Points(piece, p));
    return out;
}

}  // namespace engine
