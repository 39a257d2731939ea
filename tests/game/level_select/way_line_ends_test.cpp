// The drawn path of every chapter page ends under its first and last node: no square stub of
// path sticks out before level 1 or after level 10.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/level_select/level_select_data.h"
#include "game/level_select/map_pictures.h"

namespace game {
namespace {

// Farthest point of the path's square end from `centre`: its end point pushed half the path's
// width out to either side.
float EndCornerDistance(engine::Vec2 end, engine::Vec2 inward, engine::Vec2 centre) {
    const engine::Vec2 d = (inward - end).Normalized();
    const engine::Vec2 side{-d.y * map_pictures::WAY_LINE_WIDTH * 0.5f, d.x * map_pictures::WAY_LINE_WIDTH * 0.5f};
    return std::max(engine::Vec2::Distance(end + side, centre), engine::Vec2::Distance(end - side, centre));
}

TEST(WayLineEnds, BothEndsHideUnderTheEndNodesOfEveryChapter) {
    std::ifstream in(std::string(FLICKMOOR_ASSETS_DIR) + "/LevelSelect/Level_select_data.json");
    std::stringstream text;
    text << in.rdbuf();
    auto data = ParseLevelSelectData(text.str());
    ASSERT_TRUE(data) << data.Error();
    for (const ChapterItemInfo& chapter : data->chapterItemInfos) {
        SCOPED_TRACE(chapter.chapterID);
        const auto& path = map_pictures::WayPathDrawn(chapter.chapterID % 2);
        ASSERT_GE(path.size(), 4u);
        const engine::Vec2 first = chapter.levelItemInfos.front().nodePosition.XY();
        const engine::Vec2 last = chapter.levelItemInfos.back().nodePosition.XY();
        EXPECT_LT(EndCornerDistance(path.front(), path[1], first), map_pictures::NODE_RADIUS);
        EXPECT_LT(EndCornerDistance(path.back(), path[path.size() - 2], last), map_pictures::NODE_RADIUS);
    }
}

}  // namespace
}  // namespace game
