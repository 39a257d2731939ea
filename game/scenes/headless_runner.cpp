/*
 * Plays a timed script against the engine in steps of 1/60 s, without waiting for real time. In
 * each frame the due script actions come first, then the queued steps, then the tick, then the due
 * screenshots, so input is in place before the tick that should see it. Gestures that last several
 * frames feed their first event at once and queue the rest. A failure goes to the trace and stderr
 * and ends the run with code 2.
 */
#include "game/scenes/headless_runner.h"

#include <cstdio>
#include <algorithm>
#include <functional>

#include <spdlog/spdlog.h>

#include "engine/core/automation.h"
#include "engine/core/input.h"

namespace game {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int SHOT_MOVE_FRAMES = 6;

struct Step {
    uint64_t frame;
    std::function<void()> run;
};

class Runner {
public:
    explicit Runner(Session& s) : session(s), engine(s.GetEngine()), input(engine.GetInput()), hooks(s.GetAutomation()) {}

    int Run(const std::vector<ScriptAction>& script, const FrameWatch& afterFrame) {
        const AppOptions& opts = session.Options();
        // A copy, because a saved shot is marked by clearing its file name.
        auto shots = opts.screenshots;
        if (!shots.empty() && !hooks.saveScreenshot) return Fail("--screenshot needs rendering, which this build cannot do yet");
        std::size_t next = 0;
        const double end = opts.seconds;
        for (uint64_t frame = 0;; ++frame) {
            // Multiplied rather than summed, so rounding does not pile up. FRAME as a float is
            // slightly above 1/60, which puts frame 60 at about 1.00000005: an action at t = 1
            // runs in that frame, and a run of 1 second ends before it.
            const double now = frame * static_cast<double>(FRAME);
            if (now > end + 1e-9) break;
            // Stops at the first action that is not due, so the script must be in time order; an
            // earlier time placed after a later one waits for it.
            while (next < script.size() && script[next].t <= now + 1e-9) {
                if (!Schedule(script[next], frame)) return 2;
                ++next;
            }
            // Steps run after the frame's new actions: a press scripted for the frame after a
            // click is fed before that click's release.
            while (!steps.empty() && steps.front().frame <= frame) {
                Step step = std::move(steps.front());
                steps.erase(steps.begin());
                step.run();
                if (failed) return 2;
            }
            // Decided before the tick with the same test as the saving loop below, so a frame that
            // gets saved was also asked to be drawn.
            bool shoot = false;
            for (auto& s : shots) shoot = shoot || (s.time <= now + 1e-9 && !s.file.empty());
            hooks.drawThisFrame = shoot;
            // The first tick takes no time, so game time after a tick matches `now`.
            engine.Tick(frame == 0 ? 0.0f : FRAME);
            for (auto& s : shots) {
                // A shot goes to the first frame at or after its time: 0.02 s is taken in frame 2,
                // at about 0.033 s.
                if (s.file.empty() || s.time > now + 1e-9) continue;
                if (!hooks.saveScreenshot(s.file)) return Fail("cannot save the screenshot " + s.file);
                s.file.clear();
            }
            if (afterFrame && !afterFrame()) break;
        }
        engine.GetTrace().Flush();
        return 0;
    }

private:
    // Returns the exit code, so Run can return the call itself. Functions that return bool write
    // `Fail(...) == 0`, which is false because the code is 2.
    int Fail(const std::string& message) {
        failed = true;
        engine.GetTrace().Write("error", {{"message", message}});
        engine.GetTrace().Flush();
        std::fprintf(stderr, "flickmoor: %s\n", message.c_str());
        return 2;
    }

    void Queue(Step step) {
        // upper_bound places a step behind those of the same frame, so events queued for one frame
        // are fed in the order they were queued.
        auto at = std::upper_bound(steps.begin(), steps.end(), step.frame,
                                   [](uint64_t f, const Step& s) { return f < s.frame; });
        steps.insert(at, std::move(step));
    }

    /// A script position in device pixels (y down).
    bool DevicePoint(const ScriptAction& a, engine::Vec2& out) {
        if (!a.world) {
            out = a.point;
            return true;
        }
        if (!hooks.worldToDevice) return Fail("script line " + std::to_string(a.line) + ": world positions need the camera, which does not exist yet") == 0;
        auto p = hooks.worldToDevice(a.point);
        if (!p) return Fail("script line " + std::to_string(a.line) + ": no camera to convert the world position") == 0;
        out = *p;
        return true;
    }

