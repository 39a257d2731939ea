#pragma once
// Splits a simple polygon (either winding, convex or not) into convex pieces of at most
// `maxVertices` points: ear clipping into triangles, then merging neighbours while the result
// stays convex (Hertel-Mehlhorn). Pieces are counter-clockwise. Collinear and repeated points
// are dropped first; a polygon with no area gives no pieces.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, std::size_t maxVertices = 8);

/// Twice the signed area: positive for counter-clockwise points.
float SignedArea2(const std::vector<Vec2>& polygon);

}  // namespace engine
