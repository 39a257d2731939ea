#pragma once
// The two kinds of drawable component. A render system walks the scene each drawn frame:
// world renderers first, sorted by (sortingLayer, sortingOrder) then hierarchy order, with
// the list's transform mapping world units to screen pixels; then screen drawers (canvases,
// overlays) by sortingOrder then hierarchy order, in screen pixels (y down).
#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/text_measurer.h"

namespace engine {

struct RenderContext {
    const OrthoCamera& camera;
    const ITextMeasurer* text = nullptr;  // null when nothing rasterises text (tests)
    double time = 0;                      // game time of the frame
    // What this drawer drew up to its backdrop's end is kept from an earlier frame: it draws
    // only what lies over it, and marks the end again where it still stands (see
    // DrawList::MarkBackdropEnd); without the mark the frame is recorded afresh.
    bool backdropKept = false;
};

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Draw in world units; the list's transform is world -> screen on entry and must be
    /// left as it was found.
    virtual void Draw(DrawList& list, const RenderContext& context) = 0;
};

class ScreenDrawer : public Component {
public:
    int sortingOrder = 0;
    /// Draw in screen pixels (y down); the list's transform is the identity on entry.
    virtual void DrawScreen(DrawList& list, const RenderContext& context) = 0;
};

}  // namespace engine
