#pragma once
// Shared by the DrawList mesh builders (not part of the public toolkit): the one-pixel feather.
#include "engine/core/math.h"

namespace engine::feather {

// The solid part stops half a pixel inside the true edge and the feather ends half a pixel
// outside, so the edge reads where it belongs and the covered area stays right.
constexpr float WIDTH_PX = 1.0f;
constexpr float MITER_LIMIT = 3.0f;

/// Unit normal on the left of from -> to; with a positive-area outline it points outwards.
inline Vec2 LeftNormal(Vec2 from, Vec2 to) {
    const Vec2 d = (to - from).Normalized();
    return {d.y, -d.x};
}

/// Offset that moves both edges meeting at a corner by one unit along their normals, shortened
/// at very sharp corners so spikes stay small.
inline Vec2 MiterOffset(Vec2 n0, Vec2 n1) {
    const Vec2 sum = n0 + n1;
    const float denom = 1.0f + Vec2::Dot(n0, n1);
    if (sum.SqrLength() < 1e-8f) return n0;
    if (denom < 2.0f / (MITER_LIMIT * MITER_LIMIT)) return sum.Normalized() * MITER_LIMIT;
    return sum / denom;
}

}  // namespace engine::feather
