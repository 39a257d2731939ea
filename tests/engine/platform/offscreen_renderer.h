#pragma once
// Opens a headless video of the given size and a draw-list renderer on it, for tests that look
// at what was drawn; closes them again in the right order.
#include <memory>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"

namespace engine {

inline bool OpenOffscreen(SdlVideo& video, std::unique_ptr<SdlDrawListRenderer>& renderer, int width, int height) {
    VideoConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    if (!video.Open(config)) return false;
    renderer = std::make_unique<SdlDrawListRenderer>(video.Renderer());
    return true;
}

inline void CloseOffscreen(SdlVideo& video, std::unique_ptr<SdlDrawListRenderer>& renderer) {
    renderer.reset();
    video.Close();
}

}  // namespace engine
