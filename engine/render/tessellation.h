#pragma once
// Polygon helpers behind DrawList, public so shape components can reuse or cache them.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Shoelace area; positive when the vertices turn from +x towards +y.
float PolygonSignedArea(std::span<const Vec2> points);

/// Indices of the points that shape a closed outline, in order: drops repeated points,
/// points on a straight line between their neighbours, and zero-width spikes.
void SimplifyOutline(std::span<const Vec2> points, std::vector<uint32_t>& outKept);

/// Ear-clips the closed outline points[ring[0]], points[ring[1]], ... which must have a positive
/// signed area and no collinear or repeated neighbours (see SimplifyOutline). Appends index triples
/// given as positions in `ring`, each triple with a positive area. A self-intersecting outline
/// still gives triangles (never loops), but they may overlap.
void TriangulateRing(std::span<const Vec2> points, std::span<const uint32_t> ring, std::vector<uint32_t>& outTriangles);

/// Triangulates a simple polygon, convex or concave, in either winding, with collinear or
/// repeated points allowed. Appends index triples into `points`; false when it has no area.
bool TriangulatePolygon(std::span<const Vec2> points, std::vector<uint32_t>& outTriangles);

/// Segments that keep a circle of the given pixel radius within a quarter pixel of round.
int CircleSegmentCount(float radiusPx);

}  // namespace engine
