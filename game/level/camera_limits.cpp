/*
 * Turns a level's side limits and a screen's size into the numbers the camera rig works with.
 * RigBoundariesFor scales the limits by the aspect correction, and ViewFramingFor builds on it,
 * adding WidthKeepingSize for narrow screens. The functions keep no state.
 */
#include "game/level/camera_limits.h"

#include <algorithm>

namespace game {

PlayAreaLimits PlayAreaFromLevel(float levelLeftCameraBound, float levelRightCameraBound) {
    // A level can only widen the area: a left limit of -35 stays, while -12 becomes -20.
    return {std::min(levelLeftCameraBound, BASE_LEFT_CAMERA_BOUND), std::max(levelRightCameraBound, BASE_RIGHT_CAMERA_BOUND)};
}

std::optional<float> AspectCorrection(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
    // A float division: integer pixels would truncate 1920 / 1080 to 1.
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return (BASE_ASPECT_RATIO - r) * 0.5f;
}

std::optional<RigBoundaries> RigBoundariesFor(PlayAreaLimits limits, int screenWidth, int screenHeight) {
    auto a = AspectCorrection(screenWidth, screenHeight);
    if (!a) return std::nullopt;
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    RigBoundaries b;
    // Each side is scaled by 1 - a. At 16:9 a is about 0.11, so -20 becomes about -17.8, and the
    // bottom is about -8.9.
    b.left = limits.leftCameraBound - *a * limits.leftCameraBound;
    b.right = limits.rightCameraBound - *a * limits.rightCameraBound;
    b.bottom = *a * 10.0f - 10.0f;
    // Narrow screens (4:3 and the like) get the ground lifted back into view.
    if (r < 1.59f) b.bottom += 1.5f - ((r - 1.3333334f) / 1.3333334f) * 1.5f;
    return b;
}

float WidthKeepingSize(float baseSize, float aspect) {
    // Written as negations so that a NaN aspect also falls back to baseSize.
    if (!(aspect > 0) || !(aspect < FRAMING_ASPECT_RATIO)) return baseSize;
    return baseSize * FRAMING_ASPECT_RATIO / aspect;
}

std::optional<ViewFraming> ViewFramingFor(PlayAreaLimits limits, int screenWidth, int screenHeight, float baseSize,
                                          float floorY) {
    auto own = RigBoundariesFor(limits, screenWidth, screenHeight);
    if (!own) return std::nullopt;
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (!(r < FRAMING_ASPECT_RATIO)) return ViewFraming{baseSize, *own};
    ViewFraming f;
    f.orthographicSize = WidthKeepingSize(baseSize, r);
    f.rig = *RigBoundariesFor(limits, 16, 9);
    const float centre = f.rig.bottom + baseSize;  // the lowest the 16:9 view's centre goes
    // With baseSize 10 at 4:3 the size is 13.33 and the centre 1.11, which gives -12.22; a floorY
    // of -11 raises that to -11. The outer min keeps a high floor from lifting the bottom above
    // its 16:9 place.
    f.rig.bottom = std::min(f.rig.bottom, std::max(centre - f.orthographicSize, floorY));
    return f;
}

}  // namespace game
