/*
 * Collects the screen rectangles of shown controls by walking the enabled canvases, then tests an
 * element against them or tries it at one position after another. A try really moves the element,
 * since its screen rectangle is read back from the transform. The component does this in
 * LateUpdate and leaves the element alone while it is clear, unless a fresh choice was requested.
 */
#include "engine/ui/clear_placement.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui_layout {

namespace {

class ControlCollector : public UiVisitor {
public:
    ControlCollector(const GameObject* except, std::vector<Rect>& out) : except(except), out(out) {}

    bool Enter(const UiNode& node) override {
        // Returning false skips the whole subtree, so controls inside the excepted object or under
        // a faded-out parent are not collected either.
        if (node.object == except || node.frame.alpha <= 0.01f) return false;
        if (node.rect && node.object->GetComponent<Selectable>()) out.push_back(node.rect->ScreenRect());
        return true;
    }

private:
    const GameObject* except;
    std::vector<Rect>& out;
};

// The two screen rectangles come closer than `margin` pixels.
bool Near(const Rect& a, const Rect& b, float margin) {
    // The comparisons are strict: with a margin of 20, a rectangle ending at 100 and one starting
    // at 120 are not near.
    return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height + margin &&
           b.y < a.y + a.height + margin;
}

float MarginPixels(const RectTransform& element, float margin) {
    const Canvas* canvas = element.GetCanvas();
    // Rectangles are in pixels but margins in canvas units: at scale 0.5 a margin of 20 becomes 10
    // pixels.
    return margin * (canvas ? canvas->Scale() : 1.0f);
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are checked because two negative gaps would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0.0f;
}

}  // namespace

std::vector<Rect> ShownControlRects(Engine& engine, const GameObject* except) {
    std::vector<Canvas*> canvases;
    CanvasRegistry::Of(engine).SortedCanvases(canvases);
    std::vector<Rect> out;
    ControlCollector collector(except, out);
    for (Canvas* canvas : canvases) Walk(*canvas, collector);
    return out;
}

bool IsClear(const RectTransform& element, const std::vector<Rect>& avoid, float margin) {
    const float pixels = MarginPixels(element, margin);
    const Rect r = element.ScreenRect();
    return std::none_of(avoid.begin(), avoid.end(), [&](const Rect& a) { return Near(r, a, pixels); });
}

std::size_t PlaceClear(RectTransform& element, std::span<const Vec2> candidates, const std::vector<Rect>& avoid,
                       float margin) {
    if (candidates.empty()) return 0;
    const float pixels = MarginPixels(element, margin);
    std::size_t best = 0;
    float bestCover = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        element.SetAnchoredPosition(candidates[i]);
        const Rect r = element.ScreenRect();
        float cover = 0;
        bool clear = true;
        for (const Rect& a : avoid) {
            if (!Near(r, a, pixels)) continue;
            clear = false;
            cover += OverlapArea(r, a) + 1;  // a near miss still counts against a clear place
        }
        if (clear) return i;
        // On a tie the earlier candidate stays, so the order of the candidates is their
        // preference.
        if (cover < bestCover) {
            bestCover = cover;
            best = i;
        }
    }
    // The loop has left the element at the last candidate, so the best one must be set again.
    element.SetAnchoredPosition(candidates[best]);
    return best;
}

}  // namespace engine::ui_layout

namespace engine {

void StayClearOfControls::LateUpdate() {
    const bool stayIfClear = !placeAnew;
    placeAnew = false;
    auto* self = Object()->GetComponent<RectTransform>();
    if (!self || places.empty()) return;
    // Passing its own object keeps the element from avoiding controls it contains.
    std::vector<Rect> avoid = ui_layout::ShownControlRects(GetEngine(), Object());
    for (const Ref<RectTransform>& other : alsoAvoid)
        if (RectTransform* r = other.Get(); r && r->Object()->ActiveInHierarchy()) avoid.push_back(r->ScreenRect());
    if (stayIfClear && ui_layout::IsClear(*self, avoid, margin)) return;
    ui_layout::PlaceClear(*self, places, avoid, margin);
}

}  // namespace engine
