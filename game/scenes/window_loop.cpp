#include "game/scenes/window_loop.h"

#include <algorithm>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio/sound_library.h"
#include "engine/platform/sdl/sdl_events.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"

namespace game {

namespace {

// A frame longer than this (a breakpoint, a dragged window) counts as this long, so the
// physics does not try to catch up on seconds at once.
constexpr double MAX_FRAME_SECONDS = 0.1;

}  // namespace

int RunWindow(Session& session, Display& display, std::chrono::steady_clock::time_point started) {
    using clock = std::chrono::steady_clock;
    engine::Engine& engine = session.GetEngine();
    engine::SdlEventPump pump;
    bool first = true;
    clock::time_point last = clock::now();
    for (;;) {
        const clock::time_point frameStart = clock::now();
        const engine::EventOutcome events = pump.Pump(engine, display.Video().Window());
        if (events.quit) break;
        if (events.toggleFullscreen) display.Video().ToggleFullscreen();
        if (events.resized || events.toggleFullscreen) display.UpdateScreenSize(engine);

        const double dt = first ? 0.0 : std::min(MAX_FRAME_SECONDS, std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        engine.Tick(static_cast<float>(dt));
        display.Present();
        if (first) {
            first = false;
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - started).count();
            spdlog::info("window: first frame presented {:.0f} ms after start", ms);
        }

        // Pace to the target rate even where vsync is off or runs faster; sleep only between
        // frames, never inside one.
        const double budget = 1.0 / std::max(1, engine.TargetFrameRate());
        double used = std::chrono::duration<double>(clock::now() - frameStart).count();
        // Sounds not made yet are made in the time the frame leaves over, a slice at a time.
        auto* sounds = engine.GetService<engine::SoundLibrary>();
        if (sounds && budget - used > 0.5 * budget) sounds->MakeSome(0.0);
        used = std::chrono::duration<double>(clock::now() - frameStart).count();
        const double idle = engine.ApplicationPaused() ? 0.1 : budget - used;
        if (idle > 0.002) SDL_Delay(static_cast<Uint32>((idle - 0.001) * 1000.0));
    }
    engine.GetTrace().Flush();
    return 0;
}

}  // namespace game
