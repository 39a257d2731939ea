#pragma once
// The arithmetic of a shot, shared by the aim controller, the golfer and the tests: the
// strength class of a launch impulse, the wait before the impulse, and where the preview
// dots go.
#include <cmath>

#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

enum class ShotStrength { Weak = 0, Medium = 1, Strong = 2 };

/// Strict comparisons on the absolute force components.
inline ShotStrength ShotStrengthOf(float forceX, float forceY) {
    const float fx = std::fabs(forceX), fy = std::fabs(forceY);
    if (fx < 0.7f && fy < 1.8f) return ShotStrength::Weak;
    if (fx > 2.0f || fy > 2.5f) return ShotStrength::Strong;
    return ShotStrength::Medium;
}

inline E::SfxType SwingSound(ShotStrength s) {
    switch (s) {
        case ShotStrength::Weak: return E::SfxType::ShootWeak;
        case ShotStrength::Strong: return E::SfxType::ShootStrong;
        default: return E::SfxType::ShootMedium;
    }
}

/// Seconds between the start of the swing and the impulse. Its own threshold on fy (1.5,
/// not the 1.8 of the classes): a soft but lofted shot sounds weak and waits the short time.
inline float PreLaunchWait(float forceX, float forceY) {
    return std::fabs(forceX) < 0.7f && std::fabs(forceY) < 1.5f ? 0.35f : 0.2f;
}

/// Offset of the press point to the invisible aim anchor.
inline constexpr engine::Vec2 AIM_ANCHOR_OFFSET{-2.5f, -10.5f};
/// Aim vectors shorter than this show no dots and launch nothing.
inline constexpr float AIM_DEAD_ZONE = 0.4f;
/// Pointer movement (world units) below which a drag frame is ignored.
inline constexpr float AIM_MIN_MOVE = 0.05f;
inline constexpr int MAX_DOTS = 30;

/// Index of the last dot a launch velocity shows: faster shots show more of the path. -1
/// (no dots) for a velocity that is not a number, so nothing non-finite reaches the
/// integer conversion.
inline int VisibleDotLimit(engine::Vec2 velocity) {
    const float s = std::sqrt(velocity.x * velocity.x + 0.5f * velocity.y * velocity.y);
    if (!std::isfinite(s) || s > 1e6f) return -1;
    return static_cast<int>(s) + 8;
}

/// Closed-form ballistic position `t` seconds after launch.
inline engine::Vec2 BallisticPoint(engine::Vec2 start, engine::Vec2 velocity, float gravityY, float t) {
    return {start.x + velocity.x * t, start.y + velocity.y * t + 0.5f * gravityY * t * t};
}

}  // namespace game
