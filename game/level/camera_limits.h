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

/// The courses are laid out for screens at least this wide. The boundaries above crop a
/// narrower screen at the sides, where every tee stands, so such a screen keeps this width.
constexpr float FRAMING_ASPECT_RATIO = 16.0f / 9.0f;

/// The orthographic size that shows a 16:9 screen's width on a screen of aspect `aspect`
/// (width / height): `baseSize` from 16:9 wider (or for no aspect), larger when narrower.
float WidthKeepingSize(float baseSize, float aspect);

struct ViewFraming {
    float orthographicSize = 10;
    RigBoundaries rig;
};

/// The camera's size and the rig's boundaries for a screen. From 16:9 wider: `baseSize` and
/// RigBoundariesFor. Narrower (4:3, a tall window): the size grows until the view is as wide
/// as at 16:9, the side boundaries are those of 16:9, and the bottom one drops so that the
/// view's centre rests where it would at 16:9, its extra height split above and below, but
/// never shows below `floorY`. The camera's centre then moves exactly as on a 16:9 screen
/// (while the floor allows). None for a screen without height or width.
std::optional<ViewFraming> ViewFramingFor(PlayAreaLimits limits, int screenWidth, int screenHeight, float baseSize,
                                          float floorY);

}  // namespace game
