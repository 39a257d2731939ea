/*
 * Draws pictures and labels in their object's local space, leaving early when the camera cannot
 * see them. Both Draw methods build the matrix with MapLocalToWorld, test their bounds with
 * MapInView, then push a transform on the list and pop it at the end. A picture is laid down in
 * the order under, draw, drifters, over. Only draw and the drifters' positions follow the time;
 * the still parts go through cached layers keyed by a digest of their inputs.
 */
#include "game/level_select/map_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace game {

engine::Affine2D MapLocalToWorld(const engine::Transform& transform) {
    const engine::Vec3 p = transform.Position();
    const engine::Vec3 s = transform.LossyScale();
    return engine::Affine2D::Translation(p.XY()) * engine::Affine2D::Rotation(transform.EulerAngles().z) *
           engine::Affine2D::Scaling({s.x, s.y});
}

// Tests the world box around the four transformed corners, so a turned rectangle may pass while
// just outside, but one that shows is not dropped. Touching edges count as in view.
bool MapInView(const engine::Affine2D& toWorld, const engine::Rect& local, const engine::OrthoCamera& camera) {
    const engine::Vec2 corners[4] = {local.Min(), local.Max(), {local.x, local.y + local.height}, {local.x + local.width, local.y}};
    engine::Vec2 lo = toWorld.TransformPoint(corners[0]), hi = lo;
    for (engine::Vec2 c : corners) {
        const engine::Vec2 w = toWorld.TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    const engine::Rect view = camera.ViewRect();
    return hi.x >= view.x && lo.x <= view.x + view.width && hi.y >= view.y && lo.y <= view.y + view.height;
}

void MapSpriteRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (!sprite || (!sprite->draw && !sprite->under && !sprite->over && sprite->drifters.empty())) return;
    const engine::Vec3 s = GetTransform().LossyScale();
    if (s.x == 0 || s.y == 0) return;  // scaled to nothing: the marker between two nodes
    const engine::Affine2D toWorld = MapLocalToWorld(GetTransform());
    if (!MapInView(toWorld, sprite->bounds, context.camera)) return;
    list.PushTransform();
    list.ApplyTransform(toWorld);
    // What the still parts depend on besides the transform: the picture, its tint, the screen.
    uint64_t inputs = engine::CachedLayer::Digest(0, static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(sprite.get())));
    inputs = engine::CachedLayer::Digest(inputs, color);
    // Width fills the high half and height the low half, so 800 by 600 and 600 by 800 give
    // different keys.
    inputs = engine::CachedLayer::Digest(inputs, static_cast<uint64_t>(context.camera.ScreenWidth()) << 32 |
                                                     static_cast<uint64_t>(context.camera.ScreenHeight()));
    if (sprite->under) underLayer.Draw(list, inputs, [&](engine::DrawList& l) { sprite->under(l, color); });
    if (sprite->draw) sprite->draw(list, color, context.time);
    // Layers pair with drifters by index. A new picture with the same count keeps them, and its
    // address in the digest tells its drawings from the old ones.
    if (drifterLayers.size() != sprite->drifters.size()) drifterLayers = std::vector<engine::CachedLayer>(sprite->drifters.size());
    // The drifters are drawn live the first time a picture shows: a screen's first frame does
    // not wait for their rasterising.
    const bool first = drawnSprite != sprite.get();
    // Kept for comparison only and not dereferenced. It is set only once a picture passes the view
    // test.
    drawnSprite = sprite.get();
    for (std::size_t i = 0; i < sprite->drifters.size(); ++i) {
        const MapPicture::Drifter& drifter = sprite->drifters[i];
        const engine::Vec2 at = drifter.at(context.time);
        if (!MapInView(toWorld * engine::Affine2D::Translation(at), drifter.bounds, context.camera)) continue;
        list.PushTransform();
        list.Translate(at);
        // Rounding comes after the drifter's offset is applied, so the final origin is what snaps:
        // 100.3 and 100.4 both land on 100, leaving the layer's transform unchanged between them.
        engine::Affine2D snapped = list.Transform();
        snapped.tx = std::round(snapped.tx);
        snapped.ty = std::round(snapped.ty);
        list.SetTransform(snapped);
        if (first) drifter.draw(list, color);
        else
            drifterLayers[i].Draw(list, engine::CachedLayer::Digest(inputs, static_cast<uint64_t>(i)),
                                  [&](engine::DrawList& l) { drifter.draw(l, color); });
        list.PopTransform();
    }
    if (sprite->over) overLayer.Draw(list, inputs, [&](engine::DrawList& l) { sprite->over(l, color); });
    list.PopTransform();
}

void MapLabelRenderer::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    if (text.empty()) return;
    const engine::Affine2D toWorld = MapLocalToWorld(GetTransform());
    // An estimated half width, not a measured one: "120" at size 0.8 gives 0.8 * (1.05 + 0.5) =
    // 1.24.
    const float half = characterSize * (0.35f * static_cast<float>(text.size()) + 0.5f);
    if (!MapInView(toWorld, {-half, -characterSize, 2 * half, 2 * characterSize}, context.camera)) return;
    list.PushTransform();
    list.ApplyTransform(toWorld);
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
