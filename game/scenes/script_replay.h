#pragma once
// Plays a script on a level in this process, as `flickmoor --headless --scene MainGame
// --chapter C --level L --script ...` would play it: the same session, runner and input
// path, with the trace kept in memory and every frame open to a watcher. Used by the course
// tool and the tests that look inside a scripted run.
#include <string>
#include <vector>

#include "game/scenes/headless_runner.h"

namespace game {

struct ScriptRun {
    int exitCode = -1;               // as the game binary would exit
    std::vector<std::string> trace;  // the run's trace lines
    std::string error;               // the run could not start, or the script is malformed
};

struct LevelScript {
    std::string assetsDir;
    std::string dataDir;  // an empty folder for the run's saved progress
    int chapter = 0;
    int level = 0;
    std::string script;   // JSON lines
    double seconds = 30;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

ScriptRun RunLevelScript(const LevelScript& run, const FrameWatch& afterFrame = {});

}  // namespace game