    // Uses just button 0 or finger 0, so scripted gestures that overlap share one pointer.
    void Pointer(bool mouse, engine::TouchPhase phase, engine::Vec2 p) {
        if (mouse) {
            if (phase == engine::TouchPhase::Began) input.FeedMouseButton(0, true, p);
            else if (phase == engine::TouchPhase::Ended) input.FeedMouseButton(0, false, p);
            else input.FeedMouseMove(p);
        } else {
            input.FeedTouch(0, phase, p);
        }
    }

    // Feeds what belongs to this frame and queues the later parts. False means that Fail has
    // already reported the reason.
    bool Schedule(const ScriptAction& a, uint64_t frame) {
        const std::string where = "script line " + std::to_string(a.line) + ": ";
        switch (a.kind) {
            case ScriptActionKind::Down:
            case ScriptActionKind::Move:
            case ScriptActionKind::Up: {
                engine::Vec2 p;
                if (!DevicePoint(a, p)) return false;
                auto phase = a.kind == ScriptActionKind::Down ? engine::TouchPhase::Began
                             : a.kind == ScriptActionKind::Move ? engine::TouchPhase::Moved
                                                                : engine::TouchPhase::Ended;
                Pointer(a.mouse, phase, p);
                return true;
            }
            case ScriptActionKind::Shot: {
                if (!hooks.canShoot || !hooks.pixelsPerWorldUnit) return Fail(where + "\"shot\" needs the aiming controls, which do not exist yet") == 0;
                if (!hooks.canShoot()) return Fail(where + "\"shot\" needs a scene with a ball to aim") == 0;
                engine::Vec2 centre{input.ScreenWidth() / 2.0f, input.ScreenHeight() / 2.0f};
                float ppu = hooks.pixelsPerWorldUnit();
                // World y points up and device y down, hence the minus: an offset of (-2, -1) at
                // 50 pixels per unit becomes (-100, 50).
                engine::Vec2 offset{a.offset.x * ppu, -a.offset.y * ppu};  // fixed in pixels now
                bool mouse = a.mouse;
                Pointer(mouse, engine::TouchPhase::Began, centre);
                // The drag goes in equal parts from the screen centre: with that offset, move 3 of
                // 6 is at (-50, 25) from it and move 6 at the full offset.
                for (int i = 1; i <= SHOT_MOVE_FRAMES; ++i) {
                    engine::Vec2 p = centre + offset * (static_cast<float>(i) / SHOT_MOVE_FRAMES);
                    Queue({frame + i, [this, mouse, p] { Pointer(mouse, engine::TouchPhase::Moved, p); }});
                }
                engine::Vec2 last = centre + offset;
                // Released one frame after the last move and at the same point, so a shot begun in
                // frame 10 ends in frame 17.
                Queue({frame + SHOT_MOVE_FRAMES + 1, [this, mouse, last] { Pointer(mouse, engine::TouchPhase::Ended, last); }});
                return true;
            }
            case ScriptActionKind::Click: {
                if (!hooks.uiTargetCenter) return Fail(where + "\"click\" needs the interface, which does not exist yet") == 0;
                // The centre is looked up once; the release lands on the same point even if the
                // object has moved by then.
                auto c = hooks.uiTargetCenter(a.text);
                if (!c) return Fail(where + "no visible interface object named \"" + a.text + "\"") == 0;
                bool mouse = a.mouse;
                engine::Vec2 p = *c;
                Pointer(mouse, engine::TouchPhase::Began, p);
                Queue({frame + 1, [this, mouse, p] { Pointer(mouse, engine::TouchPhase::Ended, p); }});
                return true;
            }
            case ScriptActionKind::Key: {
                engine::Key k = engine::KeyFromName(a.text);
                input.FeedKey(k, true);
                // The key is held for exactly one tick, this frame's.
                Queue({frame + 1, [this, k] { input.FeedKey(k, false); }});
                return true;
            }
            case ScriptActionKind::App:
                // Any text other than "pause" resumes.
                engine.SetApplicationPaused(a.text == "pause");
                return true;
            case ScriptActionKind::Ad:
                if (!hooks.finishAd) return Fail(where + "\"ad\" needs the rewarded video service, which does not exist yet") == 0;
                if (!hooks.finishAd(a.text == "complete")) return Fail(where + "no rewarded video is showing") == 0;
                return true;
        }
        return true;
    }

    Session& session;
    engine::Engine& engine;
    engine::Input& input;
    engine::Automation& hooks;
    std::vector<Step> steps;  // kept in frame order
    bool failed = false;
};

}  // namespace

int RunHeadless(Session& session, const std::vector<ScriptAction>& script, const FrameWatch& afterFrame) {
    Runner runner(session);
    return runner.Run(script, afterFrame);
}

}  // namespace game
