#pragma once
// Plays a DrawList back on an SDL renderer: triangles through SDL_RenderGeometry, texts through
// SdlTextRenderer. Also the game's text measurer, so layouts match what is drawn.
#include <unordered_map>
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
    /// Layers are rasterised once per revision and then copied into place where the frame
    /// is drawn in software straight into the window; elsewhere they are played back as drawn.
    void Render(const DrawList& list);
    /// Once a frame, after the last Render: lets go of texts and layers no longer drawn.
    void EndFrame();

    Vec2 MeasureText(std::string_view s, float sizePx, bool bold) const override { return text.Measure(s, sizePx, bold); }
    size_t CachedTextCount() const { return text.CachedTextureCount(); }
    /// Layers kept rasterised, and how many times one was rasterised since start.
    size_t CachedLayerCount() const { return layers.size(); }
    uint64_t LayerRasterisations() const { return layerRasterisations; }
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
    void Play(const DrawList& list, Vec2 offset);
    void DrawLayer(const LayerItem& layer);
    bool CopyCachedLayer(const LayerItem& layer);
    static void FillLayerRect(const PixelTarget& raster, const SDL_Rect& rect, uint32_t color);

    struct RasterLayer {
        uint64_t revision = 0;
        int x = 0, y = 0, width = 0, height = 0;  // pixels' place relative to the layer's offset
        std::vector<uint32_t> pixels;               // premultiplied ARGB
        // Each row's opaque and translucent runs (clear pixels are skipped): rows[y] .. rows[y + 1].
        struct Run {
            int x0, x1;
            bool opaque;
        };
        std::vector<Run> runs;
        std::vector<uint32_t> rows;
        bool cacheable = false;
        bool used = false;
    };
    std::unordered_map<uint64_t, RasterLayer> layers;
    std::vector<DrawVertex> shifted;  // a layer's vertices moved to where they land
    uint64_t layerRasterisations = 0;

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
