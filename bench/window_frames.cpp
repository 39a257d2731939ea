// Frame CPU and memory of the game in a real window, phase by phase, driven the way a player
// plays: the home screen, Play into level #1, a winning shot in flight, the win popup and its
// fireworks, then round trips to the chapter map and back into the level (each won again).
//
//   DISPLAY=:16 SDL_AUDIODRIVER=dummy build/window_frames [ROUND_TRIPS]
//
// Frames are paced to 60 per second like the game's own loop; a frame's CPU is this thread's
// processor time from the event pump to the presented frame. RSS is read from /proc.
// WINDOW_FRAMES_SHOTS=DIR saves a frame of each phase, WINDOW_FRAMES_TRACE=FILE the trace, and
// WINDOW_FRAMES_EACH=1 prints every frame's CPU and redrawn share (to find the frames behind a p99).
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_library.h"
#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/core/freed_memory.h"
#include "engine/core/input.h"
#include "engine/platform/sdl/sdl_events.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/scenes/display.h"
#include "game/scenes/session.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Level #1's stored winning drag (2.556, -0.556) as the aim launches it (tests/data/winning_scripts.jsonl).
constexpr engine::Vec2 LEVEL_ONE_WIN{1.61792f, 1.39216f};

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A world point of the chapter map on the screen: its camera shows 20 world units of height
// centred on the origin (on a 1920x1080 screen, 54 pixels a unit).
engine::Vec2 MapPoint(const engine::Input& input, engine::Vec2 world) {
    const float perUnit = static_cast<float>(input.ScreenHeight()) / 20.0f;
    return {static_cast<float>(input.ScreenWidth()) / 2 + perUnit * world.x, static_cast<float>(input.ScreenHeight()) / 2 - perUnit * world.y};
}

class Probe {
public:
    Probe(game::Session& s, game::Display& d) : session(s), display(d), engine(s.GetEngine()) {}

    /// One paced frame, its CPU counted under `phase`.
    void Frame(const std::string& phase) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu0 = ThreadCpuMs();
        const uint64_t rasterised0 = display.Drawer().LayerRasterisations();
        pump.Pump(engine, display.Video().Window());
        engine.Tick(first ? 0.0f : FRAME);
        first = false;
        display.Present();
        frames[phase].push_back(ThreadCpuMs() - cpu0);
        redrawn[phase].push_back(display.Drawer().LastRedrawnShare());
        if (eachFrame)
            std::fprintf(stderr, "frame %s %zu %.2f ms %.3f redrawn %llu layers rasterised\n", phase.c_str(), frames[phase].size(),
                         frames[phase].back(), redrawn[phase].back(),
                         static_cast<unsigned long long>(display.Drawer().LayerRasterisations() - rasterised0));
        // As the game loop does between frames: the playing track first, then the effects.
        auto* device = engine.GetService<engine::IAudioDevice>();
        if (!(device && device->PrepareBetweenFrames(0.004)))
            if (auto* sounds = engine.GetService<engine::SoundLibrary>()) sounds->MakeSome(0.0);
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    void Run(const std::string& phase, double seconds) {
        for (double t = 0; t < seconds; t += FRAME) Frame(phase);
    }
    /// Runs until `done` holds (false after `limit` seconds).
    bool RunUntil(const std::string& phase, double limit, const std::function<bool()>& done) {
        for (double t = 0; t < limit; t += FRAME) {
            if (done()) return true;
            Frame(phase);
        }
        return done();
    }
    bool Click(const std::string& phase, const std::string& target) {
        std::optional<engine::Vec2> at;
        if (!RunUntil(phase, 10, [&] { return (at = session.GetAutomation().uiTargetCenter(target)).has_value(); })) {
            std::fprintf(stderr, "window_frames: no %s to click\n", target.c_str());
            return false;
        }
        Tap(phase, *at);
        return true;
    }
    bool Visible(const std::string& target) { return session.GetAutomation().uiTargetCenter(target).has_value(); }
    void Tap(const std::string& phase, engine::Vec2 at) {
        engine.GetInput().FeedMouseButton(0, true, at);
        Frame(phase);
        engine.GetInput().FeedMouseButton(0, false, at);
        Frame(phase);
    }
    /// From the level opening to the win popup settled, fireworks and all.
    bool PlayAndWin(const std::string& inLevelMoment = "") {
        if (!RunUntil("level", 15, [] {
                auto* c = game::GameController::Instance();
                return c && c->State() == game::E::GameStates::Playing && c->CurrentBall();
            })) {
            std::fprintf(stderr, "window_frames: play did not open\n");
            return false;
        }
        Run("level", 1.0);
        if (!inLevelMoment.empty()) {
            Rss(inLevelMoment);
            Shot("level");
        }
        // The launch a release makes, and what the release does to the first-play hint.
        if (auto* tutorial = game::TutorialManager::Instance(); tutorial && tutorial->isTutorialActive)
            tutorial->DeActiveTutorial(true);
        game::Ball* ball = game::GameController::Instance()->CurrentBall();
        ball->ChangeBallState(game::E::BallState::Flying);
        game::LaunchBall(*ball, LEVEL_ONE_WIN);
        Run("flight", 0.5);
        Shot("flight");
        RunUntil("flight", 15, [] {
            auto* c = game::GameController::Instance();
            game::Ball* b = c ? c->CurrentBall() : nullptr;
            return !b || b->CurrentBallState() != game::E::BallState::Flying;
        });
        Run("win", 2.5);
        Shot("win_opening");
        Run("win", 1.5);
        Shot("win_fireworks");
        Run("win", 4.0);
        Shot("win_settled");
        return true;
    }
    /// With WINDOW_FRAMES_SHOTS=DIR, the frame just drawn goes to DIR/NAME.png, so two builds'
    /// frames can be compared (the run is the same frame for frame).
    void Shot(const std::string& name) {
        const char* dir = std::getenv("WINDOW_FRAMES_SHOTS");
        if (dir && !session.GetAutomation().saveScreenshot(std::string(dir) + "/" + name + ".png"))
            std::fprintf(stderr, "window_frames: cannot save %s\n", name.c_str());
    }
    void Rss(const std::string& moment) {
        rss.emplace_back(moment, engine::ResidentMegabytes());
        const engine::SdlDrawListRenderer& d = display.Drawer();
        const struct mallinfo2 heap = mallinfo2();
        std::printf("%s: %.1f MB; heap in use %.1f MB, free but held %.1f MB, mapped %.1f MB; %zu layers kept (%.1f MB), "
                    "%.1f MB under an overlay, %zu texts kept\n",
                    moment.c_str(), rss.back().second, static_cast<double>(heap.uordblks) / (1 << 20),
                    static_cast<double>(heap.fordblks) / (1 << 20), static_cast<double>(heap.hblkhd) / (1 << 20),
                    d.CachedLayerCount(), static_cast<double>(d.CachedLayerBytes()) / (1 << 20),
                    static_cast<double>(d.UnderlayBytes()) / (1 << 20), d.CachedTextCount());
    }

