#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/automation.h"
#include "engine/core/freed_memory.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine {

Affine2D LocalToWorld(const Transform& t) {
    // Exact for any chain of translations, z rotations and x/y scales: the map is affine.
    const Vec2 o = t.TransformPoint(Vec3{0, 0, 0}).XY();
    const Vec2 x = t.TransformPoint(Vec3{1, 0, 0}).XY() - o;
    const Vec2 y = t.TransformPoint(Vec3{0, 1, 0}).XY() - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
}

void RenderSystem::Render() {
    if (!target) return;
    if (auto* hooks = engine.GetService<Automation>(); hooks && !hooks->drawThisFrame) return;
    const Color clear = RecordFrame(frame, target->Text());
    target->DrawFrame(clear, frame);
    ++framesDrawn;
    if (returnMemoryAfterDrawing) {
        returnMemoryAfterDrawing = false;
        ReturnFreedMemory();
    }
}

Color RenderSystem::RecordFrame(DrawList& list, const ITextMeasurer* text) {
    list.Clear();
    engine.CollectComponents(components);
    world.clear();
    screen.clear();
    uint32_t seq = 0;
    for (Component* c : components) {
        ++seq;
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c)) world.push_back({r, seq});
        else if (auto* s = dynamic_cast<ScreenDrawer*>(c)) screen.push_back({s, seq});
    }
    std::sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.order < b.order;
    });
    std::sort(screen.begin(), screen.end(), [](const ScreenItem& a, const ScreenItem& b) {
        if (a.drawer->sortingOrder != b.drawer->sortingOrder) return a.drawer->sortingOrder < b.drawer->sortingOrder;
        return a.order < b.order;
    });

    const Input& in = engine.GetInput();
    Color clear = NO_CAMERA_CLEAR;
    OrthoCamera view(in.ScreenWidth(), in.ScreenHeight());
    const double time = engine.Time().time;
    if (Camera* camera = Camera::Main(); camera && camera->IsActiveAndEnabled()) {
        view = camera->View();
        clear = camera->backgroundColor;
        const RenderContext context{view, text, time};
        for (const WorldItem& item : world) {
            list.SetTransform(view.WorldToScreenTransform());
            item.renderer->Draw(list, context);
        }
    }
    const RenderContext context{view, text, time};
    for (const ScreenItem& item : screen) {
        list.SetTransform(Affine2D::Identity());
        item.drawer->DrawScreen(list, context);
    }
    list.SetTransform(Affine2D::Identity());
    return clear;
}

}  // namespace engine
