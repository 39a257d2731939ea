/*
 * Records the scene's enabled drawers into a DrawList and hands it to the frame target. Record is
 * the shared path: it gathers and sorts the drawers, builds the view, then either replays a kept
 * backdrop picture with the drawers above it or records everything. CollectDrawers has to run
 * first, because the later steps index into the sorted lists it fills. RecordWhole leaves markedBy
 * and markedAt for KeepBackdrop, which copies the commands up to the mark for later frames.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/automation.h"
#include "engine/core/freed_memory.h"
#include "engine/core/game_object.h"
#include "engine/render/cached_layer.h"
#include "engine/render/camera.h"

namespace engine {

// Probes the transform at the origin and at both unit points; subtracting the origin leaves the
// axis columns. An unrotated object at (5, 1) scaled by (2, 3) gives o = (5, 1), x = (2, 0), y =
// (0, 3).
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
    const Color clear = Record(frame, target->Text(), true);
    target->DrawFrame(clear, frame);
    ++framesDrawn;
    // Reached only after a frame was really drawn, so a skipped frame leaves the request pending.
    if (returnMemoryAfterDrawing) {
        returnMemoryAfterDrawing = false;
        ReturnFreedMemory();
    }
}

void RenderSystem::SceneUnloading(Scene&) {
    returnMemoryAfterDrawing = true;
    // The backdrop holds raw drawer pointers that are compared by address; kept past the unload,
    // they could match a new drawer at a reused address.
    backdrop = {};
}

// Neither uses nor replaces the kept backdrop, but it does refill the drawer lists and reset
// drewOverBackdrop.
Color RenderSystem::RecordFrame(DrawList& list, const ITextMeasurer* text) { return Record(list, text, false); }

void RenderSystem::CollectDrawers() {
    engine.CollectComponents(components);
    world.clear();
    screen.clear();
    uint32_t seq = 0;
    for (Component* c : components) {
        // Counted before the enabled check; only the relative order matters, as the last
        // tie-break, since std::sort is not stable.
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
}

Color RenderSystem::Record(DrawList& list, const ITextMeasurer* text, bool keepBackdrop) {
    list.Clear();
    CollectDrawers();
    const Input& in = engine.GetInput();
    Color clear = NO_CAMERA_CLEAR;
    // Without an active main camera this default view still fills the context, and the screen
    // drawers are still recorded.
    OrthoCamera view(in.ScreenWidth(), in.ScreenHeight());
    Camera* camera = Camera::Main();
    const bool withWorld = camera && camera->IsActiveAndEnabled();
    if (withWorld) {
        view = camera->View();
        clear = camera->backgroundColor;
    }
    const RenderContext context{view, text, engine.Time().time};
    drewOverBackdrop = false;
    if (keepBackdrop && backdrop.picture) {
        // The size test comes first, so a resized screen records nothing over the old picture. A
        // failed attempt may leave commands in the list, hence the second Clear below.
        drewOverBackdrop = backdrop.width == in.ScreenWidth() && backdrop.height == in.ScreenHeight() &&
                           RecordOverBackdrop(list, context);
        if (drewOverBackdrop) return clear;
        backdrop = {};  // it no longer stands: everything is drawn afresh
        list.Clear();
    }
    RecordWhole(list, context, withWorld);
    if (keepBackdrop && markedBy) KeepBackdrop(list, in.ScreenWidth(), in.ScreenHeight());
    return clear;
}

void RenderSystem::RecordWhole(DrawList& list, const RenderContext& context, bool withWorld) {
    if (withWorld) {
        for (const WorldItem& item : world) {
            list.SetTransform(context.camera.WorldToScreenTransform());
            item.renderer->Draw(list, context);
        }
    }
    // Only a screen drawer's mark counts: a backdrop is what the interface covers.
    const bool markedBefore = list.BackdropEnd() != DrawList::NO_BACKDROP;
    markedBy = nullptr;
    for (size_t i = 0; i < screen.size(); ++i) {
        list.SetTransform(Affine2D::Identity());
        screen[i].drawer->DrawScreen(list, context);
        // Remembers the first screen drawer to set the mark. If a world renderer had already set
        // it, markedBy stays null and no backdrop is kept.
        if (!markedBefore && !markedBy && list.BackdropEnd() != DrawList::NO_BACKDROP) {
            markedBy = screen[i].drawer;
            markedAt = i;
        }
    }
    list.SetTransform(Affine2D::Identity());
}

void RenderSystem::KeepBackdrop(const DrawList& list, int width, int height) {
    auto picture = std::make_shared<DrawList>();
    picture->AppendDrawList(list, list.BackdropEnd());
    backdrop.picture = std::move(picture);
    backdrop.id = CachedLayer::NewId();
    backdrop.width = width;
    backdrop.height = height;
    backdrop.drawer = markedBy;
    backdrop.below.clear();
    // With markedAt = 2 this stores screen[0] and screen[1], so below.size() is also the index
    // where RecordOverBackdrop expects the marking drawer.
    for (size_t i = 0; i < markedAt; ++i) backdrop.below.push_back(screen[i].drawer);
}

bool RenderSystem::RecordOverBackdrop(DrawList& list, const RenderContext& context) {
    // The drawers beneath must be the same ones, in the same order; what they would draw now
    // lies under the backdrop.
    const size_t at = backdrop.below.size();
    if (screen.size() <= at || screen[at].drawer != backdrop.drawer) return false;
    for (size_t i = 0; i < at; ++i)
        if (screen[i].drawer != backdrop.below[i]) return false;
    list.DrawLayer({backdrop.picture, backdrop.id, 1, {0, 0}});
    // Only the marking drawer is told that its backdrop is kept; those above it get the plain
    // context and draw in full.
    RenderContext over = context;
    over.backdropKept = true;
    screen[at].drawer->DrawScreen(list, over);
    // The mark was not renewed, so the picture no longer holds; Record then drops it and records
    // the whole frame.
    if (list.BackdropEnd() == DrawList::NO_BACKDROP) return false;
    for (size_t i = at + 1; i < screen.size(); ++i) {
        list.SetTransform(Affine2D::Identity());
        screen[i].drawer->DrawScreen(list, context);
    }
    list.SetTransform(Affine2D::Identity());
    return true;
}

}  // namespace engine
