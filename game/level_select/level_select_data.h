#pragma once
// The level-select data file: the chapters of the map, their level nodes and decorations.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/result.h"
#include "game/level/chapter_item_info.h"

namespace game {

struct LevelSelectData {
    std::vector<ChapterItemInfo> chapterItemInfos;
};

/// Where the file lives among the packaged resources.
inline constexpr std::string_view LEVEL_SELECT_DATA_PATH = "LevelSelect/Level_select_data";

/// Reads the JSON form of a LevelSelectData record and checks that the map can page over it:
/// at least 16 chapters, each with its index as chapterID and at least 10 levels whose levelID
/// is their place, node positions finite. Never throws; the error text names what is wrong.
engine::Result<LevelSelectData> ParseLevelSelectData(std::string_view text);


}  // namespace game
