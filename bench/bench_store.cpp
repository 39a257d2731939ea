// Cost of the durable store on a real disk: a synced set, a transaction of two sets, and a
// get. Each reports the median and 99th percentile of single calls alongside the mean.
// The files live in bench-tmp beside this executable (a build folder on disk, where /tmp may
// be memory), or in $FLICKMOOR_BENCH_DIR.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/sqlite_key_value_store.h"

namespace {

std::filesystem::path BenchDir() {
    if (const char* dir = std::getenv("FLICKMOOR_BENCH_DIR"); dir != nullptr && *dir != '\0') return dir;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "bench-tmp";
    return std::filesystem::current_path() / "bench-tmp";
}

// A fresh store file per benchmark, so earlier runs do not change the file's size.
std::unique_ptr<engine::SqliteKeyValueStore> FreshStore(const char* name) {
    auto file = BenchDir() / name;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto path = file;
        path += suffix;
        std::filesystem::remove(path, ec);
    }
    return engine::SqliteKeyValueStore::Open(file);
}

class Latencies {
public:
    template <typename F>
    void Time(F&& call) {
        auto start = std::chrono::steady_clock::now();
        call();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        if (samples.empty()) return;
        std::sort(samples.begin(), samples.end());
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    }

private:
    std::vector<double> samples;
};

void BM_SetIntDurable(benchmark::State& state) {
    auto store = FreshStore("bench_set.sqlite3");
    if (!store->IsDurable()) {
        state.SkipWithError("store is not on disk");
        return;
    }
    Latencies latencies;
    int32_t value = 0;
    for (auto _ : state) {
        latencies.Time([&] { store->SetInt("coins_collected", ++value); });
    }
    latencies.Report(state);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TransactionOfTwoDurable(benchmark::State& state) {
    auto store = FreshStore("bench_transaction.sqlite3");
    if (!store->IsDurable()) {
        state.SkipWithError("store is not on disk");
        return;
    }
    Latencies latencies;
    int32_t value = 0;
    for (auto _ : state) {
        ++value;
        latencies.Time([&] {
            store->Transaction([&](engine::KeyValueStore::Batch& batch) {
                batch.SetInt("coins_collected", value);
                batch.SetInt("character_3", 1);
            });
        });
    }
    latencies.Report(state);
}
BENCHMARK(BM_TransactionOfTwoDurable)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetInt(benchmark::State& state) {
    auto store = FreshStore("bench_get.sqlite3");
    // A store the size a player's progress reaches: every level's stars and some more.
    store->Transaction([](engine::KeyValueStore::Batch& batch) {
        for (int chapter = 0; chapter < 16; ++chapter) {
            for (int level = 0; level < 10; ++level) {
                batch.SetInt("level_stars_" + std::to_string(chapter) + "_" + std::to_string(level), 3);
            }
        }
        batch.SetInt("coins_collected", 730);
    });
    Latencies latencies;
    int64_t sum = 0;
    for (auto _ : state) {
        latencies.Time([&] { sum += store->GetInt("coins_collected"); });
    }
    benchmark::DoNotOptimize(sum);
    latencies.Report(state);
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
