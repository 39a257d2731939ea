#pragma once
// What a window run costs, logged every few seconds and whenever the scene changes, so a
// change can be compared in one run:
//   window: MainGame 60.0 frames/s, frame CPU median 2.10 ms, p99 5.30 ms, RSS 71.2 MB
// The CPU is the main thread's for the frame's work (events, the frame, presenting), without
// the sleep between frames.
#include <chrono>
#include <string>
#include <vector>

namespace game {

struct FrameSummary {
    double framesPerSecond = 0;
    double cpuMedianMs = 0;
    double cpuP99Ms = 0;
};

/// Median and 99th percentile (nearest rank) of `cpuMs`; the rate is frames over `seconds`.
FrameSummary Summarise(std::vector<double> cpuMs, double seconds);
/// The process's resident memory in megabytes; 0 where it cannot be read.
double ResidentMegabytes();
/// The main thread's CPU time so far, in milliseconds (the wall clock where there is none).
double ThreadCpuMs();

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double REPORT_SECONDS = 10.0;

    /// One frame that began at `start` (its wall clock) and used `cpuMs` of the thread's time,
    /// in `phase` (the scene's name). A new phase, or one that has run REPORT_SECONDS, first
    /// reports the frames before this one.
    void Add(const std::string& phase, Clock::time_point start, double cpuMs);
    /// Logs what was gathered since the last report, if anything.
    void Report(Clock::time_point now);

private:
    std::string phase;
    Clock::time_point since;
    std::vector<double> cpu;
};

}  // namespace game
