#pragma once
// Runs a session with no window at a fixed 1/60 s per frame, feeding the script's input.
#include <functional>
#include <vector>

#include "game/scenes/script.h"
#include "game/scenes/session.h"

namespace game {

/// Called after every frame; returning false ends the run there (with exit code 0).
using FrameWatch = std::function<bool()>;

/// Returns the process exit code: 0, or 2 when a script action cannot be carried out.
int RunHeadless(Session& session, const std::vector<ScriptAction>& script, const FrameWatch& afterFrame = {});

}  // namespace game
