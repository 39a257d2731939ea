#pragma once
// Where an interface element sits inside its parent's rectangle, in canvas units (the 1920 x
// 1080 reference canvas, y up, origin at the bottom left). The anchored position lives in the
// object's Transform local position (x, y), and scale and z rotation are the Transform's too, so
// the engine's local-move, shake and scale tweens animate interface elements as they are.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/rect.h"

namespace engine {

class Canvas;

/// Common anchor set-ups: a corner, an edge's middle, the centre, or stretched over the parent.
enum class AnchorPreset { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

class RectTransform : public Component {
public:
    /// Corners of the anchor box as fractions of the parent rect (0..1, y up).
    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 v) { SetLayoutValue(anchorMin, v); }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 v) { SetLayoutValue(anchorMax, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    /// Anchors (and, with alsoPivot, the pivot) at a corner, an edge, the centre or stretched.
    void SetAnchorPreset(AnchorPreset preset, bool alsoPivot = true);

    /// The point of the rect (0..1 of its size) that the anchored position places, and that
    /// scale and rotation turn about.
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 v) { SetLayoutValue(pivot, v); }

    /// Offset of the pivot from the anchor reference point, canvas units, y up.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    /// Size added to the anchor box's size (the whole size when both anchors coincide).
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 v) { SetLayoutValue(sizeDelta, v); }
    /// Sets the size delta so that the rect has this size under its current parent and anchors.
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    /// Extra scale drawn on top of the Transform's (press feedback), so it never fights a scale
    /// tween. It does not shrink the hit area.
    float FeedbackScale() const { return feedbackScale; }
    void SetFeedbackScale(float s) { feedbackScale = IsFinite(s) ? s : 1.0f; }

    // --- computed from the parents' rects at the moment of asking ------------------------------
    /// Size in canvas units (before this element's own scale).
    Vec2 Size() const;
    /// The rect in its own pivot frame (y up): (-pivot * size, size).
    Rect LocalRect() const;
    /// Bounding box in canvas units (y up, origin bottom-left), scales and rotations included.
    Rect CanvasRect() const;
    /// Bounding box in screen pixels (y down), scales and rotations included.
    Rect ScreenRect() const;
    /// Centre of the rect in screen pixels (y down).
    Vec2 ScreenCenter() const;
    /// Maps the element's drawing frame (origin at its top-left corner, y down, canvas units) to
    /// screen pixels; press feedback included when asked.
    Affine2D LocalToScreen(bool withFeedback = false) const;
    /// A screen point (pixels, y down) in the element's drawing frame; none when the element is
    /// scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screenYDown) const;
    /// The canvas this element is drawn by (the nearest above it, itself included), or null.
    Canvas* GetCanvas() const;

private:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    float feedbackScale = 1;
};

}  // namespace engine
