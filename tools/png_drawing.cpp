#include "tools/png_drawing.h"

#include <spdlog/spdlog.h>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"

namespace course {

bool SaveDrawing(int width, int height, engine::Color clear, const engine::DrawList& list, const std::string& png) {
    engine::SdlVideo video;
    engine::VideoConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    if (!video.Open(config)) return false;
    engine::SdlDrawListRenderer renderer(video.Renderer());
    if (!renderer.LoadFonts()) spdlog::warn("no fonts: the drawing's texts are left out");
    video.Clear(clear);
    renderer.Render(list);
    renderer.EndFrame();
    if (!video.SaveScreenshot(png)) {
        spdlog::error("cannot save {}", png);
        return false;
    }
    return true;
}

}  // namespace course
