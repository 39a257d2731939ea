#pragma once
// Whether an outline from a file is fit to fill and to split into convex pieces: one whose
// edges cross makes both blow up (overlapping triangles by the thousand), so it is refused
// when its template is read.
#include <span>

#include "engine/core/math.h"

namespace engine {

/// True when two edges cross at a point inside both. Shared corners, a corner touching an
/// edge, overlapping straight edges and crossings within 0.05 of a corner do not count. `closed`: the last point joins the first.
bool OutlineCrossesItself(std::span<const Vec2> points, bool closed);

}  // namespace engine
