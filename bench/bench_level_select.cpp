// The selection scene as the game runs it, at 1920x1080 in the offscreen software renderer:
//  - a home-screen frame as a fresh start shows it (the showcase golfers idling, clouds drifting);
//  - one chapter-map frame, logic and drawing together (three pages, 30 nodes, the marker);
//  - the same frame's logic alone, its recording alone and its drawing alone;
//  - the switch from the map into a level: the play scene built, its level built and its
//    first frame drawn (the loading screen's minimum time is not part of it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "bench/bench_session.h"
#include "game/level/levels_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/ui_chapter_item.h"
#include "game/level_select/ui_level_item.h"

namespace {

using bench::FRAME;

// A chosen level opens the map rather than the home screen; each run starts on a fresh profile.
struct Map : bench::BenchSession {
    bool Start(benchmark::State& state) {
        const game::AppOptions options = bench::SessionOptions("LevelSelect", 0, 0, "flickmoor-bench-level-select");
        std::filesystem::remove_all(options.dataDir);
        return BenchSession::Start(state, options);
    }
};

// No level chosen: the first screen of a fresh start.
void BM_HomeScreenFrame(benchmark::State& state) {
    bench::BenchSession home;
    const game::AppOptions options = bench::SessionOptions("LevelSelect", std::nullopt, std::nullopt, "flickmoor-bench-home");
    std::filesystem::remove_all(options.dataDir);
    if (!home.Start(state, options)) return;
    home.Run(1.0, true);
    double share = 0;
    for (auto _ : state) {
        home.E().Tick(FRAME);
        share += home.display.Drawer().LastRedrawnShare();
    }
    state.counters["redrawnShare"] = share / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ChapterMapFrame(benchmark::State& state) {
    Map map;
    if (!map.Start(state)) return;
    map.Run(1.0, false);
    map.SetDrawing(true);
    for (auto _ : state) map.E().Tick(FRAME);
    state.counters["vertices"] = static_cast<double>(map.render->LastFrame().Vertices().size());
}
BENCHMARK(BM_ChapterMapFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ChapterMapLogicFrame(benchmark::State& state) {
    Map map;
    if (!map.Start(state)) return;
    map.Run(1.0, false);
    for (auto _ : state) map.E().Tick(FRAME);
}
BENCHMARK(BM_ChapterMapLogicFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ChapterMapDrawOnly(benchmark::State& state) {
    Map map;
    if (!map.Start(state)) return;
    map.Run(1.0, false);
    map.SetDrawing(true);
    for (auto _ : state) {
        map.render->Render();
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(map.render->LastFrame().Vertices().size());
}
BENCHMARK(BM_ChapterMapDrawOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Our side of the drawing: the render system's walk and the draw list, without SDL's playback.
void BM_ChapterMapRecord(benchmark::State& state) {
    Map map;
    if (!map.Start(state)) return;
    map.Run(1.0, false);
    engine::DrawList list;
    for (auto _ : state) {
        map.render->RecordFrame(list, nullptr);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_ChapterMapRecord)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_MapToLevelSwitch(benchmark::State& state) {
    Map map;
    if (!map.Start(state)) return;
    engine::Engine& e = map.E();
    for (auto _ : state) {
        state.PauseTiming();
        e.Scenes().LoadScene("LevelSelect");
        e.Scenes().ActivatePending();
        map.Run(0.1, false);
        // The choice a tap on node #1 makes.
        game::LevelSelectController* controller = game::LevelSelectController::Instance();
        game::UILevelItem* node = controller ? controller->currentChapterItem->LevelBtn(0) : nullptr;
        if (!node) {
            state.SkipWithError("no chapter map");
            return;
        }
        if (auto* levels = game::LevelsManager::Instance()) {
            levels->currentLevelItemInfo = node->levelItemInfo;
            levels->currentChapterItemInfo = node->chapterItemInfo;
        }
        state.ResumeTiming();
        e.Scenes().LoadScene("MainGame");
        e.Scenes().ActivatePending();
        map.SetDrawing(true);
        e.Tick(FRAME);
    }
}
BENCHMARK(BM_MapToLevelSwitch)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
