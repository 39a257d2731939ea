/*
 * Opens the video output and connects it to an engine. Open must succeed before Attach, which uses
 * the drawer, the frame target and the PNG level that Open sets. The display keeps ownership of
 * all it hands over: the text measurer is shared with a deleter that does nothing.
 */
#include "game/scenes/display.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl/sdl_events.h"
#include "engine/render/render_system.h"

namespace game {

bool Display::Open(const AppOptions& options, std::string& error) {
    engine::VideoConfig config;
    config.width = options.screenWidth;
    config.height = options.screenHeight;
    config.fullscreen = options.fullscreen;
    config.headless = options.headless;
    pngLevel = options.pngLevel;
    config.fitToDesktop = true;
    if (!video.Open(config)) {
        error = video.LastError();
        return false;
    }
    // The order matters: the drawer needs the opened video's renderer, and the target needs both.
    drawer = std::make_unique<engine::SdlDrawListRenderer>(video.Renderer());
    if (!drawer->LoadFonts()) spdlog::warn("display: fonts missing; texts are not drawn");
    target = std::make_unique<engine::SdlFrameTarget>(video, *drawer);
    return true;
}

void Display::Attach(engine::Engine& engine, engine::Automation& hooks) {
    // The engine dies before the display: it may hold plain pointers to what the display owns.
    engine.SetService<engine::ITextMeasurer>(std::shared_ptr<engine::ITextMeasurer>(drawer.get(), [](auto*) {}));
    engine.AddSystem(std::make_unique<engine::RenderSystem>(engine, target.get()));
    engine::SdlVideo* v = &video;
    // The level is copied into the hook here, so a later change of `pngLevel` would not reach it.
    hooks.saveScreenshot = [v, level = pngLevel](const std::string& file) { return v->SaveScreenshot(file, level); };
    UpdateScreenSize(engine);
    engine.GetInput().SetDpi(video.IsHeadless() ? 72.0f : engine::DisplayDpi(video.Window()));
}

void Display::UpdateScreenSize(engine::Engine& engine) {
    const int w = video.OutputWidth(), h = video.OutputHeight();
    // An output without area leaves the engine its last usable size.
    if (w > 0 && h > 0) engine.GetInput().SetScreenSize(w, h);
}

}  // namespace game
