/*
 * Draws a preview dot as two filled circles, the larger dark one first so that the coloured one
 * covers all but its rim.
 */
#include "game/aim/dot_sprite.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace game {

void DotSprite::Draw(engine::DrawList& list, const engine::RenderContext&) {
    if (color.a <= 0) return;
    const engine::Transform& tr = GetTransform();
    const float r = radius * std::fabs(tr.LossyScale().x);
    // Written as a negated test so that a radius that is not a number is rejected too.
    if (!(r > 0)) return;
    const engine::Vec2 c = tr.Position().XY();
    list.FillCircle(c, r * 1.22f, engine::Color{0.1f, 0.14f, 0.22f, 0.45f * color.a});
    list.FillCircle(c, r, color);
}

}  // namespace game
