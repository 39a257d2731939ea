#pragma once
// The root of an interface tree, drawn over the world in screen space. It is authored on the
// 1920 x 1080 reference canvas and scaled to fit the screen: scale = min(screen width / 1920,
// screen height / 1080) and the canvas is the screen's size / scale (2400 x 1080 pixels -> 2400 x
// 1080 units, 1280 x 720 -> 1920 x 1080, 1024 x 768 -> 1920 x 1440). Elements anchored to an edge
// stay at it; a narrow or tall screen gets more room between them, never a cut-off layout. Canvases draw by sortingOrder, then hierarchy order; a canvas inside another canvas's
// tree is drawn on its own, not as part of the outer one.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"

namespace engine {

class Graphic;
struct UiDrawContext;

class Canvas : public ScreenDrawer {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { SetLayoutValue(sortingOrder, order); }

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
    /// children, with its canvas groups' alpha on everything below. Graphics that were drawn
    /// the same way last time (same picture, place and opacity) and can say so (see
    /// Graphic::StillDigest) go to the list as kept pictures, a run of neighbours as one; the
    /// rest, and anything that just changed, is drawn afresh. Where a graphic that holds the
    /// backdrop (Graphic::SetHoldsBackdrop) rests, the backdrop's end is marked after it; while
    /// the frame keeps that backdrop, only what follows it is drawn. On the canvas's first
    /// drawing every graphic that can say so goes as a kept picture at once: a screen mostly
    /// opens at rest, and its second frame then need not draw again all it has just drawn.
    void DrawScreen(DrawList& list, const RenderContext& context) override;

    void OnEnable() override;
    void OnDisable() override;

    /// One graphic's turn in the drawing order; public for the drawing walk only.
    struct DrawItem {
        Graphic* graphic = nullptr;
        Affine2D transform;  ///< drawing frame -> screen pixels
        Rect local;
        float opacity = 1;
        uint64_t digest = 0;  ///< picture, transform and opacity
        bool settled = false;  ///< drawn just so last time
    };

private:
    using ScreenDrawer::sortingOrder;  // through the setter only: hit testing follows the order

    void DrawItems(DrawList& list, const UiDrawContext& context, bool backdropKept);
    void DrawItemRange(DrawList& list, size_t from, size_t to, const UiDrawContext& context);
    void DrawRun(DrawList& list, size_t from, size_t to, const UiDrawContext& context);

    std::vector<DrawItem> items;  // reused from frame to frame
    const Graphic* backdropEnd = nullptr;  // the resting graphic after which the backdrop ended last time
    bool drawnBefore = false;
};

}  // namespace engine
