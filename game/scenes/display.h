#pragma once
// The run's screen: a window (or SDL's offscreen driver for headless screenshots), the
// renderer that draws the scene into it, text measuring for layouts, screenshots, links.
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_frame_target.h"
#include "engine/platform/sdl/sdl_video.h"
#include "game/scenes/app_options.h"

namespace engine {
class Engine;
struct Automation;
}  // namespace engine

namespace game {

class Display {
public:
    /// Opens the window, or the offscreen surface when headless. False with `error` set when
    /// there is no display (or no renderer).
    bool Open(const AppOptions& options, std::string& error);
    /// Hands the engine the render system, the text measurer, the link opener, the screen size
    /// and DPI, and the screenshot hook. Before the first scene is built, so layouts measure
    /// text with the real font.
    void Attach(engine::Engine& engine, engine::Automation& hooks);
    /// Follows a resized window or a fullscreen switch.
    void UpdateScreenSize(engine::Engine& engine);
    void Present() { video.Present(); }
    engine::SdlVideo& Video() { return video; }
    engine::SdlDrawListRenderer& Drawer() { return *drawer; }

private:
    engine::SdlVideo video;
    std::unique_ptr<engine::SdlDrawListRenderer> drawer;
    std::unique_ptr<engine::SdlFrameTarget> target;
    int pngLevel = engine::PNG_FAST;
};

}  // namespace game
