// Frame overhead of the engine core with a scene of idle objects; what the sound library
// costs a window's start-up (the main track, made before the first frame) and the longest
// slice it makes between frames afterwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

// Times frames over objects whose update only bumps a counter, so the figure is mostly the
// engine's own work, then times the making of sounds. The frame benchmark builds its scene once
// and ticks it; the two sound benchmarks construct a new library in every iteration, so each one
// starts from a fresh object.
struct Idle : engine::Component {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    e.Scenes().Register("Bench", [count](engine::Scene& s) {
        // A group is one parent and nine children, so 1000 gives 100 groups and 1000 components; a
        // count that is not a multiple of ten is rounded down.
        for (int i = 0; i < count / 10; ++i) {
            engine::GameObject* parent = s.CreateObject("group");
            parent->AddComponent<Idle>();
            for (int k = 0; k < 9; ++k) parent->CreateChild("item")->AddComponent<Idle>();
        }
    });
    e.Scenes().LoadScene("Bench");
    e.Scenes().ActivatePending();
    // One zero-length frame outside the timed loop keeps one-off first-frame work out of the
    // figure.
    e.Tick(0);
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    state.SetLabel(std::to_string(count) + " objects");
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SoundLibraryMainTrack(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundLibrary library;
        benchmark::DoNotOptimize(library.Get(engine::SoundLibrary::MUSIC_1)->Samples().data());
    }
}
BENCHMARK(BM_SoundLibraryMainTrack)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SoundLibraryRestBetweenFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double longest = 0.0;
    int slices = 0;
    for (auto _ : state) {
        engine::SoundLibrary library;
        library.Get(engine::SoundLibrary::MUSIC_1)->Samples();  // made at start-up
        for (bool more = true; more;) {
            const auto start = Clock::now();
            more = library.MakeSome(0.0);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // The last call, the one that returns false, is timed and counted too.
            ++slices;
        }
    }
    state.counters["longest_slice_ms"] = longest;
    // An average per iteration, while the longest slice is the worst over all iterations.
    state.counters["slices"] = slices / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SoundLibraryRestBetweenFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
