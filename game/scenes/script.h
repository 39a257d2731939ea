#pragma once
// Timed input for headless runs: JSON lines {"t": seconds, "do": action, ...}.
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

struct ScriptParse {
    std::vector<ScriptAction> actions;  // in time order (stable for equal times)
    std::string error;                  // non-empty: the first bad line
};

ScriptParse ParseScript(const std::string& content);
ScriptParse LoadScript(const std::string& path);

}  // namespace game
