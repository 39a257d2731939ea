#pragma once
// A filled shape drawn in code: rectangle, rounded rectangle, circle (an ellipse in a non-square
// rect) or whatever a callback draws (icons), with an optional vertical gradient, soft shadow,
// border and a horizontal, vertical or radial fill for bars and timers.
#include <functional>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle, Custom };
/// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
public:
    /// Draws in the element's drawing frame: `rect` is (0, 0, width, height), y down, canvas
    /// units. The image's alpha multiplies what it draws.
    using CustomDraw = std::function<void(DrawList&, Rect)>;

    ImageShape Shape() const { return shape; }
    void SetShape(ImageShape s) { SetLayoutValue(shape, s); }
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float r) { cornerRadius = r > 0 ? r : 0; }
    /// Shape RoundedRect with that corner radius.
    void SetRoundedRect(float radius) {
        SetShape(ImageShape::RoundedRect);
        SetCornerRadius(radius);
    }
    /// Shape Custom, drawn by `draw` every frame (it may animate by itself).
    void SetCustomDraw(CustomDraw draw) { SetCustom(std::move(draw), false); }
    /// Shape Custom, drawn by `draw`, which depends on nothing but the rect it is given (an
    /// icon): while the image rests it is kept as a picture instead of being drawn again.
    void SetStillCustomDraw(CustomDraw draw) { SetCustom(std::move(draw), true); }

    FillMethod Fill() const { return fillMethod; }
    void SetFill(FillMethod m) { fillMethod = m; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = IsFinite(f) ? Clamp01(f) : 1.0f; }

    /// Colour of the bottom edge (red, green, blue; the alpha follows the image's); the top is
    /// the image's colour.
    void SetGradientBottom(engine::Color bottom) { gradientBottom = bottom; hasGradient = true; }
    void ClearGradient() { hasGradient = false; }
    bool HasGradient() const { return hasGradient; }

    /// A shadow of the shape, moved by `offset` (canvas units, y down) and blurred over
    /// `softness` units; softness 0 draws a solid lip (a button's darker base).
    void SetShadow(engine::Color shadowColor, Vec2 offset, float softness);
    void ClearShadow() { shadow.a = 0; }
    /// A border inside the edge.
    void SetBorder(engine::Color borderColor, float width) { border = borderColor; borderWidth = width > 0 ? width : 0; }

    /// A dim behind a popup: on a frame where its alpha has changed since it was last drawn (a fade),
    /// what is drawn from it on is marked as an overlay (DrawList::MarkOverlay), so the backend
    /// may keep the picture beneath and blend only the dim and what lies over it again.
    void SetStartsOverlayWhileFading(bool on) { startsOverlayWhileFading = on; }

    void DrawGraphic(DrawList& list, const Rect& local, const UiDrawContext& context) override;
    /// Circles hit inside their ellipse only.
    bool HitTest(Vec2 local, Vec2 size) const override;
    bool StillDigest(const Rect& local, uint64_t& digest) const override;

private:
    void SetCustom(CustomDraw draw, bool still);
    void FillShape(DrawList& list, const Rect& r, float radius, engine::Color top, engine::Color bottom) const;
    void FillRadial(DrawList& list, const Rect& r, engine::Color c) const;
    void DrawShadow(DrawList& list, const Rect& local, float alpha) const;

    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;
    CustomDraw customDraw;
    bool customStill = false;
    uint64_t customRevision = 0;  // names the drawing set: a new one is a new picture
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    engine::Color gradientBottom{1, 1, 1, 1};
    bool hasGradient = false;
    engine::Color shadow{0, 0, 0, 0};
    Vec2 shadowOffset{0, 0};
    float shadowSoftness = 0;
    engine::Color border{0, 0, 0, 0};
    float borderWidth = 0;
    bool startsOverlayWhileFading = false;
    float lastDrawnAlpha = -1;
};

}  // namespace engine
