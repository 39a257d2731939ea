#pragma once
// Draws the scene once per drawn frame, after LateUpdate: world renderers through the main
// camera, sorted by (sortingLayer, sortingOrder) then hierarchy order, then screen drawers
// by sortingOrder then hierarchy order. The frame goes to a target (a window, an offscreen
// surface) that the platform presents after Tick.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

/// Where a recorded frame goes: the SDL backend, or a recorder in tests.
class IFrameTarget {
public:
    virtual ~IFrameTarget() = default;
    /// Output size in pixels (drawable size on high-DPI screens).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Clears the whole output and plays the list back.
    virtual void DrawFrame(Color clear, const DrawList& list) = 0;
    /// Rasterises and measures text; null when nothing does (text is then skipped).
    virtual const ITextMeasurer* Text() const = 0;
};

class RenderSystem final : public EngineSystem {
public:
    /// Sky colour behind everything when the scene has no camera.
    static constexpr Color NO_CAMERA_CLEAR = Color::Hex(0x10141C);

    /// The target may be null (nothing drawn: headless runs without screenshots); both must
    /// outlive the system.
    RenderSystem(Engine& engine, IFrameTarget* target) : engine(engine), target(target) {}

    /// Skips frames the automation hooks mark as not to be drawn. Once a screen drawer marks a
    /// backdrop's end (DrawList::MarkBackdropEnd: a modal popup's dim at rest), what was drawn
    /// up to it is kept as one still picture: the world and the drawers beneath are not drawn
    /// again, and the drawer draws only what lies over it, while the drawer keeps marking it in
    /// the same place and the screen keeps its size. Otherwise the frame is recorded afresh.
    void Render() override;
    /// The pictures the backend kept for the scene go at the next drawn frame; then the memory
    /// they held is given back.
    void SceneUnloading(Scene&) override;

    /// Records the current scene into `list` (cleared first) as it would be drawn now, all of
    /// it. Returns the clear colour: the main camera's background.
    Color RecordFrame(DrawList& list, const ITextMeasurer* text);

    /// Whether the last frame drawn went over a kept backdrop, not recording what lies under it.
    bool DrewOverKeptBackdrop() const { return drewOverBackdrop; }

    uint64_t FramesDrawn() const { return framesDrawn; }
    const DrawList& LastFrame() const { return frame; }

private:
    Color Record(DrawList& list, const ITextMeasurer* text, bool keepBackdrop);
    void CollectDrawers();
    void RecordWhole(DrawList& list, const RenderContext& context, bool withWorld);
    bool RecordOverBackdrop(DrawList& list, const RenderContext& context);
    void KeepBackdrop(const DrawList& list, int width, int height);

    Engine& engine;
    IFrameTarget* target;
    DrawList frame;
    bool returnMemoryAfterDrawing = false;
    std::vector<Component*> components;
    struct WorldItem {
        Renderer* renderer;
        uint32_t order;
    };
    struct ScreenItem {
        ScreenDrawer* drawer;
        uint32_t order;
    };
    std::vector<WorldItem> world;
    std::vector<ScreenItem> screen;
    uint64_t framesDrawn = 0;
    struct Backdrop {
        std::shared_ptr<DrawList> picture;       // null while none is kept
        uint64_t id = 0;
        int width = 0, height = 0;               // the screen it was drawn for
        const ScreenDrawer* drawer = nullptr;    // the one that marks its end
        std::vector<const ScreenDrawer*> below;  // the drawers before that one, in order
    };
    Backdrop backdrop;
    const ScreenDrawer* markedBy = nullptr;  // in the frame just recorded whole
    size_t markedAt = 0;                      // that drawer's place among the screen drawers
    bool drewOverBackdrop = false;
};

/// Local space of an object's transform -> world space, as a 2D affine map (z ignored).
Affine2D LocalToWorld(const Transform& transform);

}  // namespace engine
