#pragma once
// Timed input for headless runs: JSON lines {"t": seconds, "do": action, ...}.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

enum class ScriptActionKind { Down, Move, Up, Shot, Click, Key, App, Ad };

struct ScriptAction {
    double t = 0;
    ScriptActionKind kind = ScriptActionKind::Down;
    engine::Vec2 point;     // down/move/up: pixels (y down) or world units
    bool world = false;
    bool mouse = false;     // "device": "mouse"; otherwise touch 0
    engine::Vec2 offset;    // shot: dx, dy in world units
    std::string text;       // click target, key name, app state, ad result
    int line = 0;
};

/// A script is a few thousand lines of a few dozen characters; far bigger is not a script.
constexpr std::size_t MAX_SCRIPT_BYTES = 16u << 20;
constexpr std::size_t MAX_SCRIPT_LINE_BYTES = 4096;

struct ScriptParse {
    std::vector<ScriptAction> actions;  // in time order (stable for equal times)
    std::string error;                  // non-empty: the first bad line
};

/// Never throws; a script over MAX_SCRIPT_BYTES or a line over MAX_SCRIPT_LINE_BYTES is refused.
ScriptParse ParseScript(const std::string& content);
/// Reads no more of the file than the cap allows before refusing it.
ScriptParse LoadScript(const std::string& path);

}  // namespace game
