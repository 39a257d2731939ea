// Speed of the winnability search: launches flown on the bare course, one process, one core.
// Reports simulated flight seconds per wall second, the figure the search's running time
// over every level follows from.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/drag_grid.h"
#include "tools/shot_world.h"

namespace {

// arg 0: level number. Each iteration flies a strip of the grid's drags across the screen.
void BM_SolverFlights(benchmark::State& state) {
    course::ShotWorld world(FLICKMOOR_ASSETS_DIR, static_cast<int>(state.range(0)));
    if (!world.ok) {
        state.SkipWithError("level did not build");
        return;
    }
    double flown = 0, wall = 0;
    int row = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int column = 0; column < course::DragGrid::COLUMNS; ++column) {
            if (!course::DragGrid::Usable(column, row)) continue;
            float seconds = 0;
            world.Shoot(course::DragGrid::Impulse(course::DragGrid::Drag(column, row)), &seconds);
            flown += seconds;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        row = (row + 7) % course::DragGrid::ROWS;
    }
    state.counters["flight_s_per_wall_s"] = wall > 0 ? flown / wall : 0;
}
BENCHMARK(BM_SolverFlights)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
