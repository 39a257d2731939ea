#include "engine/ui/canvas.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

class DrawVisitor final : public UiVisitor {
public:
    DrawVisitor(DrawList& list, const Affine2D& screenFromCanvas, const UiDrawContext& context)
        : list(list), base(list.Transform()), screenFromCanvas(screenFromCanvas), context(context) {}

    bool Enter(const UiNode& node) override {
        const bool fades = node.frame.ownAlpha < 1.0f;
        if (fades) list.PushOpacity(node.frame.ownAlpha);
        pushed.push_back(fades);
        if (node.frame.alpha <= 0) return false;  // nothing below can show
        const Affine2D toScreen = ui_layout::DrawToScreen(node.frame, screenFromCanvas, true);
        if (!(std::fabs(toScreen.Determinant()) > 1e-9f)) return true;  // scaled to nothing; children may differ
        const Rect local{0, 0, node.Size().x, node.Size().y};
        for (std::size_t i = 0; i < node.object->Components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(node.object->Components()[i].get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            list.PushTransform();
            list.SetTransform(base * toScreen);
            g->DrawGraphic(list, local, context);
            list.PopTransform();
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
    std::vector<bool> pushed;
};

}  // namespace

Vec2 Canvas::ScreenSize() const {
    const Input& in = GetEngine().GetInput();
    return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}

float Canvas::Scale() const { return CanvasScaleFor(static_cast<int>(ScreenSize().y)); }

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
    DrawVisitor visitor(list, ui_layout::ScreenFromCanvas(ui.canvasScale, ScreenSize().y), ui);
    ui_layout::Walk(*this, visitor);
}

void Canvas::OnEnable() { CanvasRegistry::Of(GetEngine()).Add(this); }

void Canvas::OnDisable() { CanvasRegistry::Of(GetEngine()).Remove(this); }

}  // namespace engine
