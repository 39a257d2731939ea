/*
 * Limits a view's centre on each axis independently, using half the view's size to keep its edges
 * within the enabled limits.
 */
#include "engine/camera/camera_rig_boundaries.h"

namespace engine {

namespace {

float ConstrainAxis(float c, float half, bool useLow, float low, bool useHigh, float high) {
    // Tested first, as no centre satisfies both limits: -10 and 10 with half 12 give 0.
    if (useLow && useHigh && high - low < 2 * half) return (low + high) * 0.5f;
    if (useLow && c - half < low) c = low + half;
    if (useHigh && c + half > high) c = high - half;
    return c;
}

}  // namespace

Vec2 CameraRigBoundaries::Constrain(Vec2 centre, float halfWidth, float halfHeight) const {
    return {ConstrainAxis(centre.x, halfWidth, useLeftBoundary, leftBoundary, useRightBoundary, rightBoundary),
            ConstrainAxis(centre.y, halfHeight, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary)};
}

}  // namespace engine
