#pragma once
// Plays a DrawList back on an SDL renderer: triangles through SDL_RenderGeometry, texts through
// SdlTextRenderer. Also the game's text measurer, so layouts match what is drawn.
#include <vector>

#include "engine/platform/sdl/sdl_text_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_measurer.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

struct PixelTarget;

class SdlDrawListRenderer final : public ITextMeasurer {
public:
    /// The renderer must outlive this object.
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);

    /// DejaVu Sans regular and bold from their installed paths unless told otherwise.
    bool LoadFonts(const FontPaths& paths = {});

    /// Draws in recorded order over what is already on the target; any number of times a frame.
    void Render(const DrawList& list);
    /// Once a frame, after the last Render: lets go of texts no longer drawn.
    void EndFrame() { text.EndFrame(); }

    Vec2 MeasureText(std::string_view s, float sizePx, bool bold) const override { return text.Measure(s, sizePx, bold); }
    size_t CachedTextCount() const { return text.CachedTextureCount(); }
    /// Software renderer: rasterise triangles straight into the window surface (on by default;
    /// SDL's own path draws each blended triangle through a scratch surface of its own).
    void SetDirectRaster(bool on) { directRaster = on; }

private:
    bool IsOpaque(const uint32_t* triangle) const;
    bool AsUniformRect(const std::vector<DrawVertex>& vertices, const uint32_t* triangles, SDL_Rect& out) const;
    bool SdlWouldMergeAsRect(const std::vector<DrawVertex>& vertices, const uint32_t* prev, const uint32_t* cur) const;
    void FillRectAligned(const SDL_Rect& rect);
    bool DirectTarget(PixelTarget& out) const;
    void DrawRun(const std::vector<DrawVertex>& vertices, const uint32_t* first, uint32_t count);

    SDL_Renderer* renderer;
    bool software = false;
    SdlTextRenderer text;
    std::vector<uint32_t> colors;  // SDL_Color bytes per vertex, reused between frames
    std::vector<uint32_t> batch;   // indices of the triangles about to be sent
    bool warnedGeometry = false;
    bool directRaster = true;
    bool centreSampling = false;  // this frame's triangles go through our rasteriser
};

}  // namespace engine
