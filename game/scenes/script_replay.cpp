/*
 * Runs a script against one level in a headless session and hands back the exit code, trace and
 * any error. The script is parsed before the session is built, so a malformed one returns code 2
 * without starting the engine.
 */
#include "game/scenes/script_replay.h"

#include "engine/core/engine.h"
#include "game/scenes/app_options.h"
#include "game/scenes/script.h"
#include "game/scenes/session.h"

namespace game {

ScriptRun RunLevelScript(const LevelScript& run, const FrameWatch& afterFrame) {
    ScriptRun out;
    ScriptParse parsed = ParseScript(run.script);
    if (!parsed.error.empty()) {
        out.error = parsed.error;
        out.exitCode = 2;
        return out;
    }
    AppOptions options;
    options.headless = true;
    options.scene = "MainGame";
    options.chapter = run.chapter;
    options.level = run.level;
    options.assetsDir = run.assetsDir;
    options.dataDir = run.dataDir;
    options.seconds = run.seconds;
    options.screenWidth = run.screenWidth;
    options.screenHeight = run.screenHeight;
    Session session(options);
    // Must come before Start, which already writes trace lines such as "session" that belong in
    // the returned trace.
    session.GetEngine().GetTrace().Capture(true);
    if (!session.Start(out.error)) {
        out.exitCode = 2;
        return out;
    }
    out.exitCode = RunHeadless(session, parsed.actions, afterFrame);
    out.trace = session.GetEngine().GetTrace().Lines();
    return out;
}

}  // namespace game
