// Cost of one physics step of a small level: hilly chain terrain of 200 points, ten crates
// resting on it, a water trigger, and a ball that is launched again and again, so there are
// always contacts to dispatch. Reports the median and 99th percentile of single steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace engine;

// Builds a level once, then times physics steps one by one while a counter on the ball tallies the
// collision and trigger callbacks it receives. One height function shapes the terrain and places
// everything on it, so objects start above the ground wherever they stand. The constructor
// launches the ball and runs the settling steps before the benchmark loop begins, and the loop
// then relaunches the ball at a fixed interval.
struct ContactCounter : Component {
    long events = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Collision2D&) override { ++events; }
    void OnCollisionExit2D(const Collision2D&) override { ++events; }
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
};

// Two sines of different wavelength; the height stays within 1.6 of zero.
float Ground(float x) { return 1.2f * std::sin(x * 0.35f) + 0.4f * std::sin(x * 1.3f); }

struct SmallLevel {
    Engine engine;
    PhysicsWorld* physics;
    Rigidbody2D* ball = nullptr;
    ContactCounter* counter = nullptr;

    SmallLevel() {
        physics = engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
        engine.Scenes().Register("Bench", [](Scene&) {});
        engine.Scenes().LoadScene("Bench");
        engine.Scenes().ActivatePending();
        Scene& s = *engine.Scenes().ActiveScene();

        std::vector<Vec2> pts;
        for (int i = 0; i < 200; ++i) {
            // Dividing by 199, the number of gaps, puts the first point at -20 and the last at
            // exactly 20, about 0.2 apart.
            float x = -20 + 40.0f * i / 199;
            pts.push_back({x, Ground(x)});
        }
        s.CreateObject("Terrain")->AddComponent<ChainCollider2D>()->SetPoints(pts);

        GameObject* water = s.CreateObject("Water");
        water->GetTransform().SetPosition(Vec2{8, Ground(8)});
        auto* w = water->AddComponent<BoxCollider2D>();
        w->SetSize({3, 1.5f});
        w->SetIsTrigger(true);

        for (int i = 0; i < 10; ++i) {
            GameObject* crate = s.CreateObject("Crate");
            // Crates stand 3 apart from -15 to 12, each dropped from one unit above the ground.
            float x = -15 + 3.0f * i;
            crate->GetTransform().SetPosition(Vec2{x, Ground(x) + 1});
            crate->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
            crate->AddComponent<Rigidbody2D>();
        }

        GameObject* b = s.CreateObject("Ball");
        b->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        b->GetComponent<CircleCollider2D>()->SetBounciness(0.4f);
        counter = b->AddComponent<ContactCounter>();
        ball = b->AddComponent<Rigidbody2D>();
        ball->SetLinearDrag(0.1f);
        Launch();
        // Two simulated seconds; the ball is already in motion during them.
        for (int i = 0; i < 100; ++i) physics->FixedStep(0.02f);  // crates settle
    }

    void Launch() {
        ball->SetPosition({-18, Ground(-18) + 1});
        // Clears what is left of the last flight, otherwise the impulse would add to it.
        ball->SetVelocity({});
        // Scaling by mass makes the change in velocity (3.5, 2) whatever the ball weighs.
        ball->AddForce(Vec2{3.5f, 2.0f} * ball->Mass(), ForceMode2D::Impulse);
    }
};

void BM_PhysicsStepSmallLevel(benchmark::State& state) {
    SmallLevel level;
    std::vector<double> samples;
    samples.reserve(1 << 16);
    int step = 0;
    for (auto _ : state) {
        // Every 200 steps is 4 simulated seconds. The relaunch comes before the clock is read, so
        // it is in no sample.
        if (++step % 200 == 0) level.Launch();  // keep the ball flying and bouncing
        auto start = std::chrono::steady_clock::now();
        level.physics->FixedStep(0.02f);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    // With 1000 sorted samples the median is index 500 and the 99th percentile index 990.
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    // A running total since the level was built, settling steps included, not a figure per step.
    state.counters["callbacks"] = static_cast<double>(level.counter->events);
}
BENCHMARK(BM_PhysicsStepSmallLevel)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
