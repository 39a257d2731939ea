/*
 * Reads the stored proof files from the source tree for tests. Read returns a whole file as one
 * string, or an empty one if it cannot be opened; Table hands that text to the difficulty parser,
 * while Scripts splits its own into one record per non-empty line.
 */
#pragma once
// The stored proof of the levels: the difficulty table and the winning scripts.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/difficulty.h"

namespace proof_data {

struct StoredScript {
    int chapter = 0;
    int level = 0;
    nlohmann::json script;  // the runner's actions
    // Chapter 3 level 4 gives 34, the same numbering LevelRecipe uses.
    int Number() const { return chapter * 10 + level; }
};

inline void PrintTo(const StoredScript& s, std::ostream* os) { *os << "chapter " << s.chapter << " level " << s.level; }

inline std::string Read(const std::string& relative) {
    std::ifstream in(std::string(FLICKMOOR_SOURCE_DIR) + "/" + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Every line of tests/data/winning_scripts.jsonl; a malformed line is kept with chapter -1.
inline std::vector<StoredScript> Scripts() {
    std::vector<StoredScript> out;
    std::istringstream lines(Read("tests/data/winning_scripts.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // The false argument turns off exceptions: broken text comes back as a discarded value,
        // which the next test catches, so one bad line does not stop the rest.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        StoredScript s;
        if (!j.is_discarded() && j.is_object()) {
            s.chapter = j.value("chapter", -1);
            s.level = j.value("level", -1);
            s.script = j.value("script", nlohmann::json::array());
        } else {
            s.chapter = -1;
        }
        out.push_back(s);
    }
    return out;
}

inline std::vector<course::LevelEase> Table(std::string* error = nullptr) {
    return course::ParseDifficulty(Read("tests/data/difficulty.json"), error);
}

inline std::string ScriptText(const nlohmann::json& actions) {
    std::string text;
    for (const auto& a : actions) text += a.dump() + "\n";
    return text;
}

}  // namespace proof_data
