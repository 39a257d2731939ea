// The bounds of the difficulty curve, on small tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/difficulty.h"

using namespace course;

namespace {

// Builds a table from bare win counts: chapters[c][l] is the number of winning drags of level l in
// chapter c, and the other fields stay the same so that only the curve varies. The 13600 usable
// drags are a 1920x1080 screen in 12 px steps, 160 x 90 = 14400, less the 800 that fall in the two
// cancel zones.
std::vector<LevelEase> Curve(const std::vector<std::vector<int>>& chapters, int clear = 24) {
    std::vector<LevelEase> rows;
    for (std::size_t c = 0; c < chapters.size(); ++c)
        for (std::size_t l = 0; l < chapters[c].size(); ++l) {
            LevelEase r;
            r.chapter = static_cast<int>(c);
            r.level = static_cast<int>(l);
            r.wins = chapters[c][l];
            r.usable = 13600;
            r.clearPixels = clear;
            rows.push_back(r);
        }
    return rows;
}

// A substring match, so a case need give only the telling part of a message, and other problems
// may stand beside it.
bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const std::string& p : problems)
        if (p.find(what) != std::string::npos) return true;
    return false;
}

TEST(DifficultyBounds, AFollowableCurveMeetsThemAll) {
    // The medians fall from 700 to 400 to 150, each chapter opens easier than the last one closed
    // (700 after 600, 300 after 250), and no step comes near four times harder.
    EXPECT_TRUE(CurveProblems(Curve({{900, 800, 700, 650, 600}, {700, 500, 400, 300, 250}, {300, 200, 150, 100, 80}})).empty());
}

TEST(DifficultyBounds, EachBrokenBoundIsNamed) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> chapters;
        int clear;
        const char* problem;
    };
    // The messages count levels from one, so chapter 1's level 0 is #11. Each table is built
    // around one fault: 700 / 150 is about 4.7, 650 does not rise above 700, and in the third both
    // medians are 600 although its opener, 700 after 500, does bring relief.
    const Case cases[] = {
        {"a spike", {{900, 800, 700, 150}}, 24, "level #4: 150 winning drags after 700, more than 4 times harder"},
        {"no relief", {{900, 800, 700}, {650, 600, 500}}, 24, "level #11 opens chapter 1 no easier than the level before it (650 against 700)"},
        {"a chapter as easy as the one before", {{900, 600, 500}, {700, 600, 550}}, 24, "chapter 1's median ease"},
        {"a knife's edge", {{900, 800}}, 6, "level #1: its surest drag wins only within ±6 px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = CurveProblems(Curve(c.chapters, c.clear));
        EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "none" : problems.front());
    }
}

TEST(DifficultyBounds, ExactlyFourTimesHarderIsStillAStep) {
    // 800 / 200 is exactly 4 and passes; one more win before the step makes it 4.005 and breaks
    // the bound.
    EXPECT_TRUE(CurveProblems(Curve({{800, 200}})).empty());
    EXPECT_FALSE(CurveProblems(Curve({{801, 200}})).empty());
}

TEST(DifficultyTable, KeepsTheWinningDragsOfTheGridThroughItsFile) {
    Ease e;
    e.mask.assign(static_cast<std::size_t>(DragGrid::COLUMNS * DragGrid::ROWS), 0);
    // A run of three, a lone cell and the row's last column, then a cell on the grid's last row: a
    // mask that is stored wrongly at a gap or an edge would not come back equal. The run at
    // columns 0 to 2 is the largest connected set, hence the 3 patch cells expected below.
    for (int c : {0, 1, 2, 7, DragGrid::COLUMNS - 1}) e.mask[DragGrid::Index(c, 5)] = 1;
    e.mask[DragGrid::Index(3, DragGrid::ROWS - 1)] = 1;
    e.wins = 6;
    e.usable = 13600;
    e.patch = FindPatch(e.mask);
    const LevelEase row = ToLevelEase(2, 3, e, {1.5f, -2.25f});
    std::string error;
    const auto parsed = ParseDifficulty(ToJson(std::vector<LevelEase>{row}).dump(), &error);
    ASSERT_EQ(parsed.size(), 1u) << error;
    EXPECT_EQ(parsed[0].Number(), 23);
    EXPECT_EQ(MaskOf(parsed[0]), e.mask);
    EXPECT_FLOAT_EQ(parsed[0].centre.x, 1.5f);
    EXPECT_FLOAT_EQ(parsed[0].centre.y, -2.25f);
    EXPECT_EQ(parsed[0].patchCells, 3);
}

TEST(DifficultyTable, ATableOfAnotherGridIsRefused) {
    std::string error;
    EXPECT_TRUE(ParseDifficulty(R"({"grid": {"step": 24}, "levels": []})", &error).empty());
    EXPECT_NE(error.find("another grid"), std::string::npos);
    // This step is the right one, so the table gets past the grid check and fails on its row,
    // which has only a chapter. The error string is reused, so the new reason must replace the
    // old.
    EXPECT_TRUE(ParseDifficulty(R"({"grid": {"step": 12}, "levels": [{"chapter": 0}]})", &error).empty());
    EXPECT_NE(error.find("malformed"), std::string::npos);
}

}  // namespace
