#include "engine/ui/canvas.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/cached_layer.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Lays the tree out in drawing order and notes each graphic's turn; the drawing itself comes
// after, so resting runs can be kept as pictures.
class DrawVisitor final : public UiVisitor {
public:
    DrawVisitor(DrawList& list, const Affine2D& screenFromCanvas, const UiDrawContext& context, std::vector<Canvas::DrawItem>& items)
        : list(list), base(list.Transform()), screenFromCanvas(screenFromCanvas), context(context), items(items) {}

    bool Enter(const UiNode& node) override {
        // The list's opacity stack is used to compute each graphic's opacity exactly as drawing would.
        const bool fades = node.frame.ownAlpha < 1.0f;
        if (fades) list.PushOpacity(node.frame.ownAlpha);
        // Noted ahead of the returns below, because Leave reads and pops one entry without
        // checking that there is one.
        pushed.push_back(fades);
        if (node.frame.alpha <= 0) return false;  // nothing below can show
        const Affine2D toScreen = ui_layout::DrawToScreen(node.frame, screenFromCanvas, true);
        // Written as a negated comparison so that a NaN determinant is skipped as well.
        if (!(std::fabs(toScreen.Determinant()) > 1e-9f)) return true;  // scaled to nothing; children may differ
        const Rect local{0, 0, node.Size().x, node.Size().y};
        for (std::size_t i = 0; i < node.object->Components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(node.object->Components()[i].get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            // Runs during the walk, so the graphic is prepared before DrawItems asks it for its
            // StillDigest.
            g->PrepareDraw(context);
            items.push_back({g, base * toScreen, local, list.Opacity(), 0, false});
        }
        return true;
    }

    void Leave(const UiNode&) override {
        if (pushed.back()) list.PopOpacity();
        pushed.pop_back();
    }

private:
    DrawList& list;
    Affine2D base;
    Affine2D screenFromCanvas;
    UiDrawContext context;
    std::vector<Canvas::DrawItem>& items;
    std::vector<bool> pushed;
};

}  // namespace

Vec2 Canvas::ScreenSize() const {
    const Input& in = GetEngine().GetInput();
    return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}

float Canvas::Scale() const {
    const Vec2 s = ScreenSize();
    return CanvasScaleFor(static_cast<int>(s.x), static_cast<int>(s.y));
}

Vec2 Canvas::Size() const {
    const Vec2 s = ScreenSize();
    return CanvasSizeFor(static_cast<int>(s.x), static_cast<int>(s.y));
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const { return ui_layout::ScreenFromCanvas(Scale(), ScreenSize().y).TransformPoint(p); }

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    return ui_layout::ScreenFromCanvas(Scale(), ScreenSize().y).Inverse().TransformPoint(p);
}

void Canvas::DrawScreen(DrawList& list, const RenderContext& context) {
    UiDrawContext ui;
    ui.text = &UiTextMeasurer(GetEngine(), context.text);
    ui.time = context.time;
    ui.canvasScale = Scale();
    items.clear();
    DrawVisitor visitor(list, ui_layout::ScreenFromCanvas(ui.canvasScale, ScreenSize().y), ui, items);
    ui_layout::Walk(*this, visitor);
    DrawItems(list, ui, context.backdropKept);
}

void Canvas::DrawItems(DrawList& list, const UiDrawContext& context, bool backdropKept) {
    // Kept pictures carry their own opacity; under an outer fade everything is drawn afresh.
    const float outer = list.Opacity();
    const bool firstDrawing = !drawnBefore;
    drawnBefore = true;
    size_t holder = items.size();  // the last graphic that holds the backdrop
    for (size_t i = 0; i < items.size(); ++i) {
        DrawItem& item = items[i];
        if (item.graphic->HoldsBackdrop()) holder = i;
        uint64_t picture = 0;
        item.digest = 0;
        item.settled = false;
        if (outer != 1 || !item.graphic->StillDigest(item.local, picture)) continue;
        uint64_t h = picture;
        for (float v : {item.transform.a, item.transform.b, item.transform.c, item.transform.d, item.transform.tx,
                        item.transform.ty, item.opacity})
            h = CachedLayer::Digest(h, v);
        h = CachedLayer::Digest(h, uint64_t{1});  // never 0, which stands for "not kept"
        item.digest = h;
        // Only what rests is kept: a moving or fading graphic would be recorded again every frame.
        item.settled = item.graphic->drawnDigest == h || firstDrawing;
    }
    const bool rests = holder < items.size() && items[holder].settled;
    // A kept backdrop that no longer stands leaves the frame unmarked and nothing noted as drawn:
    // the frame is then recorded afresh.
    if (backdropKept && !(rests && items[holder].graphic == backdropEnd)) return;
    for (const DrawItem& item : items) item.graphic->drawnDigest = item.digest;
    backdropEnd = rests ? items[holder].graphic : nullptr;
    if (!rests) {
        DrawItemRange(list, 0, items.size(), context);
        return;
    }
    if (!backdropKept) DrawItemRange(list, 0, holder + 1, context);
    list.MarkBackdropEnd();
    DrawItemRange(list, holder + 1, items.size(), context);
}

void Canvas::DrawItemRange(DrawList& list, size_t from, size_t to, const UiDrawContext& context) {
    const float outer = list.Opacity();
    for (size_t i = from; i < to;) {
        if (!items[i].settled) {
            const DrawItem& item = items[i++];
            list.PushTransform();
            list.SetTransform(item.transform);
            const bool fades = item.opacity != outer;
            if (fades) list.PushOpacity(outer > 0 ? item.opacity / outer : 0);
            item.graphic->DrawGraphic(list, item.local, context);
            if (fades) list.PopOpacity();
            list.PopTransform();
            continue;
        }
        size_t end = i + 1;
        while (end < to && items[end].settled) ++end;
        DrawRun(list, i, end, context);
        i = end;
    }
}

void Canvas::DrawRun(DrawList& list, size_t from, size_t to, const UiDrawContext& context) {
    // Neighbours at rest make one picture, which its first graphic keeps.
    Graphic& first = *items[from].graphic;
    if (!first.still) first.still = std::make_unique<CachedLayer>();
    uint64_t run = 0;
    for (size_t i = from; i < to; ++i)
        run = CachedLayer::Digest(CachedLayer::Digest(run, items[i].digest), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(items[i].graphic)));
    list.PushTransform();
    list.SetTransform(Affine2D::Identity());
    first.still->Draw(list, run, [&](DrawList& picture) {
        for (size_t i = from; i < to; ++i) {
            const DrawItem& item = items[i];
            picture.SetTransform(item.transform);
            const bool fades = item.opacity != 1;
            if (fades) picture.PushOpacity(item.opacity);
            item.graphic->DrawGraphic(picture, item.local, context);
            if (fades) picture.PopOpacity();
        }
    });
    list.PopTransform();
}

void Canvas::OnEnable() { CanvasRegistry::Of(GetEngine()).Add(this); }

void Canvas::OnDisable() { CanvasRegistry::Of(GetEngine()).Remove(this); }

}  // namespace engine
