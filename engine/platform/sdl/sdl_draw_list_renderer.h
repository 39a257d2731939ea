#pragma once
// Plays a DrawList back on an SDL renderer: triangles through SDL_RenderGeometry, texts through
// SdlTextRenderer. Also the game's text measurer, so layouts match what is drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"
#include "engine/platform/sdl/layer_raster.h"
#include "engine/platform/sdl/sdl_text_renderer.h"
#include "engine/platform/sdl/software_triangles.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_measurer.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class SdlDrawListRenderer final : public ITextMeasurer {
public:
    /// The renderer must outlive this object.
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);

    /// DejaVu Sans regular and bold from their installed paths unless told otherwise.
    bool LoadFonts(const FontPaths& paths = {});

    /// One whole frame: clears the output to `clear`, draws `list`, then EndFrame. Where the
    /// frame is rasterised in software straight into a window surface, which keeps its pixels
    /// from one frame to the next, only the tiles whose drawing changed since the last frame drawn
    /// here are cleared and drawn again; the pixels are the same as a full redraw's.
    void DrawFrame(Color clear, const DrawList& list);
    /// Draws in recorded order over what is already on the target; any number of times a frame.
    /// Layers are rasterised once per revision and then copied into place where the frame
    /// is drawn in software straight into the window; elsewhere they are played back as drawn.
    /// The next DrawFrame then draws everything again.
    void Render(const DrawList& list);
    /// Once a frame, after the last Render: lets go of texts and layers no longer drawn.
    void EndFrame();

    Vec2 MeasureText(std::string_view s, float sizePx, bool bold) const override { return text.Measure(s, sizePx, bold); }
    size_t CachedTextCount() const { return text.CachedTextureCount(); }
    /// Layers kept rasterised, and how many times one was rasterised since start.
    size_t CachedLayerCount() const { return layers.size(); }
    uint64_t LayerRasterisations() const { return layerRasterisations; }
    /// Bytes held by the kept layers' pixels and runs.
    size_t CachedLayerBytes() const;
    /// Software renderer: rasterise triangles straight into the window surface (on by default;
    /// SDL's own path draws each blended triangle through a scratch surface of its own).
    void SetDirectRaster(bool on) { directRaster = on; }
    /// Whether DrawFrame may draw only what changed (on by default).
    void SetDamageTracking(bool on) { damageTracking = on; }
    /// Share of the output DrawFrame last cleared and drew again (1 for a full redraw).
    double LastRedrawnShare() const { return redrawnShare; }
    /// Bytes of the pixels kept from under a frame's overlay (none without one).
    size_t UnderlayBytes() const;

private:
    bool IsOpaque(const uint32_t* triangle) const;
    bool AsUniformRect(const std::vector<DrawVertex>& vertices, const uint32_t* triangles, SDL_Rect& out) const;
    bool SdlWouldMergeAsRect(const std::vector<DrawVertex>& vertices, const uint32_t* prev, const uint32_t* cur) const;
    void FillRectAligned(const SDL_Rect& rect);
    bool DirectTarget(PixelTarget& out) const;
    void DrawRun(const std::vector<DrawVertex>& vertices, const uint32_t* first, uint32_t count);
    void Play(const DrawList& list, Vec2 offset, size_t from = 0, size_t to = SIZE_MAX);
    void DrawOverKeptUnderlay(const DrawList& list, const PixelTarget& target, const std::function<void(const PixelRect&)>& clearRect);
    void DrawText(const TextItem& item);
    void DrawLayer(const LayerItem& layer);
    bool CopyCachedLayer(const LayerItem& layer);
    bool LayerIsLive(const LayerItem& layer);
    void Digest(const DrawList& list, Vec2 offset, FrameDamage& into);
    /// The last command starting an opaque cover of all of `all`, or 0.
    static size_t FirstShownCommand(const DrawList& list, const PixelRect& all);
    PixelRect TextBox(const TextItem& item) const;
    PixelRect LayerBox(const LayerItem& layer);

    std::unordered_map<uint64_t, LayerRaster> layers;
    struct LayerBounds {
        uint64_t revision = 0;
        PixelRect box;
        bool used = false;
    };
    std::unordered_map<uint64_t, LayerBounds> layerBounds;  // of layers played back live
    mutable std::unordered_map<std::string, Vec2> measured;  // text boxes by text, size and face
    uint64_t layerRasterisations = 0;
    uint64_t frameNumber = 0;

    SDL_Renderer* renderer;
    bool software = false;
    SdlTextRenderer text;
    std::vector<uint32_t> colors;  // SDL_Color bytes per vertex, reused between frames
    std::vector<uint32_t> batch;   // indices of the triangles about to be sent
    bool warnedGeometry = false;
    bool directRaster = true;
    bool centreSampling = false;  // this frame's triangles go through our rasteriser

    // Damage tracking: what the surface holds from the last DrawFrame.
    bool damageTracking = true;
    bool surfaceKnown = false;  // false once anything else drew on it
    const void* lastPixels = nullptr;
    int lastWidth = 0, lastHeight = 0, lastPitch = 0;
    FrameDamage damage;
    const DrawList* frameDigested = nullptr;  // the frame's own list (layers' lists are not)
    size_t frameFirst = 0;                          // the frame list's first command that can show
    size_t frameOverlay = DrawList::NO_OVERLAY;     // its overlay, if that can show
    ClipRegion region;
    const ClipRegion* clip = nullptr;  // set while a frame is drawn in part
    double redrawnShare = 1;
    // While a frame has an overlay: the pixels drawn before it, tile by tile (only tiles drawn
    // again meanwhile), and per tile the digest of what they show (0: nothing kept), so a tile
    // the overlay alone changed is copied back, not drawn.
    std::vector<std::unique_ptr<uint32_t[]>> underlay;
    std::vector<uint64_t> underlayDigests;
    int underlayWidth = 0, underlayHeight = 0;
    ClipRegion redrawRegion, restoreRegion, keepRegion;
};

}  // namespace engine
