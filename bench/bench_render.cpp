// Cost of drawing at 1920x1080 in the offscreen software renderer:
//  - a busy play-scene-like frame: sky gradient, five hills and terrain of 200 points each, 40
//    circles, 30 preview dots, the outlined ball and 10 outlined HUD texts (one changing every
//    frame);
//  - the game's own play scene and chapter map drawn whole every frame (the rasteriser's cost)
//    and as the game runs them, where only what changed is drawn again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_session.h"
#include "engine/platform/sdl/layer_raster.h"
#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_frame_target.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/platform/sdl/software_triangles.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_motion.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/scenes/session.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr int TERRAIN_POINTS = 200;

std::vector<Vec2> HillPolygon(float baseY, float amplitude, float phase, float frequency) {
    std::vector<Vec2> points;
    for (int i = 0; i < TERRAIN_POINTS; ++i) {
        const float x = static_cast<float>(i) * WIDTH / (TERRAIN_POINTS - 1);
        points.push_back({x, baseY - amplitude * std::sin(x * frequency + phase) - 0.3f * amplitude * std::sin(x * frequency * 3.1f)});
    }
    points.push_back({WIDTH, HEIGHT});
    points.push_back({0, HEIGHT});
    return points;
}

struct Frame {
    std::vector<std::vector<Vec2>> hills;
    void Record(engine::DrawList& list, int frameIndex) const {
        list.Clear();
        list.FillRectGradient({0, 0, WIDTH, HEIGHT}, Color::Hex(0x5DB8F5), Color::Hex(0xCDEBFF));
        const Color colors[5] = {Color::Hex(0x9BD38A), Color::Hex(0x86C777), Color::Hex(0x8A5A3B), Color::Hex(0x6CC24A),
                                 Color::Hex(0x7A4E33)};
        for (size_t i = 0; i < hills.size(); ++i) list.FillPolygon(hills[i], colors[i % 5]);
        for (int i = 0; i < 40; ++i) {  // decor, flag, cup, particles: radii from 6 to 40 px
            const float radius = 6.0f + static_cast<float>(i % 8) * 5.0f;
            const Vec2 c{60.0f + 45.0f * static_cast<float>(i), 360.0f + 40.0f * std::sin(static_cast<float>(i + frameIndex) * 0.3f)};
            list.FillCircle(c, radius, Color::Hex(i % 2 ? 0xFFFFFF : 0xE8504A, 0.9f));
        }
        for (int i = 0; i < 30; ++i)  // the dotted preview
            list.FillCircle({400.0f + 30.0f * static_cast<float>(i), 200.0f + 0.1f * static_cast<float>(i * i)}, 5, {1, 1, 1, 0.8f});
        list.FillCircle({960, 500}, 14, {1, 1, 1, 1});  // the ball and its outline
        list.StrokeCircle({960, 500}, 14, 2, Color::Hex(0x1E2A33));
        engine::TextStyle hud;
        hud.sizePx = 56;
        hud.outlineWidth = 4;
        hud.outlineColor = Color::Hex(0x1E2A33);
        for (int i = 0; i < 9; ++i) list.DrawText("Level " + std::to_string(i + 1), {200.0f * static_cast<float>(i) + 120, 60}, hud);
        list.DrawText(std::to_string(frameIndex % 1000), {960, 140}, hud);  // one text changes every frame
    }
};

Frame MakeFrame() {
    Frame f;
    for (int i = 0; i < 5; ++i)
        f.hills.push_back(HillPolygon(600.0f + 90.0f * static_cast<float>(i), 80.0f - 10.0f * static_cast<float>(i),
                                      static_cast<float>(i), 0.004f + 0.001f * static_cast<float>(i)));
    return f;
}

