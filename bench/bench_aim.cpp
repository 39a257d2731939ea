// Cost of one aiming frame: the aim controller placing 30 dots on the ballistic path and
// the dots' own step (up to 31 line casts against a hilly chain terrain, the colours, the
// camera's climb request). The pointer moves every frame so the whole aim runs. Reports
// the median and 99th percentile, and the allocations made per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/aim/player_character.h"
#include "game/aim/trajectory_controller.h"
#include "game/aim/trajectory_dot_controller.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/level/course_layers.h"
#include "game/scenes/main_game_aim.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

struct AimingLevel {
    Engine engine;
    game::TrajectoryController* aimer = nullptr;
    game::TrajectoryDotController* dots = nullptr;

    AimingLevel() {
        engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
        game::DefineCourseLayers(engine.Layers());
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        Scene& scene = *engine.Scenes().ActiveScene();
        // Hills under the whole screen, so the path meets the ground late in the list.
        GameObject* ground = scene.CreateObject("Terrain");
        ground->SetLayer(game::TERRAIN_LAYER_INDEX);
        std::vector<Vec2> points;
        for (float x = -30; x <= 30; x += 0.25f) points.push_back({x, -6 + 1.2f * std::sin(x * 0.35f)});
        ground->AddComponent<ChainCollider2D>()->SetPoints(points);

        const game::AimObjects aim = game::BuildAimObjects(scene);
        GameObject* ballObject = scene.CreateObject("Ball");
        ballObject->GetTransform().SetPosition({-13, -4, 0});
        ballObject->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        ballObject->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        aimer = ballObject->AddComponent<game::TrajectoryController>();
        game::AuthorBallAim(*aimer);
        auto* ball = ballObject->AddComponent<game::Ball>();
        auto* controller = scene.CreateObject("GameController")->AddComponent<game::GameController>();
        controller->trajectoryDots = aim.dots;
        controller->playerCharacter = aim.golfer;
        controller->SetCurrentBall(ball);
        dots = aim.dots->GetComponent<game::TrajectoryDotController>();
        engine.Tick(1.0f / 60);
        controller->SetState(game::E::GameStates::Playing);
        engine.GetInput().FeedMouseButton(0, true, {960, 540});
        engine.Tick(1.0f / 60);
    }

    /// The pointer moves a little, then the aim and the dots run as in a frame.
    void Frame(int i) {
        engine.GetInput().BeginFrame();
        const float wobble = static_cast<float>(i % 16) * 4.0f;
        engine.GetInput().FeedMouseMove({1100 + wobble, 420 - wobble});
        aimer->Update();
        dots->LateUpdate();
    }
};

void BM_AimingFrame(benchmark::State& state) {
    AimingLevel level;
    for (int i = 0; i < 64; ++i) level.Frame(i);  // warm: dots placed, camera climbing
    std::vector<double> samples;
    samples.reserve(1 << 20);
    long frames = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        level.Frame(static_cast<int>(frames));
        const auto t1 = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity()) samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++frames;
    }
    const long made = allocations.load() - before;
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0;
    state.counters["contact_index"] = level.dots->LowestHiddenPointIndex();
}
BENCHMARK(BM_AimingFrame);

}  // namespace

BENCHMARK_MAIN();
