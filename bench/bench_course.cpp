// Cost of the course: building a level (template, data file, placing its
// objects, their physics bodies) and one physics step of a built level with the ball in
// flight and its contacts dispatched to the ball's components. Medians of single runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/resources/resources.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_course.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Course {
    engine::Engine engine;
    engine::Resources* resources = nullptr;
    engine::Scene* scene = nullptr;
    game::LevelTileLoader* loader = nullptr;

    Course() {
        engine.SetHeadless(true);
        resources = &game::EnsureCourseWorld(engine, FLICKMOOR_ASSETS_DIR);
        engine.Scenes().Register("Bench", [this](engine::Scene& s) {
            scene = &s;
            loader = game::BuildCourseObjects(s);
        });
        engine.Scenes().LoadScene("Bench");
        engine.Scenes().ActivatePending();
    }
    engine::GameObject* Build(int level) {
        loader->levelNumber = level;
        if (!loader->LoadLevelTile()) return nullptr;
        return scene->Find("Level_" + std::to_string(level));
    }
};

void Report(benchmark::State& state, std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

// arg 0: level number; arg 1: 1 when the templates are read and parsed again each time.
void BM_BuildLevel(benchmark::State& state) {
    Course course;
    const int level = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    std::vector<double> samples;
    for (auto _ : state) {
        if (cold) course.resources->ClearCache();
        auto start = Clock::now();
        engine::GameObject* built = course.Build(level);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        state.PauseTiming();
        if (!built) {
            state.SkipWithError("level did not build");
            break;
        }
        course.engine.DestroyImmediate(built);
        // As in play, a step follows: Box2D's pending broad-phase moves are flushed, not
        // left to pile up across builds.
        course.engine.GetSystem<engine::PhysicsWorld>()->FixedStep(0.02f);
        state.ResumeTiming();
    }
    if (!samples.empty()) Report(state, samples);
}
// Every level there is, warm (as a replay builds it) and cold.
void EveryLevel(benchmark::internal::Benchmark* b) {
    for (int n = 0; n < 160; ++n)
        if (std::filesystem::exists(std::string(FLICKMOOR_ASSETS_DIR) + "/Map/Level_" + std::to_string(n) + ".json"))
            for (int cold : {0, 1}) b->Args({n, cold});
}
BENCHMARK(BM_BuildLevel)->Apply(EveryLevel)->MinTime(0.2);

void BM_StepLevelBallInFlight(benchmark::State& state) {
    Course course;
    const int level = static_cast<int>(state.range(0));
    if (!course.Build(level)) {
        state.SkipWithError("level did not build");
        return;
    }
    game::Ball* ball = game::BuildBall(*course.scene->CreateObject("Ball"));
    course.engine.Tick(0);
    auto* physics = course.engine.GetSystem<engine::PhysicsWorld>();
    auto launch = [&] {
        ball->ResetBallVariables();
        physics->FixedStep(0.02f);
        ball->ChangeBallState(game::E::BallState::Flying);
        game::LaunchBall(*ball, {2.6f, 1.9f});
    };
    launch();
    std::vector<double> samples;
    int step = 0;
    for (auto _ : state) {
        // Relaunched before it could come to rest: always flying, bouncing or rolling.
        if (++step % 120 == 0 || ball->CurrentBallState() != game::E::BallState::Flying) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        auto start = Clock::now();
        physics->FixedStep(0.02f);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, samples);
    // How far the ball got from the tee on its last flight: it was moving, not resting.
    state.counters["last_x"] = ball->GetTransform().Position().x;
    state.counters["speed"] = engine::Vec2::Distance(ball->ballRigidbody->Velocity(), {});
}
BENCHMARK(BM_StepLevelBallInFlight)->Arg(0)->Arg(6)->Arg(9)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
