#pragma once
// Plays a DrawList back on an SDL renderer: triangles through SDL_RenderGeometry, texts through
// SdlTextRenderer. Also the game's text measurer, so layouts match what is drawn.
#include <vector>

#include "engine/platform/sdl/sdl_text_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_measurer.h"

struct SDL_Renderer;

namespace engine {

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

private:
    SDL_Renderer* renderer;
    SdlTextRenderer text;
    std::vector<uint32_t> colors;  // SDL_Color bytes per vertex, reused between frames
    bool warnedGeometry = false;
};

}  // namespace engine
