/*
 * Gathers the CPU time of frames and logs a summary of each batch. Add closes the old batch before
 * it stores the new frame, so a batch never mixes two phases. An empty `cpu` means that the next
 * frame opens a batch and sets its start.
 */
#include "game/scenes/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include <spdlog/spdlog.h>
#include <unistd.h>

namespace game {

namespace {

// Ten values give rank 5 (index 4) for 0.5 and rank 10 (index 9) for 0.99. `sorted` must not be
// empty, which Summarise makes sure of.
double NearestRank(const std::vector<double>& sorted, double fraction) {
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameSummary Summarise(std::vector<double> cpuMs, double seconds) {
    FrameSummary s;
    if (cpuMs.empty()) return s;
    std::sort(cpuMs.begin(), cpuMs.end());
    s.framesPerSecond = seconds > 0 ? static_cast<double>(cpuMs.size()) / seconds : 0;
    s.cpuMedianMs = NearestRank(cpuMs, 0.5);
    s.cpuP99Ms = NearestRank(cpuMs, 0.99);
    return s;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second number in statm is the resident size, counted in pages.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void FrameStats::Add(const std::string& framePhase, Clock::time_point start, double cpuMs) {
    // The frame beginning at `start` belongs to the next batch: 600 frames begun in the 10 seconds
    // before it make 60 a second.
    const bool due = !cpu.empty() && std::chrono::duration<double>(start - since).count() >= REPORT_SECONDS;
    if (framePhase != phase || due) {
        Report(start);
        phase = framePhase;
    }
    if (cpu.empty()) since = start;
    cpu.push_back(cpuMs);
}

void FrameStats::Report(Clock::time_point now) {
    if (cpu.empty()) return;
    // The frames that began over [since, now).
    const double seconds = std::chrono::duration<double>(now - since).count();
    // Counted before the move below, which leaves `cpu` in an unspecified state until it is
    // cleared.
    const size_t frames = cpu.size();
    const FrameSummary s = Summarise(std::move(cpu), seconds);
    cpu.clear();
    spdlog::info("window: {} {:.1f} frames/s, frame CPU median {:.2f} ms, p99 {:.2f} ms, RSS {:.1f} MB ({} frames)",
                 phase, s.framesPerSecond, s.cpuMedianMs, s.cpuP99Ms, ResidentMegabytes(), frames);
}

}  // namespace game