    void Report() const {
        std::printf("%-8s %7s %9s %7s %7s %9s\n", "phase", "frames", "median", "p99", "max", "redrawn");
        for (const auto& [phase, all] : frames) {
            std::vector<double> v = all;
            std::sort(v.begin(), v.end());
            auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
            double share = 0;
            for (double s : redrawn.at(phase)) share += s;
            share /= static_cast<double>(std::max<size_t>(1, v.size()));
            std::printf("%-8s %7zu %7.2fms %5.2fms %5.2fms %8.1f%%\n", phase.c_str(), v.size(), at(0.5), at(0.99), v.back(), 100 * share);
        }
        for (const auto& [moment, mb] : rss) std::printf("rss %-22s %6.1f MB\n", moment.c_str(), mb);
    }

private:
    game::Session& session;
    game::Display& display;
    engine::Engine& engine;
    engine::SdlEventPump pump;
    bool first = true;
    const bool eachFrame = std::getenv("WINDOW_FRAMES_EACH") != nullptr;  // every frame's figures on stderr
    std::map<std::string, std::vector<double>> frames;
    std::map<std::string, std::vector<double>> redrawn;  // share of the window drawn again, per frame
    std::vector<std::pair<std::string, double>> rss;
};

}  // namespace

int main(int argc, char** argv) {
    const int roundTrips = argc > 1 ? std::max(0, std::atoi(argv[1])) : 10;
    engine::MapLargeBlocksApart();  // as the game does
    game::AppOptions options;
    options.scene = "LevelSelect";
    options.assetsDir = FLICKMOOR_ASSETS_DIR;
    options.dataDir = (std::filesystem::temp_directory_path() / "flickmoor-window-frames").string();
    options.adsMode = "never";
    options.clockEpoch = 1798761600.0;
    if (const char* trace = std::getenv("WINDOW_FRAMES_TRACE")) options.traceTarget = trace;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    std::filesystem::remove_all(options.dataDir);

    game::Display display;
    std::string error;
    if (!display.Open(options, error)) {
        std::fprintf(stderr, "window_frames: %s\n", error.c_str());
        return 3;
    }
    game::Session session(options);
    display.Attach(session.GetEngine(), session.GetAutomation());
    if (!session.Start(error)) {
        std::fprintf(stderr, "window_frames: %s\n", error.c_str());
        return 1;
    }
    Probe probe(session, display);
    probe.Run("home", 3.0);
    probe.Shot("home");
    std::printf("screen %dx%d\n", session.GetEngine().GetInput().ScreenWidth(), session.GetEngine().GetInput().ScreenHeight());
    probe.Rss("home screen");
    if (!probe.Click("home", "PlayButton") || !probe.PlayAndWin("in level #1")) return 1;
    probe.Rss("after a win");
    // Level #1's node on the map (LevelSelect/Level_select_data).
    const engine::Vec2 levelOneNode{-11.888f, -5.456f};
    for (int i = 1; i <= roundTrips; ++i) {
        if (!probe.Click("win", "BtnWinLevelSelect")) return 1;
        probe.Run("map", 3.0);
        if (i == 1) {
            probe.Shot("map");
            probe.Rss("on the map, 1st trip");
        }
        // Taps count once the loading screen has gone and the marker stands still.
        for (int tries = 0; tries < 20 && !probe.Visible("LevelPopupPlay"); ++tries) {
            probe.Tap("map", MapPoint(session.GetEngine().GetInput(), levelOneNode));
            probe.Run("map", 0.5);
        }
        if (!probe.Click("map", "LevelPopupPlay") || !probe.PlayAndWin()) return 1;
        probe.Rss("after " + std::to_string(i) + " round trips");
    }
    probe.Report();
    return 0;
}
