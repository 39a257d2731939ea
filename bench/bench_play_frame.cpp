// The play scene as the game runs it, on chapter 0's level 2 (a pond, trees, the flag) at
// 1920x1080 in the offscreen software renderer:
//  - one drawn frame (the render system's walk, the draw list, the SDL playback);
//  - one frame of game logic and physics with drawing switched off, as headless runs tick;
//  - start-up to the first drawn frame: display, services, scene build, first frame
//    (in process; the window's own figure is in the log line "first frame presented").
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_session.h"

namespace {

struct Play : bench::BenchSession {
    bool Start(benchmark::State& state) {
        return BenchSession::Start(state, bench::SessionOptions("MainGame", 0, 2, "flickmoor-bench-play"));
    }
};

void BM_PlaySceneDrawnFrame(benchmark::State& state) {
    Play play;
    if (!play.Start(state)) return;
    play.Run(3.0, false);  // past the introduction: HUD in, banner gone, course dressed
    play.SetDrawing(true);
    // The same moment drawn again and again: whatever rests is kept (see the running frame).
    for (auto _ : state) {
        play.render->Render();
        benchmark::ClobberMemory();
    }
    // What the software renderer pays for: a blended triangle is drawn through a scratch
    // surface of its bounding box. Kept pictures are copied, not counted: these are the live ones.
    const engine::DrawList& frame = play.render->LastFrame();
    const auto& v = frame.Vertices();
    const auto& idx = frame.Indices();
    double blendedTriangles = 0, blendedBoxPixels = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const auto &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        if (a.color.a >= 1 && b.color.a >= 1 && c.color.a >= 1) continue;
        const float x0 = std::max(0.0f, std::min({a.position.x, b.position.x, c.position.x}));
        const float x1 = std::min(1920.0f, std::max({a.position.x, b.position.x, c.position.x}));
        const float y0 = std::max(0.0f, std::min({a.position.y, b.position.y, c.position.y}));
        const float y1 = std::min(1080.0f, std::max({a.position.y, b.position.y, c.position.y}));
        if (x1 <= x0 || y1 <= y0) continue;
        blendedTriangles += 1;
        blendedBoxPixels += (x1 - x0 + 1) * (y1 - y0 + 1);
    }
    state.counters["vertices"] = static_cast<double>(v.size());
    state.counters["blendedTriangles"] = blendedTriangles;
    state.counters["blendedBoxPixels"] = blendedBoxPixels;
}
BENCHMARK(BM_PlaySceneDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame as the game draws it at rest: the game runs one frame between drawn frames
// (not timed), so what moves by itself (clouds, the flag, the water line, the hint's hand and
// its pulsing text) is drawn afresh every time, while a resting HUD and course may be kept.
void BM_PlaySceneRunningFrame(benchmark::State& state) {
    Play play;
    if (!play.Start(state)) return;
    play.Run(3.0, false);
    engine::Engine& e = play.session->GetEngine();
    for (auto _ : state) {
        state.PauseTiming();
        play.SetDrawing(false);
        e.Tick(bench::FRAME);
        play.SetDrawing(true);
        state.ResumeTiming();
        play.render->Render();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaySceneRunningFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
