#pragma once
// When the desktop loop starts its next frame: frames begin on a fixed grid of 1/rate
// seconds, so sleeping to the next start (not for "what is left, in whole milliseconds")
// keeps the rate at the target whatever each frame costs. A frame that ends late is followed
// at once and the grid goes on; one that ends more than a whole frame late (a stall, a
// dragged window) moves the grid, so no burst of frames tries to make the time up.
#include <chrono>

namespace game {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Frames per second; 0 or less counts as 60.
    void SetRate(double framesPerSecond);
    /// Called once a frame, after its work, at `now`: when the next frame should begin (now
    /// or in the past: begin at once).
    Clock::time_point Next(Clock::time_point now);
    /// The next frame starts a fresh grid (after time in the background).
    void Restart() { started = false; }

private:
    Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Clock::time_point deadline;
    bool started = false;
};

}  // namespace game
