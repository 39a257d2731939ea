// How long shots keep a player waiting: random drags on the bare course of each level, with
// the longest times from the launch to the result and from the ball's last movement to its
// loss, and the shots that took them (to follow with `course_tool shot`).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "game/core/e.h"
#include "game/scenes/shot_sweep.h"
#include "tools/course_tool_modes.h"

namespace course {

namespace {

// Seconds after which a shot is given up; it then still counts as Flying, which Sweep reports at
// its end.
constexpr float MAX_FLIGHT = 30.0f;
constexpr std::size_t WORST_SHOWN = 5;

// The impulse has nine significant digits, enough for a float to read back unchanged, so pasting
// it into the `shot` command repeats the same launch.
void PrintShot(const game::SweptShot& s) {
    std::printf("    level %d  drag (%6.2f, %6.2f)  impulse %.9g %.9g  %s after %.2f s, still for %.2f s\n", s.level,
                s.drag.x, s.drag.y, s.impulse.x, s.impulse.y, game::Name(s.flight.outcome), s.flight.Seconds(),
                s.flight.StillSeconds());
}

// Shots that were not lost give 0, so they never raise the longest wait and sort behind every loss
// that had one.
float StillBeforeLoss(const game::SweptShot& s) {
    return s.flight.outcome == game::E::BallState::Dead ? s.flight.StillSeconds() : 0.0f;
}

}  // namespace

int Sweep(const std::string& assets, const std::vector<int>& levels, int drags, uint64_t seed) {
    std::string error;
    // The drags are drawn once and handed over for all the levels, so the levels are compared on
    // the same set.
    std::vector<game::SweptShot> shots = game::SweepLevels(assets, levels, game::SweepDrags(drags, seed), MAX_FLIGHT, &error);
    if (!error.empty()) spdlog::error("{}", error);
    // An error alone does not stop the report: the shots that were made are still shown, and the
    // exit code at the end tells of the failure.
    if (shots.empty()) return 1;
    for (int level : levels) {
        int n = 0, wins = 0;
        float longest = 0, still = 0;
        for (const auto& s : shots) {
            if (s.level != level) continue;
            ++n;
            wins += s.flight.outcome == game::E::BallState::Win;
            longest = std::max(longest, s.flight.Seconds());
            still = std::max(still, StillBeforeLoss(s));
        }
        // A level without shots gets no line, as its zeros would look like results.
        if (n) std::printf("level %d: %d drags, %d win; longest to the result %.2f s, longest still before a loss %.2f s\n",
                           level, n, wins, longest, still);
    }
    // Each ranking sorts its own copy and spans all levels together, so one slow level can fill
    // the whole list.
    auto byResult = shots;
    std::sort(byResult.begin(), byResult.end(),
              [](const auto& a, const auto& b) { return a.flight.frames > b.flight.frames; });
    std::printf("%zu drags; longest from the launch to the result:\n", shots.size());
    for (std::size_t i = 0; i < byResult.size() && i < WORST_SHOWN; ++i) PrintShot(byResult[i]);
    auto byStill = shots;
    std::sort(byStill.begin(), byStill.end(), [](const auto& a, const auto& b) { return StillBeforeLoss(a) > StillBeforeLoss(b); });
    std::printf("longest from the ball's last movement to its loss:\n");
    for (std::size_t i = 0; i < byStill.size() && i < WORST_SHOWN; ++i) PrintShot(byStill[i]);
    // For a shot still in flight the time shown is just the limit, not its real wait, so the sweep
    // does not count as a success.
    const bool unfinished = std::any_of(shots.begin(), shots.end(),
                                        [](const auto& s) { return s.flight.outcome == game::E::BallState::Flying; });
    if (unfinished) std::printf("some shots were still in flight after %.0f s\n", MAX_FLIGHT);
    return error.empty() && !unfinished ? 0 : 1;
}

}  // namespace course
