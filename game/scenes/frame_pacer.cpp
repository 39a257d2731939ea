/*
 * Moves one deadline forward by a fixed period per call, counted from the first call.
 */
#include "game/scenes/frame_pacer.h"

namespace game {

void FramePacer::SetRate(double framesPerSecond) {
    const double rate = framesPerSecond > 0 ? framesPerSecond : 60.0;
    period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    if (!started) {
        started = true;
        deadline = now;
    }
    deadline += period;
    // At 60 frames a second the period is about 16.7 ms: 10 ms late keeps the grid, 20 ms late
    // restarts it at `now`.
    if (now - deadline > period) deadline = now;
    return deadline;
}

}  // namespace game
