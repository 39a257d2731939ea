#pragma once
// Reads a DrawList back as geometry: the alpha-weighted area it paints, for checking shapes
// without a rasteriser.
#include <cmath>

#include "engine/render/draw_list.h"

namespace engine::testing {

inline float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)); }

/// Alpha is interpolated linearly across each triangle, so a triangle covers its area times the
/// mean of its vertex alphas.
inline double CoveredArea(const DrawList& list) {
    double sum = 0;
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const DrawVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        sum += std::fabs(TriangleArea(a.position, b.position, c.position)) * (a.color.a + b.color.a + c.color.a) / 3.0;
    }
    return sum;
}

inline size_t TriangleCount(const DrawList& list) { return list.Indices().size() / 3; }

}  // namespace engine::testing
