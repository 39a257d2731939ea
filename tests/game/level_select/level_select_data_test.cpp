// The level-select data file: the shipped one feeds every page, and a broken one is refused
// with a reason instead of reaching the map.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/level_select/level_select_data.h"
#include "game/level_select/map_pictures.h"

namespace game {
namespace {

// A file that cannot be opened gives an empty string here, so the failure shows up where the text
// is parsed.
std::string ShippedText() {
    std::ifstream in(std::string(FLICKMOOR_ASSETS_DIR) + "/LevelSelect/Level_select_data.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelSelectData, TheShippedFileHasSixteenChaptersOfTenLevelsNumberedGlobally) {
    auto data = ParseLevelSelectData(ShippedText());
    ASSERT_TRUE(data) << data.Error();
    ASSERT_EQ(data->chapterItemInfos.size(), 16u);
    // The raw text is parsed as well, because only there can a chapter without the
    // chapterEnvironmentObjs key be told from one whose list is empty.
    const auto raw = nlohmann::json::parse(ShippedText());
    for (int c = 0; c < 16; ++c) {
        const ChapterItemInfo& chapter = data->chapterItemInfos[c];
        EXPECT_EQ(chapter.chapterID, c);
        ASSERT_EQ(chapter.levelItemInfos.size(), 10u);
        EXPECT_TRUE(raw["chapterItemInfos"][c].contains("chapterEnvironmentObjs"));
        // IDs run on across chapters: chapter 0 ends at 9, chapter 1 starts at 10, and chapter 15
        // ends at 15 * 10 + 9 = 159.
        for (int l = 0; l < 10; ++l) EXPECT_EQ(chapter.levelItemInfos[l].levelDataID, c * 10 + l);
    }
}

TEST(LevelSelectData, NodesSitOnTheirPagesPathApartAndClearOfTheButtons) {
    auto data = ParseLevelSelectData(ShippedText());
    ASSERT_TRUE(data);
    for (const ChapterItemInfo& chapter : data->chapterItemInfos) {
        SCOPED_TRACE(chapter.chapterID);
        const auto& levels = chapter.levelItemInfos;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const engine::Vec2 p = levels[i].nodePosition.XY();
            // Even chapters follow path 0 and odd ones path 1, so a node set for the wrong parity
            // fails even if it lies on the other path.
            EXPECT_LT(map_pictures::DistanceToWayPath(chapter.chapterID % 2, p), 0.2f) << "node " << i;
            // The view is 20 units high and at least 35.5 wide; the top bar and the side
            // buttons take its edges.
            EXPECT_LT(std::abs(p.x), 14.0f - map_pictures::NODE_RADIUS);
            // The vertical limits are uneven, with more room kept at the top for the bar. The
            // node's radius is added at the bottom only.
            EXPECT_GT(p.y, -9.0f + map_pictures::NODE_RADIUS);
            EXPECT_LT(p.y, 6.5f);
            // Starting at i + 1 compares each pair once and never a node with itself. Circles
            // touch at 2 radii, so 2.6 leaves a gap of at least 0.6 radius.
            for (std::size_t j = i + 1; j < levels.size(); ++j)
                EXPECT_GT(engine::Vec2::Distance(p, levels[j].nodePosition.XY()), 2.6f * map_pictures::NODE_RADIUS)
                    << "nodes " << i << " and " << j;
        }
    }
}

TEST(LevelSelectData, BrokenFilesAreRefusedWithTheReason) {
    auto shipped = nlohmann::json::parse(ShippedText());
    // Each change works on a fresh copy of the shipped data, so a case holds its own fault and
    // nothing from the others.
    auto with = [&](auto change) {
        auto j = shipped;
        change(j);
        return j.dump();
    };
    // The reason is a fragment the error must contain; the wording around it is free to change.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The number cases are still valid JSON, so the parser's own checks have to refuse them: 1e12
    // does not fit a 32-bit integer and 1e300 does not fit a float. Erasing index 15 or 9 removes
    // the last entry, leaving 15 chapters or 9 levels.
    const Case cases[] = {
        {"not JSON", "{\"chapterItemInfos\": [", "not valid JSON"},
        {"a list at the root", "[]", "JSON object"},
        {"no chapters", "{}", "chapterItemInfos"},
        {"fifteen chapters", with([](auto& j) { j["chapterItemInfos"].erase(15); }), "15 chapters"},
        {"nine levels", with([](auto& j) { j["chapterItemInfos"][4]["levelItemInfos"].erase(9); }), "chapter 4 has 9 levels"},
        {"chapter out of place", with([](auto& j) { j["chapterItemInfos"][3]["chapterID"] = 7; }), "chapter 3"},
        {"level out of place", with([](auto& j) { j["chapterItemInfos"][0]["levelItemInfos"][2]["levelID"] = 5; }), "level 2"},
        {"text for a number", with([](auto& j) { j["chapterItemInfos"][1]["levelItemInfos"][0]["levelDataID"] = "10"; }), "levelDataID"},
        {"huge integer", with([](auto& j) { j["chapterItemInfos"][1]["chapterID"] = 1e12; }), "chapterID"},
        {"no position", with([](auto& j) { j["chapterItemInfos"][2]["levelItemInfos"][1].erase("nodePosition"); }), "nodePosition"},
        {"position too far", with([](auto& j) { j["chapterItemInfos"][2]["levelItemInfos"][1]["nodePosition"]["x"] = 1e300; }), "nodePosition.x"},
        {"decorations not a list", with([](auto& j) { j["chapterItemInfos"][0]["chapterEnvironmentObjs"] = 3; }), "chapterEnvironmentObjs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ParseLevelSelectData(c.text);
        // Stops here if a broken text is accepted, as there would be no error to read below.
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.reason), std::string::npos) << result.Error();
    }
}

TEST(LevelSelectData, DecorationsAreReadThoughTheMapPlacesNone) {
    // Starts from the shipped data, so the added decoration is the only difference from a file
    // known to parse.
    auto j = nlohmann::json::parse(ShippedText());
    j["chapterItemInfos"][0]["chapterEnvironmentObjs"] = nlohmann::json::array(
        {{{"prefabName", "Tree"}, {"localPosition", {{"x", 1}, {"y", 2}, {"z", 0}}}, {"localScale", {{"x", 2}, {"y", 2}, {"z", 1}}},
          {"localEulerAngles", {{"x", 0}, {"y", 0}, {"z", 30}}}}});
    auto data = ParseLevelSelectData(j.dump());
    ASSERT_TRUE(data) << data.Error();
    // at() throws on an empty list, so a dropped decoration fails the test instead of reading past
    // the end.
    const auto& d = data->chapterItemInfos[0].chapterEnvironmentObjs.at(0);
    EXPECT_EQ(d.prefabName, "Tree");
    // The three coordinates differ, so swapped axes would be noticed.
    EXPECT_EQ(d.localPosition, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(d.localEulerAngles.z, 30);
}

}  // namespace
}  // namespace game
