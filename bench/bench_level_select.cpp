// The selection scene as the game runs it, at 1920x1080 in the offscreen software renderer:
//  - one chapter-map frame, logic and drawing together (three pages, 30 nodes, the marker);
//  - the same frame's logic alone, its recording alone and its drawing alone;
//  - the switch from the map into a level: the play scene built, its level built and its
//    first frame drawn (the loading screen's minimum time is not part of it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/automation.h"
#include "engine/render/render_system.h"
#include "game/level/levels_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_select/ui_chapter_item.h"
#include "game/level_select/ui_level_item.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

game::AppOptions MapOptions() {
    game::AppOptions o;
    o.headless = true;
    o.scene = "LevelSelect";
    o.chapter = 0;  // a chosen level opens the map rather than the home screen
    o.level = 0;
    o.assetsDir = FLICKMOOR_ASSETS_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "flickmoor-bench-level-select").string();
    o.screenWidth = 1920;
    o.screenHeight = 1080;
    return o;
}

struct Map {
    game::Display display;
    std::unique_ptr<game::Session> session;
    engine::RenderSystem* render = nullptr;

    bool Start(benchmark::State& state) {
        std::filesystem::remove_all(MapOptions().dataDir);
        std::string error;
        const game::AppOptions options = MapOptions();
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
    engine::Engine& E() { return session->GetEngine(); }
    void Run(double seconds, bool draw) {
        session->GetAutomation().drawThisFrame = draw;
        const double end = E().Time().time + seconds;
        while (E().Time().time < end) E().Tick(FRAME);
    }
};

void BM_ChapterMapFrame(benchmark::State& state) {
    Map map;
    if (!map.Start(state)) return;
    map.Run(1.0, false);
    map.session->GetAutomation().drawThisFrame = true;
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
    map.session->GetAutomation().drawThisFrame = true;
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
        map.session->GetAutomation().drawThisFrame = true;
        e.Tick(FRAME);
    }
}
BENCHMARK(BM_MapToLevelSwitch)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
