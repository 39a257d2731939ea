/*
 * Renders draw lists into a headless SDL video and writes the result as one PNG. The parts are
 * drawn in order onto one cleared surface, each under its own clip rectangle, so a later part
 * covers an earlier one where they overlap. Failing to open the video or to save gives false;
 * missing fonts only cost the texts.
 */
#include "tools/png_drawing.h"

#include <cmath>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"

namespace course {

bool SaveDrawing(int width, int height, engine::Color clear, const std::vector<ClippedDrawing>& parts, const std::string& png) {
    engine::SdlVideo video;
    engine::VideoConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    if (!video.Open(config)) return false;
    // Declared after `video`, whose SDL renderer it draws with, so it is destroyed first.
    engine::SdlDrawListRenderer renderer(video.Renderer());
    // SDL's own path honours the clip rectangle; the direct rasteriser draws the whole surface.
    renderer.SetDirectRaster(false);
    if (!renderer.LoadFonts()) spdlog::warn("no fonts: the drawing's texts are left out");
    video.Clear(clear);
    for (const ClippedDrawing& part : parts) {
        const SDL_Rect clip{static_cast<int>(std::floor(part.area.x)), static_cast<int>(std::floor(part.area.y)),
                            static_cast<int>(std::ceil(part.area.width)), static_cast<int>(std::ceil(part.area.height))};
        SDL_RenderSetClipRect(video.Renderer(), &clip);
        renderer.Render(*part.list);
    }
    // The clip stays set on the SDL renderer until changed; the last part's must not outlive the
    // loop.
    SDL_RenderSetClipRect(video.Renderer(), nullptr);
    renderer.EndFrame();
    if (!video.SaveScreenshot(png)) {
        spdlog::error("cannot save {}", png);
        return false;
    }
    return true;
}

}  // namespace course
