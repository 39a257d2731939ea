#include "game/level_select/map_sprite.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace game {

engine::Affine2D MapLocalToWorld(const engine::Transform& transform) {
    const engine::Vec3 p = transform.Position();
    const engine::Vec3 s = transform.LossyScale();
    return engine::Affine2D::Translation(p.XY()) * engine::Affine2D::Rotation(transform.EulerAngles().z) *
           engine::Affine2D::Scaling({s.x, s.y});
}

void MapSpriteRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (!sprite || !sprite->draw) return;
    const engine::Vec3 s = GetTransform().LossyScale();
    if (s.x == 0 || s.y == 0) return;  // scaled to nothing: the marker between two nodes
    list.PushTransform();
    list.ApplyTransform(MapLocalToWorld(GetTransform()));
    sprite->draw(list, color, context.time);
    list.PopTransform();
}

void MapLabelRenderer::Draw(engine::DrawList& list, const engine::RenderContext&) {
    if (text.empty()) return;
    list.PushTransform();
    list.ApplyTransform(MapLocalToWorld(GetTransform()));
    engine::TextStyle style;
    style.sizePx = characterSize;
    style.color = color;
    style.bold = true;
    style.outlineColor = outlineColor;
    style.outlineWidth = outlineWidth;
    list.DrawText(text, {0, 0}, style);
    list.PopTransform();
}

}  // namespace game
