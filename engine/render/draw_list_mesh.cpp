// Mesh building for DrawList: vertex bookkeeping and stroked paths with a one-pixel feather.
#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/feather.h"

namespace engine {
namespace {

using feather::LeftNormal;
using feather::MiterOffset;
constexpr float FEATHER_PX = feather::WIDTH_PX;

}  // namespace

uint32_t DrawList::AddVertex(Vec2 p, Color c) {
    vertices.push_back({p, c});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (a == b || b == c || a == c) return;  // where two edges of a fill meet at a point
    indices.insert(indices.end(), {a, b, c});
}

void DrawList::BeginTriangles() {
    if (commands.empty() || commands.back().type != DrawCommandType::Triangles)
        commands.push_back({DrawCommandType::Triangles, static_cast<uint32_t>(indices.size()), 0});
}

void DrawList::EndTriangles() {
    DrawCommand& c = commands.back();
    c.count = static_cast<uint32_t>(indices.size()) - c.first;
    if (c.count == 0) commands.pop_back();
}

void DrawList::StrokePath(float widthPx, Color color, bool closed) {
    // Drop repeated points in place; they have no direction.
    auto& pts = scratchScreen;
    size_t n = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!IsFinite(pts[i])) continue;
        if (n > 0 && (pts[i] - pts[n - 1]).SqrLength() < 1e-8f) continue;
        pts[n++] = pts[i];
    }
    pts.resize(n);
    if (closed && n > 1 && (pts[n - 1] - pts[0]).SqrLength() < 1e-8f) pts.resize(--n);
    if (n < 2 || !(widthPx > 0.0f) || !IsFinite(widthPx)) return;
    if (n < 3) closed = false;

    // Hairlines keep a one-pixel footprint and fade by their width instead of vanishing.
    if (widthPx < FEATHER_PX) {
        color.a *= widthPx;
        widthPx = FEATHER_PX;
    }
    const float inner = widthPx * 0.5f - FEATHER_PX * 0.5f;
    const float outer = widthPx * 0.5f + FEATHER_PX * 0.5f;
    const Color clear = color.WithAlpha(0);

    BeginTriangles();
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t k = 0; k < n; ++k) {
        const bool first = k == 0, last = k + 1 == n;
        Vec2 m;
        if (!closed && first) m = LeftNormal(pts[0], pts[1]);
        else if (!closed && last) m = LeftNormal(pts[n - 2], pts[n - 1]);
        else m = MiterOffset(LeftNormal(pts[(k + n - 1) % n], pts[k]), LeftNormal(pts[k], pts[(k + 1) % n]));
        Vec2 p = pts[k];
        // Butt ends: the solid part stops half a pixel short of the end, the feather half a pixel past it.
        Vec2 along;
        if (!closed && (first || last)) {
            along = first ? (pts[1] - pts[0]).Normalized() : (pts[n - 1] - pts[n - 2]).Normalized();
            p += first ? along * (FEATHER_PX * 0.5f) : along * (-FEATHER_PX * 0.5f);
        }
        AddVertex(p + m * outer, clear);
        AddVertex(p + m * inner, color);
        AddVertex(p - m * inner, color);
        AddVertex(p - m * outer, clear);
        if (!closed && (first || last)) {
            const Vec2 capCenter = p + along * (first ? -FEATHER_PX : FEATHER_PX);
            AddVertex(capCenter + m * outer, clear);
            AddVertex(capCenter - m * outer, clear);
        }
    }
    // Vertex of strip position s (0 outer left .. 3 outer right) at point k; the two ends carry
    // two extra cap vertices each.
    auto vertexAt = [&](size_t k, uint32_t s) {
        const size_t offset = closed ? 4 * k : (k == 0 ? 0 : 4 * k + 2);
        return base + static_cast<uint32_t>(offset) + s;
    };
    const size_t segments = closed ? n : n - 1;
    for (size_t k = 0; k < segments; ++k) {
        const size_t j = (k + 1) % n;
        for (uint32_t s = 0; s < 3; ++s) {
            if (s == 1 && inner <= 0) continue;  // no solid core on a one-pixel line
            AddTriangle(vertexAt(k, s), vertexAt(k, s + 1), vertexAt(j, s + 1));
            AddTriangle(vertexAt(k, s), vertexAt(j, s + 1), vertexAt(j, s));
        }
    }
    if (!closed) {
        for (size_t k : {size_t{0}, n - 1}) {
            const uint32_t capL = vertexAt(k, 4), capR = vertexAt(k, 5);
            AddTriangle(capL, vertexAt(k, 0), vertexAt(k, 1));
            AddTriangle(capL, vertexAt(k, 1), vertexAt(k, 2));
            AddTriangle(capL, vertexAt(k, 2), capR);
            AddTriangle(capR, vertexAt(k, 2), vertexAt(k, 3));
        }
    }
    EndTriangles();
}

}  // namespace engine
