#pragma once
// A headless game session drawing through the offscreen software renderer at 1920x1080, for
// the frame benchmarks: the game as it runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/automation.h"
#include "engine/render/render_system.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"

namespace bench {

inline constexpr float FRAME = 1.0f / 60.0f;

/// A headless run opening `scene`, on a chosen level when `chapter` and `level` are given.
inline game::AppOptions SessionOptions(const std::string& scene, std::optional<int> chapter, std::optional<int> level,
                                       const std::string& dataFolder) {
    game::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.chapter = chapter;
    o.level = level;
    o.assetsDir = FLICKMOOR_ASSETS_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / dataFolder).string();
    o.screenWidth = 1920;
    o.screenHeight = 1080;
    return o;
}

struct BenchSession {
    game::Display display;
    std::unique_ptr<game::Session> session;
    engine::RenderSystem* render = nullptr;

    /// False, with the benchmark marked skipped, when no display or session could start.
    bool Start(benchmark::State& state, const game::AppOptions& options) {
        std::string error;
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
    void SetDrawing(bool draw) { session->GetAutomation().drawThisFrame = draw; }
    /// Runs `seconds` of game time, drawing the frames or not.
    void Run(double seconds, bool draw) {
        SetDrawing(draw);
        const double end = E().Time().time + seconds;
        while (E().Time().time < end) E().Tick(FRAME);
    }
};

}  // namespace bench
