#pragma once
// The root of an interface tree, drawn over the world in screen space. It is authored on the
// 1920 x 1080 reference canvas and scaled to the screen height: scale = screen height / 1080 and
// the canvas is screen width / scale units wide (2400 x 1080 pixels -> 2400 units, 1280 x 720 ->
// 1920). Canvases draw by sortingOrder, then hierarchy order; a canvas inside another canvas's
// tree is drawn on its own, not as part of the outer one.
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Canvas : public ScreenDrawer {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    /// Screen size the interface lays out on: the engine input's screen size, the one the
    /// pointer positions are measured in.
    Vec2 ScreenSize() const;
    /// Screen pixels per canvas unit.
    float Scale() const;
    /// Canvas size in canvas units.
    Vec2 Size() const;
    /// Canvas units (y up, origin bottom-left) <-> screen pixels (y down).
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenYDown) const;

    /// Draws the tree in hierarchy order: each object's graphics, in component order, then its
    /// children, with its canvas groups' alpha on everything below.
    void DrawScreen(DrawList& list, const RenderContext& context) override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
