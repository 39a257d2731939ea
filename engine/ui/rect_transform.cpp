/*
 * Answers where an element sits, in local, canvas or screen space, and turns wanted positions and
 * sizes into stored layout values. Queries keep no cached result: each reads the current screen
 * size from the input, has ui_layout compute the element's frame down its parent chain, then maps
 * the local rect through that frame. Setters work the other way, so SetSize needs the parent's
 * current rect to find the delta.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

struct ScreenInfo {
    Vec2 canvasSize;
    Affine2D screenFromCanvas;
};

ScreenInfo ScreenOf(const Component& c) {
    const Input& in = c.GetEngine().GetInput();
    return {CanvasSizeFor(in.ScreenWidth(), in.ScreenHeight()),
            ui_layout::ScreenFromCanvas(CanvasScaleFor(in.ScreenWidth(), in.ScreenHeight()),
                                      static_cast<float>(in.ScreenHeight()))};
}

// Maps all four corners, because after a rotation or a y flip any of them can be the extreme one.
// A 100 x 50 rect turned by 90 degrees gives a 50 x 100 box.
Rect BoundsOf(const Affine2D& m, const Rect& r) {
    const Vec2 corners[4] = {m.TransformPoint(r.Min()), m.TransformPoint({r.x + r.width, r.y}),
                             m.TransformPoint(r.Max()), m.TransformPoint({r.x, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void RectTransform::SetAnchorPreset(AnchorPreset preset, bool alsoPivot) {
    if (preset == AnchorPreset::Stretch) {
        SetAnchors({0, 0}, {1, 1});
        if (alsoPivot) SetPivot({0.5f, 0.5f});
        return;
    }
    // Relies on the enum listing the presets row by row from the top left, three to a row. Right
    // is 5, so column 2 and row 1 give the anchor (1, 0.5).
    const int i = static_cast<int>(preset);
    const Vec2 a{static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
    SetAnchors(a, a);
    if (alsoPivot) SetPivot(a);
}

Vec2 RectTransform::AnchoredPosition() const { return GetTransform().LocalPosition().XY(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (!IsFinite(p)) return;
    Vec3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, local.z});
}

// Inverts the size rule in ChildFrame: with anchors 0 to 1 across a 1920 wide parent, a wanted
// width of 1800 stores a delta of -120. An object without a parent, or one holding a Canvas, is
// measured against the whole canvas.
void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize = CanvasSizeFor(GetEngine().GetInput().ScreenWidth(), GetEngine().GetInput().ScreenHeight());
    if (const GameObject* parent = Object()->Parent(); parent && !Object()->GetComponent<Canvas>())
        parentSize = ui_layout::FrameOf(*parent, ScreenOf(*this).canvasSize).localRect.Size();
    SetSizeDelta({size.x - (anchorMax.x - anchorMin.x) * parentSize.x, size.y - (anchorMax.y - anchorMin.y) * parentSize.y});
}

void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

Vec2 RectTransform::Size() const { return LocalRect().Size(); }

Rect RectTransform::LocalRect() const { return ui_layout::FrameOf(*Object(), ScreenOf(*this).canvasSize).localRect; }

Rect RectTransform::CanvasRect() const {
    const UiFrame f = ui_layout::FrameOf(*Object(), ScreenOf(*this).canvasSize);
    return BoundsOf(f.canvasFromLocal, f.localRect);
}

Rect RectTransform::ScreenRect() const {
    const ScreenInfo s = ScreenOf(*this);
    const UiFrame f = ui_layout::FrameOf(*Object(), s.canvasSize);
    return BoundsOf(s.screenFromCanvas * f.canvasFromLocal, f.localRect);
}

Vec2 RectTransform::ScreenCenter() const {
    const ScreenInfo s = ScreenOf(*this);
    const UiFrame f = ui_layout::FrameOf(*Object(), s.canvasSize);
    return (s.screenFromCanvas * f.canvasFromLocal).TransformPoint(f.localRect.Center());
}

Affine2D RectTransform::LocalToScreen(bool withFeedback) const {
    const ScreenInfo s = ScreenOf(*this);
    return ui_layout::DrawToScreen(ui_layout::FrameOf(*Object(), s.canvasSize), s.screenFromCanvas, withFeedback);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenYDown) const {
    const Affine2D m = LocalToScreen(false);
    const float det = m.Determinant();
    // The negated comparison also rejects a NaN determinant, which a plain "less than" test would
    // let through to the inverse.
    if (!(std::fabs(det) > 1e-9f) || !std::isfinite(det)) return std::nullopt;
    return m.Inverse().TransformPoint(screenYDown);
}

Canvas* RectTransform::GetCanvas() const { return Object()->GetComponentInParent<Canvas>(); }

}  // namespace engine
