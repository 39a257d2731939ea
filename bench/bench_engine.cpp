// Frame overhead of the engine core with a scene of idle objects.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

struct Idle : engine::Component {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    e.Scenes().Register("Bench", [count](engine::Scene& s) {
        for (int i = 0; i < count / 10; ++i) {
            engine::GameObject* parent = s.CreateObject("group");
            parent->AddComponent<Idle>();
            for (int k = 0; k < 9; ++k) parent->CreateChild("item")->AddComponent<Idle>();
        }
    });
    e.Scenes().LoadScene("Bench");
    e.Scenes().ActivatePending();
    e.Tick(0);
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    state.SetLabel(std::to_string(count) + " objects");
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
