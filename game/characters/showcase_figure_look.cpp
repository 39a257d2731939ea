/*
 * Draws a turn and a step forward on a flat figure through scale and alpha, after the frame's
 * movement.
 */
#include "game/characters/showcase_figure_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace game {

void ShowcaseFigureLook::LateUpdate() {
    if (!figure) return;
    const engine::Transform& t = GetTransform();
    const float forward = std::max(0.0f, -t.LocalPosition().z);
    const float size = baseScale * (1 + growPerUnitForward * forward);
    // 60 degrees gives half the width; 180 gives -1, a mirrored figure.
    const float turn = std::cos(t.LocalEulerAngles().y * engine::PI / 180.0f);
    figure->GetTransform().SetLocalScale({size * turn, size, 1});
    // With the defaults, x = 2 is 1 past the edge, so alpha is 0.5.
    const float away = std::fabs(t.Position().x) - visibleHalfWidth;
    figure->SetAlpha(fadeWidth > 0 ? std::clamp(1 - away / fadeWidth, 0.0f, 1.0f) : (away <= 0 ? 1.0f : 0.0f));
}

}  // namespace game
