#pragma once
// Base of the drawable interface elements (Image, Text). Its canvas draws it in the element's
// drawing frame: origin at the rect's top-left corner, y down, canvas units.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"
#include "engine/render/text_measurer.h"

namespace engine {

class CachedLayer;
class RectTransform;

struct UiDrawContext {
    const ITextMeasurer* text = nullptr;  ///< never null while a canvas draws
    double time = 0;                      ///< game time of the frame
    float canvasScale = 1;                ///< screen pixels per canvas unit
};

class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    // Named Get/SetColor because Color is the type's name.
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    /// The colour's alpha, keeping its red, green and blue.
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = IsFinite(a) ? Clamp01(a) : 1.0f; }

    /// Whether pointer presses can hit this element (and so count as "over the interface").
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool b) { SetLayoutValue(raycastTarget, b); }

    /// Multiplier a control puts on its graphic while pressed or disabled; the colour stays as
    /// the game set it.
    engine::Color Tint() const { return tint; }
    void SetTint(engine::Color t) { tint = t; }
    /// Colour times tint: what is drawn.
    engine::Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    /// Draws into `local`: (0, 0, width, height) of the element's drawing frame. The list's
    /// transform and opacity must be left as found.
    virtual void DrawGraphic(DrawList& list, const Rect& local, const UiDrawContext& context) = 0;
    /// Whether a point of the drawing frame hits the element (its rect by default).
    virtual bool HitTest(Vec2 local, Vec2 size) const;
    /// When the picture depends only on what `digest` folds in (plus the transform and opacity,
    /// which the canvas adds), true with the digest: a resting element is then drawn as a kept
    /// picture instead of being drawn again. False (the default) for what must be drawn every
    /// frame: text, pictures that animate by themselves.
    virtual bool StillDigest(const Rect& local, uint64_t& digest) const;
    /// Called by the canvas in drawing order, before the children are laid out (a fitting text
    /// takes its width here).
    virtual void PrepareDraw(const UiDrawContext& context) {}

    /// For an element that covers everything drawn before it (a modal popup's dim): while it
    /// rests (drawn just so two frames running), what lies beneath it, itself included, is kept
    /// as one still picture that is not recorded again until the element moves, changes or
    /// goes, or the screen changes size.
    bool HoldsBackdrop() const { return holdsBackdrop; }
    void SetHoldsBackdrop(bool on) { holdsBackdrop = on; }

    RectTransform* GetRectTransform() const;

protected:
    engine::Color color{1, 1, 1, 1};
    engine::Color tint{1, 1, 1, 1};
    bool raycastTarget = true;
    bool holdsBackdrop = false;

private:
    friend class Canvas;  // keeps the picture of a resting run of graphics starting here
    uint64_t drawnDigest = 0;             // what was drawn last time, transform and opacity included
    std::unique_ptr<CachedLayer> still;  // the run's picture, made on first use
};

}  // namespace engine
