#pragma once
// The golfer: a friendly flat-style figure about 2 world units tall with its feet at the
// object's origin. The body faces the viewer and the head looks right, down the target
// line, so the club swings in the picture's plane and sends the ball to the right.
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

inline constexpr std::string_view GOLFER_IDLE_ANIMATION = "state1";   ///< looping
inline constexpr std::string_view GOLFER_WIN_ANIMATION = "state5";    ///< looping
inline constexpr std::string_view GOLFER_SWING_WEAK = "swing_weak";   ///< play once
inline constexpr std::string_view GOLFER_SWING_MEDIUM = "swing_medium";
inline constexpr std::string_view GOLFER_SWING_STRONG = "swing_strong";
/// Weak, medium, strong: the order the aim code picks them in.
inline constexpr std::array<std::string_view, 3> GOLFER_SWINGS = {GOLFER_SWING_WEAK, GOLFER_SWING_MEDIUM,
                                                                  GOLFER_SWING_STRONG};
/// When the club head passes the ball, seconds into each swing.
inline constexpr float GOLFER_WEAK_IMPACT_TIME = 0.2f;
inline constexpr float GOLFER_IMPACT_TIME = 0.35f;  ///< medium and strong

inline constexpr int GOLFER_SKIN_COUNT = 10;  ///< skins "char1" ... "char10"
/// Where the figure expects the ball, relative to its feet: just right of the club head at
/// address, on the ground between the feet.
inline constexpr Vec2 GOLFER_BALL_POSITION{0.12f, 0.08f};
inline constexpr float GOLFER_HEIGHT = 2.0f;
/// The locked look: every part in this one colour.
inline constexpr Color GOLFER_SILHOUETTE_COLOR = Color::Hex(0x2B3440);

/// The golfer with its ten skins and five animations, built on first use and shared by every
/// figure of the run (building solves every animation frame: about 1.5 ms).
std::shared_ptr<const SkeletonData> GolferSkeleton();
/// The same figure drawn as a dark silhouette: a character not yet unlocked. Shared likewise.
std::shared_ptr<const SkeletonData> LockedGolferSkeleton();

}  // namespace engine
