// The browser's loop: the same frame as the desktop's, on the page's animation frames. The
// browser paces the frames itself and never lets a page sleep.
#include "game/scenes/window_loop.h"

#include <algorithm>
#include <memory>

#include <spdlog/spdlog.h>

#include "engine/platform/web/browser_page.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"
#include "game/scenes/window_frame.h"

namespace game {

int RunWindow(Session& session, Display& display, std::chrono::steady_clock::time_point started) {
    engine::Engine& engine = session.GetEngine();
    // A page has no background of its own: hidden is the app paused, shown is resumed.
    engine::web::WatchVisibility([&engine](bool hidden) {
        if (engine.ApplicationPaused() == hidden) return;
        spdlog::info("platform: application {}", hidden ? "paused" : "resumed");
        engine.SetApplicationPaused(hidden);
        if (hidden) engine::web::FlushSavedFiles();
    });
    auto frame = std::make_shared<WindowFrame>(session, display, started);
    engine::web::RunFrames([frame, &engine] {
        frame->Run();
        frame->PrepareBetweenFrames(1.0 / std::max(1, engine.TargetFrameRate()));
        engine::web::FlushSavedFiles();
    });
    return 0;
}

}  // namespace game
