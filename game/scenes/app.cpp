#include "game/scenes/app.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/core/freed_memory.h"
#include "game/scenes/app_options.h"
#include "game/scenes/display.h"
#include "game/scenes/headless_runner.h"
#include "game/scenes/script.h"
#include "game/scenes/session.h"
#include "game/scenes/window_loop.h"

#ifndef FLICKMOOR_ASSETS_DIR
// Used when the build does not define the folder; it becomes the default that --assets overrides.
#define FLICKMOOR_ASSETS_DIR "assets"
#endif

namespace game {

// No display (or no renderer) to open: a clear message and this exit code, never a crash.
constexpr int EXIT_NO_DISPLAY = 3;

int RunApp(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    engine::MapLargeBlocksApart();
    ParseResult parsed = ParseAppOptions(argc, argv, FLICKMOOR_ASSETS_DIR);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    // Everything a run keeps until it ends. The browser calls the frames after this function
    // has returned, so the run lives on the heap and, there, as long as the page.
    struct Run {
        AppOptions options;
        Display display;
        std::optional<Session> session;
    };
    auto run = std::make_unique<Run>();
    run->options = *parsed.options;
    const AppOptions& options = run->options;
    if (options.headless) spdlog::set_level(spdlog::level::warn);

    std::vector<ScriptAction> script;
    if (!options.scriptFile.empty()) {
        ScriptParse sp = LoadScript(options.scriptFile);
        if (!sp.error.empty()) {
            std::fprintf(stderr, "flickmoor: %s\n", sp.error.c_str());
            return 2;
        }
        script = std::move(sp.actions);
    }
    // A headless run opens the offscreen renderer only when it is asked for screenshots.
    Display& display = run->display;
    const bool draws = !options.headless || !options.screenshots.empty();
    std::string error;
    if (draws && !display.Open(options, error)) {
        std::fprintf(stderr, "flickmoor: %s\n", error.c_str());
        return EXIT_NO_DISPLAY;
    }
    auto sinceStart = [started] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    spdlog::info("start-up: display open after {:.0f} ms", sinceStart());
    Session& session = run->session.emplace(options);
    if (draws) display.Attach(session.GetEngine(), session.GetAutomation());
    if (!session.Start(error)) {
        std::fprintf(stderr, "flickmoor: %s\n", error.c_str());
        return 2;
    }
    spdlog::info("start-up: first scene built after {:.0f} ms", sinceStart());
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
        Run* kept = run.release();
        return RunWindow(*kept->session, kept->display, started);
    }
#else
    if (!options.headless) return RunWindow(session, display, started);
#endif
    return RunHeadless(session, script);
}

}  // namespace game
