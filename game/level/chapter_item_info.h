#pragma once
// One chapter of the chapter map: its levels and its decorations.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/level/level_item_info.h"

namespace game {

struct ChapterEnvironmentObj {
    std::string prefabName;
    engine::Vec3 localPosition{};
    engine::Vec3 localScale{1, 1, 1};
    engine::Vec3 localEulerAngles{};  // degrees

    ChapterEnvironmentObj() = default;
    ChapterEnvironmentObj(std::string prefabName, engine::Vec3 localPosition, engine::Vec3 localScale,
                          engine::Vec3 localEulerAngles)
        : prefabName(std::move(prefabName)), localPosition(localPosition), localScale(localScale),
          localEulerAngles(localEulerAngles) {}
};

struct ChapterItemInfo {
    int32_t chapterID = 0;  // 0-15, equal to the record's index in the level-select data
    std::vector<LevelItemInfo> levelItemInfos;
    std::vector<ChapterEnvironmentObj> chapterEnvironmentObjs;
};

}  // namespace game
