#pragma once
// The render system's target on SDL: clears the renderer's output and plays a frame's draw
// list back (only what changed, where the output keeps its pixels). Presenting is left to the
// loop, so a screenshot can read the frame first.
#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/render_system.h"

namespace engine {

class SdlFrameTarget final : public IFrameTarget {
public:
    /// Both must outlive this object.
    SdlFrameTarget(SdlVideo& video, SdlDrawListRenderer& drawer) : video(video), drawer(drawer) {}

    int Width() const override { return video.OutputWidth(); }
    int Height() const override { return video.OutputHeight(); }
    void DrawFrame(Color clear, const DrawList& list) override { drawer.DrawFrame(clear, list); }
    const ITextMeasurer* Text() const override { return &drawer; }

private:
    SdlVideo& video;
    SdlDrawListRenderer& drawer;
};

}  // namespace engine
