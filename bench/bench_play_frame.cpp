// The play scene as the game runs it, on chapter 0's level 2 (a pond, trees, the flag) at
// 1920x1080 in the offscreen software renderer:
//  - one drawn frame (the render system's walk, the draw list, the SDL playback);
//  - one frame of game logic and physics with drawing switched off, as headless runs tick;
//  - start-up to the first drawn frame: display, services, scene build, first frame
//    (in process; the window's own figure is in the log line "first frame presented").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/automation.h"
#include "engine/render/render_system.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"

namespace {

game::AppOptions PlayOptions() {
    game::AppOptions o;
    o.headless = true;
    o.scene = "MainGame";
    o.chapter = 0;
    o.level = 2;
    o.assetsDir = FLICKMOOR_ASSETS_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "flickmoor-bench-play").string();
    o.screenWidth = 1920;
    o.screenHeight = 1080;
    return o;
}

struct Play {
    game::Display display;
    std::unique_ptr<game::Session> session;
    engine::RenderSystem* render = nullptr;

    bool Start(benchmark::State& state) {
        std::string error;
        const game::AppOptions options = PlayOptions();
        if (!display.Open(options, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        session = std::make_unique<game::Session>(options);
        display.Attach(session->GetEngine(), session->GetAutomation());
        if (!session->Start(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        render = session->GetEngine().GetSystem<engine::RenderSystem>();
        return true;
    }
    void Run(double seconds, bool draw) {
        session->GetAutomation().drawThisFrame = draw;
        engine::Engine& e = session->GetEngine();
        e.Tick(0);
        while (e.Time().time < seconds) e.Tick(1.0f / 60.0f);
    }
};

void BM_PlaySceneDrawnFrame(benchmark::State& state) {
    Play play;
    if (!play.Start(state)) return;
    play.Run(3.0, false);  // past the introduction: HUD in, banner gone, course dressed
    play.session->GetAutomation().drawThisFrame = true;
    for (auto _ : state) {
        play.render->Render();
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(play.render->LastFrame().Vertices().size());
}
BENCHMARK(BM_PlaySceneDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PlaySceneLogicFrame(benchmark::State& state) {
    Play play;
    if (!play.Start(state)) return;
    play.Run(3.0, false);
    engine::Engine& e = play.session->GetEngine();
    for (auto _ : state) e.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_PlaySceneLogicFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        Play play;
        if (!play.Start(state)) return;
        play.session->GetEngine().Tick(0);
        benchmark::DoNotOptimize(play.render->FramesDrawn());
    }
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
