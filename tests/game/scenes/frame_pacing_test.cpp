// The desktop loop's frame grid and its logged figures: frames start on a grid of 1/rate
// seconds whatever each costs, a late frame is followed at once without losing the grid, and a
// stall moves the grid instead of bursting.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "game/scenes/frame_pacer.h"
#include "game/scenes/frame_stats.h"

namespace game {
namespace {

using Clock = FramePacer::Clock;
using Us = std::chrono::microseconds;

struct PacingCase {
    const char* name;
    std::vector<long> workUs;  // each frame's work, from its start
    std::vector<long> startsUs;  // when each next frame begins
};

void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, FramesBeginOnTheGrid) {
    const PacingCase& c = GetParam();
    FramePacer pacer;
    pacer.SetRate(50);  // 20 ms: whole microseconds, no rounding to reason about
    // Times from the end of the first frame's work, where the grid begins.
    Clock::time_point t = Clock::time_point{} + Us(c.workUs[0]);
    const Clock::time_point anchor = t;
    std::vector<long> starts;
    for (size_t i = 0; i < c.workUs.size(); ++i) {
        if (i > 0) t += Us(c.workUs[i]);  // from this frame's start to the end of its work
        t = std::max(t, pacer.Next(t));   // the next frame's start; one in the past: at once
        starts.push_back(std::chrono::duration_cast<Us>(t - anchor).count());
    }
    EXPECT_EQ(starts, c.startsUs);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Pacing,
    ::testing::Values(
        // Any work under a frame: exactly 20 ms apart, not "what is left, in whole milliseconds".
        PacingCase{"LightFrames", {3000, 1500, 7300, 100}, {20000, 40000, 60000, 80000}},
        // 25 ms of work, then light ones: the next begins at once and the grid catches up.
        PacingCase{"OneLateFrame", {2000, 25000, 1000, 1000}, {20000, 45000, 60000, 80000}},
        // 70 ms of work (a stall): no burst; the grid starts again from its end.
        PacingCase{"AStall", {2000, 70000, 1000, 1000}, {20000, 90000, 110000, 130000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pacing, ANewRateTakesEffectOnTheNextFrameAndNoneCountsAsSixty) {
    FramePacer pacer;
    const Clock::time_point t0{};
    EXPECT_EQ(pacer.Next(t0) - t0, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60)));
    pacer.SetRate(0);
    const Clock::time_point t1 = pacer.Next(t0 + Us(1000));
    pacer.SetRate(100);
    EXPECT_EQ(std::chrono::duration_cast<Us>(pacer.Next(t1) - t1).count(), 10000);
    pacer.Restart();
    const Clock::time_point later = t1 + std::chrono::seconds(5);
    EXPECT_EQ(std::chrono::duration_cast<Us>(pacer.Next(later) - later).count(), 10000);
}

TEST(FrameSummary, MedianAndP99ByNearestRankAndTheRateOverTheSpan) {
    std::vector<double> cpu;
    for (int i = 1; i <= 200; ++i) cpu.push_back(i * 0.1);  // 0.1 .. 20.0 ms, shuffled below
    std::swap(cpu[0], cpu[199]);
    const FrameSummary s = Summarise(cpu, 4.0);
    EXPECT_DOUBLE_EQ(s.framesPerSecond, 50.0);
    EXPECT_NEAR(s.cpuMedianMs, 10.0, 1e-9);  // rank 100
    EXPECT_NEAR(s.cpuP99Ms, 19.8, 1e-9);     // rank 198
    const FrameSummary none = Summarise({}, 1.0);
    EXPECT_EQ(none.framesPerSecond, 0);
    EXPECT_EQ(none.cpuP99Ms, 0);
    EXPECT_EQ(Summarise({3.0}, 0).cpuMedianMs, 3.0);
}

}  // namespace
}  // namespace game
