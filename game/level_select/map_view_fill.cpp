/*
 * Fills whatever part of a world area the camera shows: Covered clips the placed area to the view,
 * and the colour is asked for twice over, first whether it is set, then its value once something
 * is left to fill.
 */
#include "game/level_select/map_view_fill.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace game {

namespace {

// The area placed at `at`, cut to the view; empty when none of it shows.
engine::Rect Covered(engine::Vec2 at, engine::Vec2 areaMin, engine::Vec2 areaMax, const engine::Rect& view) {
    // An infinite side loses to the view's edge, so the result stays finite: a view from -10 to 10
    // and an area from 3 upward give 3 to 10.
    const float left = std::max(view.x, at.x + areaMin.x), right = std::min(view.x + view.width, at.x + areaMax.x);
    const float bottom = std::max(view.y, at.y + areaMin.y), top = std::min(view.y + view.height, at.y + areaMax.y);
    if (!(right > left) || !(top > bottom)) return {};
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

void MapViewFill::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (!color) return;
    const engine::Rect r = Covered(GetTransform().Position().XY(), areaMin, areaMax, context.camera.ViewRect());
    if (r.width <= 0 || r.height <= 0) return;
    list.FillRect(r, color());
}

}  // namespace game
