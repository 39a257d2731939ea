#pragma once
// Putting a passive element (a notice, an error panel) where it hides no control: it tries
// the places it is given in turn and takes the first that keeps clear of every button,
// toggle and slider on screen.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/rect.h"

namespace engine {

class Engine;
class GameObject;
class RectTransform;

namespace ui_layout {

/// Screen rectangles (pixels, y down) of the controls drawn now on every canvas of the
/// engine: active and not faded out, dimmed ones included (they are still seen). Controls
/// under `except` are left out.
std::vector<Rect> ShownControlRects(Engine& engine, const GameObject* except = nullptr);

/// True when `element`'s screen rectangle keeps `margin` canvas units from every one of `avoid`.
bool IsClear(const RectTransform& element, const std::vector<Rect>& avoid, float margin);

/// Moves `element` to the first anchored position of `candidates` where its screen rectangle
/// keeps `margin` canvas units from every rectangle of `avoid`; when none does, to the one
/// that covers the least of them. Returns the index taken (0 with no candidates: unmoved).
std::size_t PlaceClear(RectTransform& element, std::span<const Vec2> candidates, const std::vector<Rect>& avoid,
                       float margin);

}  // namespace ui_layout

/// Keeps the element on its own object at the first of `places` (anchored positions) clear
/// of the controls on screen and of `alsoAvoid`: chosen in the frame it is shown, once the
/// screen it is shown over has been set up, and again only when something comes under it (a
/// passive element that hops about is hard to read).
class StayClearOfControls : public Component {
public:
    std::vector<Vec2> places;
    std::vector<Ref<RectTransform>> alsoAvoid;
    float margin = 20;  // canvas units

    void OnEnable() override { placeAnew = true; }
    void LateUpdate() override;
    /// Chooses afresh before the next frame is drawn (after `places` changed).
    void PlaceAnew() { placeAnew = true; }

private:
    bool placeAnew = true;
};

}  // namespace engine
