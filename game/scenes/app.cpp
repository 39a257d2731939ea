#include "game/scenes/app.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "game/scenes/app_options.h"
#include "game/scenes/headless_runner.h"
#include "game/scenes/script.h"
#include "game/scenes/session.h"

#ifndef FLICKMOOR_ASSETS_DIR
#define FLICKMOOR_ASSETS_DIR "assets"
#endif

namespace game {

int RunApp(int argc, char** argv) {
    ParseResult parsed = ParseAppOptions(argc, argv, FLICKMOOR_ASSETS_DIR);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const AppOptions& options = *parsed.options;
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
    if (!options.headless) {
        std::fprintf(stderr, "flickmoor: this build has no window yet; run with --headless\n");
        return 1;
    }
    Session session(options);
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "flickmoor: %s\n", error.c_str());
        return 2;
    }
    return RunHeadless(session, script);
}

}  // namespace game
