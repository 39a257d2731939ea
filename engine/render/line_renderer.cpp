#include "engine/render/line_renderer.h"

#include <span>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

void LineRenderer::Draw(DrawList& list, const RenderContext&) {
    if (points.size() < 2) return;
    // Widths are world units either way: local points are moved into the world first, so the
    // object's scale places the line without fattening it.
    std::span<const Vec2> pts = points;
    if (!useWorldSpace) {
        const Affine2D m = LocalToWorld(GetTransform());
        worldPoints.clear();
        for (Vec2 p : points) worldPoints.push_back(m.TransformPoint(p));
        pts = worldPoints;
    }
    list.PushTransform();
    const bool uniform = startWidth == endWidth && startColor == endColor;
    if (uniform) {
        list.StrokePolyline(pts, startWidth, startColor, loop);
    } else {
        // One segment per step so width and colour can change along the line; each segment
        // runs a little into the next so the joins show no gaps.
        const std::size_t n = pts.size() - (loop ? 0 : 1);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            const Vec2 seg[2] = {a, b};
            list.StrokePolyline(seg, Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t));
            if (i + 1 < n || loop) list.FillCircle(b, Lerp(startWidth, endWidth, t) * 0.5f, Color::Lerp(startColor, endColor, t));
        }
    }
    list.PopTransform();
}

}  // namespace engine
