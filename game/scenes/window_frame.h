#pragma once
// One frame of the game in a window: events in, one Tick, present, the first-frame log and
// the frame statistics. The desktop loop and the browser's animation frames both run it.
#include <chrono>

#include "engine/platform/sdl/sdl_events.h"
#include "game/scenes/frame_stats.h"

namespace game {

class Display;
class Session;

class WindowFrame {
public:
    WindowFrame(Session& session, Display& display, std::chrono::steady_clock::time_point started);

    /// Runs one frame; false once the window asks to close (nothing was ticked then).
    bool Run();
    /// Work that waits for the time a frame leaves over, given the frame's budget in seconds.
    void PrepareBetweenFrames(double budget);
    /// When the last frame started.
    std::chrono::steady_clock::time_point FrameStart() const { return frameStart; }
    /// The frame statistics' report and the trace's last lines, when the loop ends.
    void Finish();

private:
    Session& session;
    Display& display;
    std::chrono::steady_clock::time_point started;
    engine::SdlEventPump pump;
    FrameStats stats;
    bool first = true;
    std::chrono::steady_clock::time_point last;
    std::chrono::steady_clock::time_point frameStart;
};

}  // namespace game
