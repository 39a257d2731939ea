#pragma once
// Each level's surest drag as the course tool stored it (course_tool solve writes
// tests/data/difficulty.json), as the impulse the aim makes of it.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "game/aim/shot_strength.h"
#include "game/scenes/main_game_aim.h"

namespace stored_drags {

struct StoredShot {
    int chapter = 0, level = 0;
    engine::Vec2 impulse;
    engine::Vec2 drag;  // world units from the press, as the scripted shot takes it
};

inline void PrintTo(const StoredShot& s, std::ostream* os) { *os << "chapter " << s.chapter << " level " << s.level; }

inline std::vector<StoredShot> StoredShots() {
    std::ifstream in(std::string(FLICKMOOR_SOURCE_DIR) + "/tests/data/difficulty.json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<StoredShot> out;
    if (j.is_discarded() || !j.contains("levels")) return out;
    for (const auto& l : j["levels"]) {
        const float dx = l.value("dx", 0.0f), dy = l.value("dy", 0.0f);
        out.push_back({l.value("chapter", 0), l.value("level", 0),
                       {game::SHOOTING_POWER_X * (dx - game::AIM_ANCHOR_OFFSET.x),
                        game::SHOOTING_POWER_Y * (dy - game::AIM_ANCHOR_OFFSET.y)},
                       {dx, dy}});
    }
    return out;
}

}  // namespace stored_drags
