// Cost of drawing a busy play-scene-like frame at 1920x1080 in the offscreen software renderer:
// sky gradient, five hills and terrain of 200 points each, 40 circles, 30 preview dots, the
// outlined ball and 10 outlined HUD texts (one changing every frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/draw_list.h"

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

void BM_DrawFrameOffscreen(benchmark::State& state) {
    engine::SdlVideo video;
    engine::VideoConfig config;
    config.width = WIDTH;
    config.height = HEIGHT;
    config.headless = true;
    if (!video.Open(config)) {
        state.SkipWithError(video.LastError().c_str());
        return;
    }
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

}  // namespace

BENCHMARK_MAIN();
