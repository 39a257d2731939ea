#include "game/scenes/window_loop.h"

#include <algorithm>
#include <thread>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_library.h"
#include "engine/platform/sdl/sdl_events.h"
#include "game/scenes/display.h"
#include "game/scenes/frame_pacer.h"
#include "game/scenes/frame_stats.h"
#include "game/scenes/session.h"

namespace game {

namespace {

// A frame longer than this (a breakpoint, a dragged window) counts as this long, so the
// physics does not try to catch up on seconds at once.
constexpr double MAX_FRAME_SECONDS = 0.1;
// How long a frame in the background waits: the game is frozen, only reminders fall due.
constexpr auto BACKGROUND_WAIT = std::chrono::milliseconds(100);

// Work that waits for the time a frame leaves over, a slice at a time: the first music track
// (a slice even after a heavy frame, so a slow machine still gets its music), then the sounds
// not made yet.
void PrepareBetweenFrames(engine::Engine& engine, double budget, double used) {
    const bool room = budget - used > 0.5 * budget;
    if (auto* device = engine.GetService<engine::IAudioDevice>(); device && device->PrepareBetweenFrames(room ? 0.25 * budget : 0))
        return;
    if (!room) return;
    if (auto* sounds = engine.GetService<engine::SoundLibrary>()) sounds->MakeSome(0.0);
}

}  // namespace

int RunWindow(Session& session, Display& display, std::chrono::steady_clock::time_point started) {
    using clock = std::chrono::steady_clock;
    engine::Engine& engine = session.GetEngine();
    engine::SdlEventPump pump;
    FramePacer pacer;
    FrameStats stats;
    bool first = true;
    clock::time_point last = clock::now();
    for (;;) {
        const clock::time_point frameStart = clock::now();
        const double cpuStart = ThreadCpuMs();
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
        const engine::Scene* scene = engine.Scenes().ActiveScene();
        stats.Add(scene ? scene->Name() : "", frameStart, ThreadCpuMs() - cpuStart);

        if (engine.ApplicationPaused()) {
            std::this_thread::sleep_for(BACKGROUND_WAIT);
            pacer.Restart();
            continue;
        }
        // Sleep only between frames, never inside one, up to the next frame's start on a
        // fixed grid; where presenting waits for a display at about the target rate, that
        // wait is the pacing already.
        const int target = std::max(1, engine.TargetFrameRate());
        const double budget = 1.0 / target;
        PrepareBetweenFrames(engine, budget, std::chrono::duration<double>(clock::now() - frameStart).count());
        const int vsync = display.Video().VsyncRate();
        if (vsync > 0 && vsync <= target + 2) continue;
        pacer.SetRate(target);
        std::this_thread::sleep_until(pacer.Next(clock::now()));
    }
    stats.Report(clock::now());
    engine.GetTrace().Flush();
    return 0;
}

}  // namespace game
