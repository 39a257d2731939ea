// The generator's pieces: the difficulty curve it aims at, the courses its recipes make, and
// the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/chapter_plan.h"
#include "tools/course_design.h"
#include "tools/course_generator.h"
#include "tools/course_random.h"
#include "tools/course_shapes.h"
#include "tools/course_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace course;

const std::vector<double> CHAPTER_BEFORE{0.10, 0.09, 0.08, 0.07, 0.06, 0.05, 0.04, 0.035, 0.03, 0.02};

TEST(CurveFaults, NamesEachBrokenBound) {
    struct Case {
        const char* name;
        std::vector<double> chapter;
        std::vector<std::string> expected;  // a word from each fault, in order
    };
    const std::vector<Case> cases = {
        {"falling median, relief, gentle steps", {0.09, 0.08, 0.07, 0.06, 0.05, 0.045, 0.04, 0.03, 0.025, 0.02}, {}},
        {"median as high as before", {0.1, 0.09, 0.08, 0.07, 0.06, 0.05, 0.04, 0.035, 0.03, 0.021}, {"median"}},
        {"no relief at the start", {0.02, 0.08, 0.07, 0.06, 0.05, 0.045, 0.04, 0.03, 0.025, 0.02}, {"first"}},
        {"a spike", {0.09, 0.08, 0.07, 0.06, 0.05, 0.045, 0.04, 0.03, 0.007, 0.02}, {"level 8"}},
        {"a spike just past 4x and one just inside", {0.09, 0.08, 0.07, 0.06, 0.05, 0.045, 0.04, 0.0099, 0.0099, 0.0025}, {"level 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto faults = CurveFaults(CHAPTER_BEFORE, c.chapter);
        ASSERT_EQ(faults.size(), c.expected.size()) << (faults.empty() ? "" : faults.front());
        for (std::size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(c.expected[i]), std::string::npos) << faults[i];
    }
}

TEST(TargetBand, LevelsLandingInTheirBandsMeetTheCurve) {
    // Whatever each level lands on inside its band, the chapter keeps every bound: try the
    // bands' low ends, high ends and a zigzag between them, early and in the flatter last chapters.
    for (int number : {1, 12}) {
        for (int pattern = 0; pattern < 3; ++pattern) {
            std::vector<double> chapter;
            for (int l = 0; l < 10; ++l) {
                const EaseBand b = TargetBand(l, CHAPTER_BEFORE, number);
                ASSERT_LT(b.lo, b.hi) << "level " << l;
                EXPECT_GE(b.aim, b.lo);
                const bool high = pattern == 1 || (pattern == 2 && l % 2 == 0);
                chapter.push_back(high ? b.hi : b.lo);
            }
            const auto faults = CurveFaults(CHAPTER_BEFORE, chapter);
            EXPECT_TRUE(faults.empty()) << "chapter " << number << " pattern " << pattern << ": " << faults.front();
        }
    }
}

TEST(Median, OfOddAndEvenCounts) {
    EXPECT_DOUBLE_EQ(Median({3, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}), 2.5);
    EXPECT_DOUBLE_EQ(Median({}), 0);
}

TEST(CourseRecipes, EveryChapterMakesBuildableCoursesAtEveryCatchment) {
    for (const ChapterPlan& plan : ChapterPlans())
        for (int level = 0; level < 10; ++level)
            for (int redraw = 0; redraw < 3; ++redraw) {
                const CourseRecipe r = LevelRecipe(plan.chapter, level, 7, redraw);
                EXPECT_EQ(r.number, plan.chapter * 10 + level);
                for (std::uint64_t seed : {1ull, 2ull, 3ull})
                    for (float k : {0.0f, 0.5f, 1.0f}) {
                        const LevelDesign d = BuildCourse(r, k, CourseRandom::Mix(seed, level, redraw));
                        EXPECT_EQ(CheckDesign(d), "") << Describe(r) << " seed " << seed << " catchment " << k;
                    }
            }
}

TEST(CourseRecipes, FirstLevelOfAChapterBringsItsNewThingAlone) {
    // Chapter 1 brings the tail breeze: its first level has it, on a course with one feature.
    const CourseRecipe first = LevelRecipe(1, 0, 1);
    EXPECT_EQ(first.windDirection, game::E::WindDirectionType::Right);
    EXPECT_EQ(first.windPower, game::E::WindPower::Weak);
    EXPECT_EQ(first.features.size(), 1u);
    EXPECT_TRUE(first.obstacles.empty());
    // Crates come in chapter 10; no level before it has one.
    for (int chapter = 1; chapter < 10; ++chapter)
        for (int level = 0; level < 10; ++level)
            for (Obstacle o : LevelRecipe(chapter, level, 1).obstacles) EXPECT_NE(o, Obstacle::Crate) << chapter << "/" << level;
}

TEST(BuildCourse, TheCatchmentMovesOnlyTheGreensSurroundings) {
    CourseRecipe r;
    r.number = 42;
    r.features = {Feature::Pond, Feature::Hill};
    const LevelDesign a = BuildCourse(r, 0.0f, 99), b = BuildCourse(r, 1.0f, 99);
    EXPECT_EQ(a.teeX, b.teeX);
    EXPECT_EQ(a.holeX, b.holeX);
    // The tee's side of the course is the same ground...
    std::size_t same = 0;
    while (same < a.profile.size() && same < b.profile.size() && a.profile[same].x < a.holeX - 5.4f) {
        EXPECT_EQ(a.profile[same], b.profile[same]) << same;
        ++same;
    }
    EXPECT_GE(same, 5u);
    // ...and the more forgiving green's funnel reaches further: its lips stand 3.6 units out
    // from the rim's flat where the other's stand one unit out, both on the funnel's grade.
    const float gy = GroundY(b, b.holeX);
    for (float side : {-1.0f, 1.0f}) {
        EXPECT_NEAR(GroundY(a, a.holeX + side * (CUP_FLAT + 1.0f)), gy + 0.1f + 0.4f * 0.8f, 1e-3f) << side;
        EXPECT_NEAR(GroundY(b, b.holeX + side * (CUP_FLAT + 3.6f)), gy + 0.1f + 0.4f * 3.4f, 1e-3f) << side;
    }
}

TEST(BuildCourse, NoSlopeNearTheCupIsGentleEnoughToHoldAStoppedBall) {
    // Whatever the green and catchment, the ground from the rim's flat out to the green's edge
    // falls towards the cup more steeply than the ball's rolling resistance holds.
    for (Green g : {Green::Bowl, Green::Plateau, Green::Crest, Green::Island, Green::Shelf}) {
        CourseRecipe r;
        r.number = 42;
        r.green = g;
        r.features = {Feature::Valley};
        for (float k : {0.0f, 0.5f, 1.0f}) {
            const LevelDesign d = BuildCourse(r, k, 7);
            // Out to the lips of an island's or a shelf's green; a bowl's reach a unit at least.
            const float out = g == Green::Island || g == Green::Shelf ? 0.66f : 1.2f;
            for (float side : {-1.0f, 1.0f})
                for (float u = CUP_FLAT + 0.05f; u < out; u += 0.1f) {
                    const float x = d.holeX + side * u, rise = GroundY(d, x + side * 0.05f) - GroundY(d, x - side * 0.05f);
                    EXPECT_GT(rise / 0.1f, 0.25f) << Name(g) << " k " << k << " at " << side * u;
                }
        }
    }
}

TEST(WithCatchment, ReshapesOnlyTheCupsSurroundingsOfADrawnCourse) {
    for (const LevelDesign& drawn : Chapter0Designs()) {
        const LevelDesign tuned = WithCatchment(drawn, 0.7f);
        EXPECT_EQ(tuned.holeX, drawn.holeX);
        EXPECT_FLOAT_EQ(GroundY(tuned, drawn.holeX), GroundY(drawn, drawn.holeX)) << drawn.title;
        EXPECT_EQ(CheckDesign(tuned), "") << drawn.title;
        // The drawn ground's points a few units from the cup are all still there.
        for (Vec2 p : drawn.profile)
            if (std::fabs(p.x - drawn.holeX) > 5)
                EXPECT_NE(std::find(tuned.profile.begin(), tuned.profile.end(), p), tuned.profile.end()) << drawn.title << " at " << p.x;
    }
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path FreshAssets(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("flickmoor-gen-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_EQ(WriteMapItems(dir.string()), "");
    return dir;
}

TEST(WriteLevel, TheSameDesignWritesTheSameBytes) {
    const CourseRecipe r = LevelRecipe(7, 3, 5);
    const LevelDesign d = BuildCourse(r, 0.4f, 123);
    const fs::path one = FreshAssets("one"), two = FreshAssets("two");
    ASSERT_EQ(WriteLevel(one.string(), d), "");
    ASSERT_EQ(WriteLevel(two.string(), BuildCourse(r, 0.4f, 123)), "");
    for (const std::string f : {"Map/Level_73.json", "Map/Level_json_73.json"}) {
        const std::string a = Read(one / f);
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_EQ(a, Read(two / f)) << f;
    }
    fs::remove_all(one);
    fs::remove_all(two);
}

TEST(WriteLevel, ALevelTheLoaderCannotBuildFailsTheWriter) {
    const fs::path dir = FreshAssets("broken");
    LevelDesign d = BuildCourse(LevelRecipe(2, 1, 1), 0.5f, 1);
    d.objects.push_back({"NoSuchItem", 0.0f});
    EXPECT_NE(WriteLevel(dir.string(), d), "");
    // A design that breaks the course rules is refused before anything is written.
    LevelDesign flat = BuildCourse(LevelRecipe(2, 2, 1), 0.5f, 1);
    flat.holeX = flat.teeX - 1;
    flat.number = 99;
    EXPECT_NE(WriteLevel(dir.string(), flat), "");
    EXPECT_FALSE(fs::exists(dir / "Map" / "Level_99.json"));
    fs::remove_all(dir);
}

}  // namespace
