#include "game/scenes/display.h"

#include <algorithm>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/sdl/sdl_events.h"
#include "engine/platform/sdl/sdl_link_opener.h"
#include "engine/render/render_system.h"

namespace game {

namespace {

// Headless runs never start a browser: they refuse like the real opener and write the link
// to the trace instead.
class TracedLinkOpener final : public engine::ILinkOpener {
public:
    explicit TracedLinkOpener(engine::Trace& trace) : trace(trace) {}
    bool OpenURL(const std::string& url) override {
        const bool ok = recorder.OpenURL(url);
        trace.Write("link", {{"url", url}, {"opened", ok}});
        return ok;
    }

private:
    engine::Trace& trace;
    engine::RecordingLinkOpener recorder;
};

// A window as large as asked, but never larger than the desktop it opens on.
void FitToDesktop(engine::VideoConfig& config) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float scale = std::min({1.0f, usable.w * 0.92f / static_cast<float>(config.width),
                                  usable.h * 0.92f / static_cast<float>(config.height)});
    config.width = std::max(320, static_cast<int>(static_cast<float>(config.width) * scale));
    config.height = std::max(180, static_cast<int>(static_cast<float>(config.height) * scale));
}

}  // namespace

bool Display::Open(const AppOptions& options, std::string& error) {
    engine::VideoConfig config;
    config.width = options.screenWidth;
    config.height = options.screenHeight;
    config.fullscreen = options.fullscreen;
    config.headless = options.headless;
    if (!options.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        FitToDesktop(config);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!video.Open(config)) {
        error = video.LastError();
        return false;
    }
    drawer = std::make_unique<engine::SdlDrawListRenderer>(video.Renderer());
    if (!drawer->LoadFonts()) spdlog::warn("display: fonts missing; texts are not drawn");
    target = std::make_unique<engine::SdlFrameTarget>(video, *drawer);
    return true;
}

void Display::Attach(engine::Engine& engine, engine::Automation& hooks) {
    // The engine dies before the display: it may hold plain pointers to what the display owns.
    engine.SetService<engine::ITextMeasurer>(std::shared_ptr<engine::ITextMeasurer>(drawer.get(), [](auto*) {}));
    if (engine.IsHeadless())
        engine.SetService<engine::ILinkOpener>(std::make_shared<TracedLinkOpener>(engine.GetTrace()));
    else
        engine.SetService<engine::ILinkOpener>(std::make_shared<engine::SdlLinkOpener>());
    engine.AddSystem(std::make_unique<engine::RenderSystem>(engine, target.get()));
    engine::SdlVideo* v = &video;
    hooks.saveScreenshot = [v](const std::string& file) { return v->SaveScreenshot(file); };
    UpdateScreenSize(engine);
    engine.GetInput().SetDpi(video.IsHeadless() ? 72.0f : engine::DisplayDpi(video.Window()));
}

void Display::UpdateScreenSize(engine::Engine& engine) {
    const int w = video.OutputWidth(), h = video.OutputHeight();
    if (w > 0 && h > 0) engine.GetInput().SetScreenSize(w, h);
}

}  // namespace game
