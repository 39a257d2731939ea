#include "game/scenes/window_loop.h"

#include <algorithm>
#include <thread>

#include "game/scenes/display.h"
#include "game/scenes/frame_pacer.h"
#include "game/scenes/session.h"
#include "game/scenes/window_frame.h"

namespace game {

namespace {

// How long a frame in the background waits: the game is frozen, only reminders fall due.
constexpr auto BACKGROUND_WAIT = std::chrono::milliseconds(100);

}  // namespace

int RunWindow(Session& session, Display& display, std::chrono::steady_clock::time_point started) {
    using clock = std::chrono::steady_clock;
    engine::Engine& engine = session.GetEngine();
    WindowFrame frame(session, display, started);
    FramePacer pacer;
    while (frame.Run()) {
        if (engine.ApplicationPaused()) {
            std::this_thread::sleep_for(BACKGROUND_WAIT);
            pacer.Restart();
            continue;
        }
        // Sleep only between frames, never inside one, up to the next frame's start on a
        // fixed grid; where presenting waits for a display at about the target rate, that
        // wait is the pacing already.
        const int target = std::max(1, engine.TargetFrameRate());
        frame.PrepareBetweenFrames(1.0 / target);
        const int vsync = display.Video().VsyncRate();
        if (vsync > 0 && vsync <= target + 2) continue;
        pacer.SetRate(target);
        std::this_thread::sleep_until(pacer.Next(clock::now()));
    }
    frame.Finish();
    return 0;
}

}  // namespace game
