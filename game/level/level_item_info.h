#pragma once
// One level node of the chapter map.
#include <cstdint>

#include "engine/core/math.h"

namespace game {

struct LevelItemInfo {
    int32_t levelID = 0;      // place inside its chapter, 0-9
    int32_t levelDataID = 0;  // number of the level template and data file the play scene loads
    engine::Vec3 nodePosition{};  // local position of the node on its page

    LevelItemInfo() = default;
    LevelItemInfo(int32_t levelID, int32_t levelDataID, engine::Vec3 nodePosition)
        : levelID(levelID), levelDataID(levelDataID), nodePosition(nodePosition) {}
};

}  // namespace game