void BM_RecordFrame(benchmark::State& state) {
    const Frame frame = MakeFrame();
    engine::DrawList list;
    int n = 0;
    for (auto _ : state) {
        frame.Record(list, n++);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.Indices().size() / 3);
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The offscreen window at the benchmarks' size; false, with the benchmark marked skipped, without one.
bool OpenOffscreen(engine::SdlVideo& video, benchmark::State& state) {
    if (video.Open({.width = WIDTH, .height = HEIGHT, .headless = true})) return true;
    state.SkipWithError(video.LastError().c_str());
    return false;
}

void BM_DrawFrameOffscreen(benchmark::State& state) {
    engine::SdlVideo video;
    if (!OpenOffscreen(video, state)) return;
    engine::SdlDrawListRenderer renderer(video.Renderer());
    renderer.LoadFonts();
    const Frame frame = MakeFrame();
    engine::DrawList list;
    int n = 0;
    for (auto _ : state) {
        frame.Record(list, n++);
        video.Clear({0, 0, 0, 1});
        renderer.Render(list);
        renderer.EndFrame();
        video.Present();
    }
}
BENCHMARK(BM_DrawFrameOffscreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The rasteriser alone over the kind of drawing that stays live from frame to frame: a sky's
// worth of clouds, each a few soft-rimmed circles and ellipses (most of the triangles are the
// thin rims), blended into plain memory.
void BM_RasteriseSoftShapes(benchmark::State& state) {
    engine::DrawList list;
    for (int i = 0; i < 12; ++i) {
        const Vec2 c{100.0f + 150.0f * static_cast<float>(i), 150.0f + 37.0f * static_cast<float>(i % 5)};
        const float s = 30.0f + 4.0f * static_cast<float>(i % 4);
        list.FillEllipse(c + Vec2{0, 5}, {2.1f * s, 0.55f * s}, Color::Hex(0xDDEEFF));
        list.FillCircle(c + Vec2{-s, -5}, 0.75f * s, Color::Hex(0xFFFFFF));
        list.FillCircle(c + Vec2{0.1f * s, -0.45f * s}, 1.05f * s, Color::Hex(0xFFFFFF));
        list.FillCircle(c + Vec2{1.1f * s, 0}, 0.7f * s, Color::Hex(0xFFFFFF, 0.8f));
        list.FillEllipse(c, {2.0f * s, 0.5f * s}, Color::Hex(0xFFFFFF));
    }
    std::vector<uint32_t> colors;
    for (const engine::DrawVertex& v : list.Vertices()) {
        auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
        colors.push_back(byte(v.color.r) | byte(v.color.g) << 8 | byte(v.color.b) << 16 | byte(v.color.a) << 24);
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT, 0xFF5DB8F5u);
    const engine::PixelTarget target{pixels.data(), WIDTH, HEIGHT, WIDTH, false};
    for (auto _ : state) {
        for (const engine::DrawCommand& c : list.Commands())
            if (c.type == engine::DrawCommandType::Triangles)
                engine::BlendTriangles(target, list.Vertices(), colors.data(), list.Indices().data() + c.first, c.count);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(list.Indices().size() / 3);
}
BENCHMARK(BM_RasteriseSoftShapes)->Unit(benchmark::kMicrosecond);

// A headless session drawing through a renderer of our own, so a benchmark can switch the
// redraw of changed tiles off.
struct Scene {
    engine::SdlVideo video;
    std::unique_ptr<engine::SdlDrawListRenderer> drawer;
    std::unique_ptr<engine::SdlFrameTarget> target;
    std::unique_ptr<game::Session> session;
    engine::RenderSystem* render = nullptr;

    bool Start(benchmark::State& state, const std::string& scene, std::optional<int> chapter, std::optional<int> level,
               const std::string& folder) {
        const game::AppOptions options = bench::SessionOptions(scene, chapter, level, folder);
        std::filesystem::remove_all(options.dataDir);
        if (!OpenOffscreen(video, state)) return false;
        drawer = std::make_unique<engine::SdlDrawListRenderer>(video.Renderer());
        drawer->LoadFonts();
        target = std::make_unique<engine::SdlFrameTarget>(video, *drawer);
        session = std::make_unique<game::Session>(options);
        engine::Engine& e = session->GetEngine();
        e.SetService<engine::ITextMeasurer>(std::shared_ptr<engine::ITextMeasurer>(drawer.get(), [](auto*) {}));
        auto system = std::make_unique<engine::RenderSystem>(e, target.get());
        render = system.get();
        e.AddSystem(std::move(system));
        e.GetInput().SetScreenSize(WIDTH, HEIGHT);
        std::string error;
        if (!session->Start(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
    ~Scene() {
        session.reset();  // before the renderer it draws with
        target.reset();
        drawer.reset();
    }
    void Run(double seconds, bool draw) {
        session->GetAutomation().drawThisFrame = draw;
        engine::Engine& e = session->GetEngine();
        const double end = e.Time().time + seconds;
        while (e.Time().time < end) e.Tick(bench::FRAME);
    }
};

// The play scene of bench_play_frame (chapter 0, level 2, after the introduction).
bool StartPlay(Scene& s, benchmark::State& state) {
    if (!s.Start(state, "MainGame", 0, 2, "flickmoor-bench-render-play")) return false;
    s.Run(3.0, false);
    return true;
}

// The chapter map of bench_level_select (three pages, 30 nodes, the marker).
bool StartMap(Scene& s, benchmark::State& state) {
    if (!s.Start(state, "LevelSelect", 0, 0, "flickmoor-bench-render-map")) return false;
    s.Run(1.0, false);
    return true;
}

// Level #1 won by its stored winning launch, the win popup open and its fireworks going up.
bool StartAfterWin(Scene& s, benchmark::State& state) {
    if (!s.Start(state, "MainGame", 0, 0, "flickmoor-bench-render-win")) return false;
    engine::Engine& e = s.session->GetEngine();
    s.session->GetAutomation().drawThisFrame = false;
    auto* controller = game::GameController::Instance();
    for (int i = 0; i < 900 && !(controller && controller->State() == game::E::GameStates::Playing); ++i) {
        e.Tick(bench::FRAME);
        controller = game::GameController::Instance();
    }
    game::Ball* ball = controller ? controller->CurrentBall() : nullptr;
    if (!ball) {
        state.SkipWithError("play did not open");
        return false;
    }
    if (auto* tutorial = game::TutorialManager::Instance(); tutorial && tutorial->isTutorialActive) tutorial->DeActiveTutorial(true);
    ball->ChangeBallState(game::E::BallState::Flying);
    game::LaunchBall(*ball, {1.61792f, 1.39216f});  // level #1's stored drag (tests/data/winning_scripts.jsonl)
    for (int i = 0; i < 900 && ball->CurrentBallState() == game::E::BallState::Flying; ++i) e.Tick(bench::FRAME);
    if (ball->CurrentBallState() != game::E::BallState::Win) {
        state.SkipWithError("the winning launch did not win");
        return false;
    }
    s.Run(3.0, true);  // the popup has arrived; every firework is going
    return true;
}

// One frame drawn whole, the scene standing still: what the rasteriser and playback cost.
void BM_PlaySceneWholeFrame(benchmark::State& state) {
    Scene s;
    if (!StartPlay(s, state)) return;
    s.drawer->SetDamageTracking(false);
    s.session->GetAutomation().drawThisFrame = true;
    for (auto _ : state) {
        s.render->Render();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaySceneWholeFrame)->Unit(benchmark::kMillisecond);

// Frames as the game runs them (logic, then what changed drawn again): clouds drift, the flag
// waves, the water line moves.
void RunningFrames(Scene& s, benchmark::State& state) {
    s.session->GetAutomation().drawThisFrame = true;
    double share = 0;
    for (auto _ : state) {
        s.session->GetEngine().Tick(bench::FRAME);
        share += s.drawer->LastRedrawnShare();
    }
    state.counters["redrawnShare"] = share / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_PlaySceneRunningFrame(benchmark::State& state) {
    Scene s;
    if (StartPlay(s, state)) RunningFrames(s, state);
}
BENCHMARK(BM_PlaySceneRunningFrame)->Unit(benchmark::kMillisecond);

// After a win: the popup and its dimmed backdrop at rest over the course, fireworks bursting
// over both, as the game runs it.
void BM_AfterWinRunningFrame(benchmark::State& state) {
    Scene s;
    if (StartAfterWin(s, state)) RunningFrames(s, state);
}
BENCHMARK(BM_AfterWinRunningFrame)->Unit(benchmark::kMillisecond)->MinTime(3.4);  // two fireworks' periods

// The win popup arriving, again and again: the dim fading in over the moving course, the panel
// growing in, fireworks going on.
void BM_WinArrivalFrame(benchmark::State& state) {
    Scene s;
    if (!StartAfterWin(s, state)) return;
    game::UIInGameManager* hud = game::UIInGameManager::Instance();
    game::UIPopupWin* popup = hud ? hud->uIPopupWin.Get() : nullptr;
    if (!popup) {
        state.SkipWithError("no win popup");
        return;
    }
    s.session->GetAutomation().drawThisFrame = true;
    constexpr int ARRIVAL_FRAMES = static_cast<int>(game::POPUP_POP_TIME * 60 + 0.5f);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % ARRIVAL_FRAMES == 0) game::PlayPopupArrival(*popup->Object(), popup->panel.Get(), popup->dim.Get());
        s.session->GetEngine().Tick(bench::FRAME);
    }
}
BENCHMARK(BM_WinArrivalFrame)->Unit(benchmark::kMillisecond);

// Rasterising the kept pictures of a screen's frame afresh, as the frames that open the
// screen do: the home screen's interface, the chapter map's pages, clouds and marker, and
// level #1's course.
void RasteriseKeptPictures(benchmark::State& state, const std::string& scene, std::optional<int> chapter,
                           std::optional<int> level) {
    Scene s;
    if (!s.Start(state, scene, chapter, level, "flickmoor-bench-render-kept")) return;
    s.Run(1.0, true);
    std::vector<std::shared_ptr<const engine::DrawList>> pictures;
    for (const engine::LayerItem& layer : s.render->LastFrame().Layers())
        if (layer.content) pictures.push_back(layer.content);
    size_t kept = 0, triangles = 0;
    double area = 0;
    for (auto _ : state) {
        kept = 0;
        area = 0;
        for (const auto& picture : pictures) {
            engine::LayerRaster raster;
            kept += raster.Rasterise(*picture, WIDTH, HEIGHT);
            area += static_cast<double>(raster.width) * raster.height;
            benchmark::DoNotOptimize(raster.runs.data());
        }
    }
    state.counters["screens"] = area / (WIDTH * HEIGHT);  // the pictures' boxes, in screens' worth of pixels
    for (const auto& picture : pictures) triangles += picture->Indices().size() / 3;
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["triangles"] = static_cast<double>(triangles);
}
void BM_RasteriseHomePictures(benchmark::State& state) { RasteriseKeptPictures(state, "LevelSelect", std::nullopt, std::nullopt); }
BENCHMARK(BM_RasteriseHomePictures)->Unit(benchmark::kMicrosecond);
void BM_RasteriseMapPictures(benchmark::State& state) { RasteriseKeptPictures(state, "LevelSelect", 0, 0); }
BENCHMARK(BM_RasteriseMapPictures)->Unit(benchmark::kMicrosecond);
void BM_RasteriseLevelPictures(benchmark::State& state) { RasteriseKeptPictures(state, "MainGame", 0, 0); }
BENCHMARK(BM_RasteriseLevelPictures)->Unit(benchmark::kMicrosecond);

// The chapter map's frame (logic and drawing) with every frame drawn whole.
void BM_ChapterMapWholeFrame(benchmark::State& state) {
    Scene s;
    if (!StartMap(s, state)) return;
    s.drawer->SetDamageTracking(false);
    s.session->GetAutomation().drawThisFrame = true;
    for (auto _ : state) s.session->GetEngine().Tick(bench::FRAME);
}
BENCHMARK(BM_ChapterMapWholeFrame)->Unit(benchmark::kMicrosecond);

// The same as the game runs it: only what changed drawn again.
void BM_ChapterMapRunningFrame(benchmark::State& state) {
    Scene s;
    if (StartMap(s, state)) RunningFrames(s, state);
}
BENCHMARK(BM_ChapterMapRunningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
