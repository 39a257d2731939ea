#pragma once
// The play area's side limits from a level's camera-limit markers, and the camera rig's
// boundaries for a screen's aspect ratio. The ball is lost outside the play area; the
// rig keeps the view inside the boundaries.
#include <optional>

namespace game {

constexpr float BASE_ASPECT_RATIO = 2.0f;
constexpr float BASE_LEFT_CAMERA_BOUND = -20.0f;
constexpr float BASE_RIGHT_CAMERA_BOUND = 20.0f;

struct PlayAreaLimits {
    float leftCameraBound = BASE_LEFT_CAMERA_BOUND;
    float rightCameraBound = BASE_RIGHT_CAMERA_BOUND;
};

/// The level's limits (0 when it has no markers), widened to at least -20 … 20.
PlayAreaLimits PlayAreaFromLevel(float levelLeftCameraBound, float levelRightCameraBound);

struct RigBoundaries {
    float left = 0;
    float right = 0;
    float bottom = 0;
};

/// The aspect correction a = (2 - width / height) / 2; none for a screen without height
/// or width.
std::optional<float> AspectCorrection(int screenWidth, int screenHeight);

/// The rig's boundaries for the play area on a screen of that size; none for a screen
/// without height or width.
std::optional<RigBoundaries> RigBoundariesFor(PlayAreaLimits limits, int screenWidth, int screenHeight);

}  // namespace game
