#include "game/scenes/window_frame.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_library.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"

namespace game {

namespace {

// A frame longer than this (a breakpoint, a dragged window) counts as this long, so the
// physics does not try to catch up on seconds at once.
constexpr double MAX_FRAME_SECONDS = 0.1;

}  // namespace

WindowFrame::WindowFrame(Session& session_, Display& display_, std::chrono::steady_clock::time_point started_)
    : session(session_), display(display_), started(started_), last(std::chrono::steady_clock::now()) {}

bool WindowFrame::Run() {
    using clock = std::chrono::steady_clock;
    engine::Engine& engine = session.GetEngine();
    frameStart = clock::now();
    const double cpuStart = ThreadCpuMs();
    const engine::EventOutcome events = pump.Pump(engine, display.Video().Window());
    if (events.quit) return false;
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
    return true;
}

// The first music track gets a slice even after a heavy frame, so a slow machine still gets
// its music; the sounds not made yet wait for a frame with room to spare.
void WindowFrame::PrepareBetweenFrames(double budget) {
    engine::Engine& engine = session.GetEngine();
    const double used = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    const bool room = budget - used > 0.5 * budget;
    if (auto* device = engine.GetService<engine::IAudioDevice>(); device && device->PrepareBetweenFrames(room ? 0.25 * budget : 0))
        return;
    if (!room) return;
    if (auto* sounds = engine.GetService<engine::SoundLibrary>()) sounds->MakeSome(0.0);
}

void WindowFrame::Finish() {
    stats.Report(std::chrono::steady_clock::now());
    session.GetEngine().GetTrace().Flush();
}

}  // namespace game
