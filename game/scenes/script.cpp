/*
 * Turns script text into a time-ordered list of input actions, or into a single error message.
 * LoadScript reads a file and hands its text to ParseScript, which splits it into lines, parses
 * each as bounded JSON and lets ParseLine fill one ScriptAction from the object. Errors travel as
 * strings, with an empty one meaning success, and the first bad line throws away the actions
 * gathered before it.
 */
#include "game/scenes/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/bounded_json.h"

#include "engine/core/input.h"

namespace game {
namespace {

using nlohmann::json;

// Refuses a missing key, a non-number, and magnitudes of 1e7 or more, which keeps the callers'
// later casts to float in range. The output may already be overwritten when this returns false.
bool Number(const json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && std::abs(out) < 1e7;
}

// An empty string counts as missing, so a click with an empty target is refused like one without a
// target.
bool Text(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty();
}

// Returns an empty string on success, otherwise the reason without a line number, which
// ParseScript puts in front. The action may be half filled on failure, so it must not be used
// then.
std::string ParseLine(const json& j, ScriptAction& a) {
    if (!j.is_object()) return "a line must be a JSON object";
    if (!Number(j, "t", a.t) || a.t < 0) return "\"t\" must be a non-negative number of seconds";
    std::string action;
    if (!Text(j, "do", action)) return "\"do\" must name an action";
    // Optional, but checked before the action is known, so a bad device refuses even a line such
    // as "key".
    if (auto it = j.find("device"); it != j.end()) {
        if (!it->is_string() || (*it != "mouse" && *it != "touch")) return "\"device\" must be \"mouse\" or \"touch\"";
        a.mouse = *it == "mouse";
    }
    if (action == "down" || action == "move" || action == "up") {
        a.kind = action == "down" ? ScriptActionKind::Down : action == "move" ? ScriptActionKind::Move : ScriptActionKind::Up;
        double x, y;
        if (!Number(j, "x", x) || !Number(j, "y", y)) return "\"" + action + "\" needs numbers \"x\" and \"y\"";
        a.point = {static_cast<float>(x), static_cast<float>(y)};
        if (auto it = j.find("world"); it != j.end()) {
            if (!it->is_boolean()) return "\"world\" must be true or false";
            a.world = it->get<bool>();
        }
        return "";
    }
    if (action == "shot") {
        a.kind = ScriptActionKind::Shot;
        double dx, dy;
        if (!Number(j, "dx", dx) || !Number(j, "dy", dy)) return "\"shot\" needs numbers \"dx\" and \"dy\"";
        a.offset = {static_cast<float>(dx), static_cast<float>(dy)};
        return "";
    }
    if (action == "click") {
        a.kind = ScriptActionKind::Click;
        return Text(j, "target", a.text) ? "" : "\"click\" needs a \"target\"";
    }
    if (action == "key") {
        a.kind = ScriptActionKind::Key;
        if (!Text(j, "key", a.text)) return "\"key\" needs a \"key\"";
        // Looking the name up here makes a misspelt key fail with its line number before the run
        // starts.
        return engine::KeyFromName(a.text) == engine::Key::Unknown ? "unknown key \"" + a.text + "\"" : "";
    }
    if (action == "app") {
        a.kind = ScriptActionKind::App;
        if (!Text(j, "state", a.text) || (a.text != "pause" && a.text != "resume"))
            return "\"app\" needs \"state\" \"pause\" or \"resume\"";
        return "";
    }
    if (action == "ad") {
        a.kind = ScriptActionKind::Ad;
        if (!Text(j, "result", a.text) || (a.text != "complete" && a.text != "skip"))
            return "\"ad\" needs \"result\" \"complete\" or \"skip\"";
        return "";
    }
    return "unknown action \"" + action + "\"";
}

}  // namespace

ScriptParse ParseScript(const std::string& content) {
    ScriptParse out;
    if (content.size() > MAX_SCRIPT_BYTES) {
        out.error = "the script is larger than " + std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB";
        return out;
    }
    std::string_view rest = content;
    int number = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line may lack a newline: "a\nb" gives "a", then "b" with end at npos, which
        // empties the rest and ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++number;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ScriptAction a;
        a.line = number;
        std::string err;
        if (line.size() > MAX_SCRIPT_LINE_BYTES) {
            err = "longer than " + std::to_string(MAX_SCRIPT_LINE_BYTES) + " characters";
        } else {
            auto j = engine::ParseBoundedJson(line, {.maxBytes = MAX_SCRIPT_LINE_BYTES, .maxDepth = 8, .maxValues = 256});
            err = !j ? "not valid JSON" : ParseLine(j.Value(), a);
        }
        if (!err.empty()) {
            out.error = "script line " + std::to_string(number) + ": " + err;
            out.actions.clear();
            return out;
        }
        out.actions.push_back(a);
    }
    // A down and an up both at t 1.0 keep their file order; an unstable sort could swap them.
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.t < b.t; });
    return out;
}

ScriptParse LoadScript(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {{}, "cannot read script " + path};
    // Stops one chunk past the cap: that is enough to know the file is too big.
    std::string content;
    char chunk[1 << 16];
    // The final short read sets the stream's fail state but still delivers bytes, hence the gcount
    // test. A file of 70000 bytes arrives as 65536, then 4464, then 0, which ends the loop.
    while (content.size() <= MAX_SCRIPT_BYTES && (f.read(chunk, sizeof chunk) || f.gcount() > 0))
        content.append(chunk, static_cast<std::size_t>(f.gcount()));
    return ParseScript(content);
}

}  // namespace game
