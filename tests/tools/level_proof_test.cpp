// Every level proven winnable: its stored winning script holes the first ball through the
// game's own input path, the winning flight never passes through the course, the stored
// measurement still describes the course, and the level loads cleanly on a 4:3 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/level/finish_point.h"
#include "game/level/golf_level_terrain_data.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/script_replay.h"
#include "tests/game/scenes/runner_support.h"
#include "tests/tools/proof_data.h"
#include "tools/course_design.h"
#include "tools/course_outline.h"
#include "tools/course_tool_modes.h"
#include "tools/ease.h"
#include "tools/shot_world.h"

namespace {

using proof_data::StoredScript;

// Long enough for the opening, the slowest winning flight and the win's turn flow.
constexpr double RUN_SECONDS = 3.0 + course::ShotWorld::MAX_FLIGHT + 1.0;

// Runs each test once for every stored script. The helpers turn a script into the things the tests
// compare: the runner's arguments, the drag it plays and its row in the difficulty table.
class LevelProof : public ::testing::TestWithParam<StoredScript> {
protected:
    static std::string Place(const StoredScript& s) {
        return "--scene MainGame --chapter " + std::to_string(s.chapter) + " --level " + std::to_string(s.level);
    }
    /// The drag of the script's one shot, world units.
    static bool ShotDrag(const StoredScript& s, engine::Vec2& drag) {
        // Takes the first shot action. Without one it returns false and leaves drag as it was, so
        // callers must check the result before using it.
        for (const auto& a : s.script)
            if (a.value("do", "") == "shot") {
                drag = {a.value("dx", 0.0f), a.value("dy", 0.0f)};
                return true;
            }
        return false;
    }
    // The pointer goes into the caller's table, which has to outlive it; null means that the level
    // has no row.
    static const course::LevelEase* Row(const std::vector<course::LevelEase>& table, int number) {
        for (const auto& r : table)
            if (r.Number() == number) return &r;
        return nullptr;
    }
};

TEST_P(LevelProof, ItsWinningScriptHolesTheFirstBallThroughTheGame) {
    const StoredScript& s = GetParam();
    auto dir = runner_support::TempDir("proof-" + std::to_string(s.Number()));
    const auto run = runner_support::RunGame(Place(s) + " --screen 1920x1080 --seconds " + std::to_string(RUN_SECONDS) +
                                                 " --data-dir " + (dir / "data").string(),
                                             dir, proof_data::ScriptText(s.script));
    // Removed before the first assertion, because a failing ASSERT leaves the test at once and
    // would leave the directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.Events("error").empty());
    const auto shots = run.Events("shot");
    ASSERT_EQ(shots.size(), 1u) << "the script must launch exactly one ball";
    // The drag became the impulse the measurement flew: the grid stands for the real aim.
    engine::Vec2 drag;
    ASSERT_TRUE(ShotDrag(s, drag));
    // The script holds a drag but the shot event reports an impulse, so the drag goes through the
    // same conversion that the measurement uses before the two are compared.
    const engine::Vec2 f = course::DragGrid::Impulse(drag);
    EXPECT_NEAR(shots[0].value("fx", 0.0f), f.x, 0.01f);
    EXPECT_NEAR(shots[0].value("fy", 0.0f), f.y, 0.01f);
    // A win alone is not enough: a ball lost before it would mean that a later one was holed, so
    // Dead may not appear anywhere in the list.
    std::vector<std::string> states;
    for (const auto& e : run.Events("ball")) states.push_back(e.value("value", ""));
    EXPECT_NE(std::find(states.begin(), states.end(), "Win"), states.end()) << "the ball was never holed";
    EXPECT_EQ(std::find(states.begin(), states.end(), "Dead"), states.end()) << "a ball was lost first";
}

// Plays the same script inside the test's own process, where a callback can look at the live ball
// and ground, which the event log of the test above does not give.
TEST_P(LevelProof, TheWinningFlightStaysInTheOpenAndDropsIntoTheCup) {
    const StoredScript& s = GetParam();
    auto dir = runner_support::TempDir("proof-flight-" + std::to_string(s.Number()));
    game::LevelScript play;
    play.assetsDir = FLICKMOOR_ASSETS_DIR;
    play.dataDir = dir.string();
    play.chapter = s.chapter;
    play.level = s.level;
    play.script = proof_data::ScriptText(s.script);
    play.seconds = RUN_SECONDS;
    // Stays empty until the callback first finds a loaded level, since the outline is made from
    // that level's ground object.
    std::unique_ptr<course::CourseOutline> outline;
    int frames = 0, outside = 0;
    engine::Vec2 firstOutside{}, holedAt{}, hole{};
    bool holed = false;
    const game::ScriptRun run = game::RunLevelScript(play, [&] {
        auto* loader = game::LevelTileLoader::Instance();
        auto* controller = game::GameController::Instance();
        game::Ball* ball = controller ? controller->CurrentBall() : nullptr;
        // The level, the ball or the cup may not exist yet; such frames are passed over and the
        // run goes on.
        if (!loader || !ball || !loader->CurrentGoldLevel() || !loader->CurrentFinishPoint()) return true;
        if (!outline) outline = std::make_unique<course::CourseOutline>(*loader->CurrentGoldLevel()->Object());
        const engine::Vec2 p = ball->GetTransform().Position().XY();
        if (ball->CurrentBallState() == game::E::BallState::Flying) {
            ++frames;
            // The margin is half the ball's radius: a ball touching the ground has its centre a
            // full radius away, so ordinary contact, even slightly sunk in, does not count. The
            // counter rises only on a bad frame, and its old value of 0 marks the first, whose
            // place is kept for the message.
            if (!outline->Clear(p, course::BALL_RADIUS * 0.5f) && outside++ == 0) firstOutside = p;
        }
        if (ball->CurrentBallState() == game::E::BallState::Win) {
            holed = true;
            holedAt = p;
            hole = loader->CurrentFinishPoint()->GetTransform().Position().XY();
            return false;
        }
        return true;
    });
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    ASSERT_TRUE(holed);
    ASSERT_TRUE(outline && outline->Shapes() > 0);
    // With no flying frames seen, the count of bad ones would be 0 and prove nothing.
    EXPECT_GT(frames, 10);
    EXPECT_EQ(outside, 0) << "the ball went into the course, first at (" << firstOutside.x << ", " << firstOutside.y << ")";
    // Holed means inside the cup, below its rim: not resting on the rim or beside it.
    EXPECT_LT(std::fabs(holedAt.x - hole.x), course::CUP_HALF_WIDTH);
    EXPECT_LT(holedAt.y, hole.y);
}

// Flies drags again in a world of its own and compares the outcomes with the stored row, so a
// change to the course or the physics shows up as a table that needs measuring again.
TEST_P(LevelProof, TheStoredMeasurementStillDescribesTheCourse) {
    const StoredScript& s = GetParam();
    const auto table = proof_data::Table();
    const course::LevelEase* row = Row(table, s.Number());
    ASSERT_NE(row, nullptr) << "no difficulty row";
    course::ShotWorld world(FLICKMOOR_ASSETS_DIR, s.Number());
    ASSERT_TRUE(world.ok);
    // The patch: every release within ±12 px of its centre wins.
    EXPECT_TRUE(course::SquareWins(world, row->centre, course::MIN_CLEAR_PIXELS, 6.0f))
        << "a drag within ±12 px of (" << row->centre.x << ", " << row->centre.y << ") no longer wins";
    // The ease: drags picked across the grid, winners and losers, fly as stored.
    const course::WinMask mask = course::MaskOf(*row);
    std::vector<int> wins, losses;
    for (int r = 0; r < course::DragGrid::ROWS; ++r)
        for (int c = 0; c < course::DragGrid::COLUMNS; ++c)
            if (course::DragGrid::Usable(c, r)) (mask[course::DragGrid::Index(c, r)] ? wins : losses).push_back(course::DragGrid::Index(c, r));
    // The mask has to add up to the row's own totals first; otherwise the samples below would be
    // drawn from a table that contradicts itself.
    ASSERT_EQ(static_cast<int>(wins.size()), row->wins);
    ASSERT_EQ(static_cast<int>(wins.size() + losses.size()), row->usable);
    // Seeded with the level's number, so a level tries the same drags on each run with the same
    // standard library and a failure can be repeated.
    std::mt19937 pick(static_cast<unsigned>(s.Number()));
    std::shuffle(wins.begin(), wins.end(), pick);
    std::shuffle(losses.begin(), losses.end(), pick);
    int differ = 0;
    // Winners and losers are sampled apart because winners are few: with 80 among 13600, a plain
    // pick of 100 would on average hold less than one.
    for (std::size_t k = 0; k < 100; ++k)
        for (const std::vector<int>* set : {&wins, &losses}) {
            // A set smaller than 100 is flown whole: 80 winners and plenty of losers make 180
            // shots.
            if (k >= set->size()) continue;
            const int cell = (*set)[k];
            const bool stored = mask[cell] != 0;
            // Undoes the grid's row by row index: with 160 columns, cell 805 is column 5 of row 5.
            const engine::Vec2 drag = course::DragGrid::Drag(cell % course::DragGrid::COLUMNS, cell / course::DragGrid::COLUMNS);
            const bool won = world.Shoot(course::DragGrid::Impulse(drag)) == game::E::BallState::Win;
            if (won != stored) ++differ;
        }
    EXPECT_EQ(differ, 0) << "drags no longer end as measured: run course_tool solve " << s.Number();
}

// No script is passed, so this is only about opening the level: it must load once, under the right
// number, and still be in play when the time is up.
TEST_P(LevelProof, LoadsWithoutAnErrorOnA4By3Screen) {
    const StoredScript& s = GetParam();
    auto dir = runner_support::TempDir("proof-4x3-" + std::to_string(s.Number()));
    const auto run = runner_support::RunGame(Place(s) + " --screen 1024x768 --seconds 3 --data-dir " + (dir / "data").string(), dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The message is evaluated only when the check fails, which is when there is a first error to
    // read.
    EXPECT_TRUE(run.Events("error").empty()) << run.Events("error").front().dump();
    EXPECT_TRUE(run.Events("error_screen").empty());
    ASSERT_EQ(run.Events("level").size(), 1u);
    EXPECT_EQ(run.Events("level")[0].value("number", -1), s.Number());
    const auto states = run.Events("state");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().value("value", ""), "Playing");
}

// Test names may hold only letters, digits and underscores and must be unique. A malformed script
// has a negative chapter, whose minus sign is not allowed, so it is named by its index instead.
INSTANTIATE_TEST_SUITE_P(Stored, LevelProof, ::testing::ValuesIn(proof_data::Scripts()), [](const auto& info) {
    return info.param.chapter < 0 ? "malformed_" + std::to_string(info.index)
                                  : "chapter" + std::to_string(info.param.chapter) + "_level" + std::to_string(info.param.level);
});

// Starts from the levels that exist rather than from the scripts: a level without a script gets no
// LevelProof test at all, and only this check would notice.
TEST(LevelProofData, EveryLevelHasItsRowAndItsScriptPlaysThePatchCentre) {
    std::string error;
    const auto table = proof_data::Table(&error);
    ASSERT_FALSE(table.empty()) << error;
    const auto scripts = proof_data::Scripts();
    for (int number : course::ExistingLevels(FLICKMOOR_ASSETS_DIR)) {
        SCOPED_TRACE("level " + std::to_string(number));
        const StoredScript* script = nullptr;
        for (const auto& s : scripts)
            if (s.Number() == number && s.chapter == number / 10) script = &s;
        const course::LevelEase* row = nullptr;
        for (const auto& r : table)
            if (r.Number() == number) row = &r;
        ASSERT_NE(script, nullptr) << "no winning script";
        ASSERT_NE(row, nullptr) << "no difficulty row";
        ASSERT_EQ(script->script.size(), 1u);
        EXPECT_EQ(script->script[0].value("do", ""), "shot");
        // Ties the two stored files together: the drag shown to win through the game is the same
        // one whose surroundings are measured as the patch.
        EXPECT_NEAR(script->script[0].value("dx", 0.0f), row->centre.x, 1e-4f);
        EXPECT_NEAR(script->script[0].value("dy", 0.0f), row->centre.y, 1e-4f);
    }
    // Malformed lines are kept in the list with a negative chapter, so they fail here by name
    // instead of silently dropping out.
    for (const auto& s : scripts) EXPECT_GE(s.chapter, 0) << "a malformed script line";
}

TEST(LevelProofData, TheDifficultyCurveMeetsItsBounds) {
    const auto table = proof_data::Table();
    ASSERT_FALSE(table.empty());
    // ADD_FAILURE does not end the test, so one run lists every broken bound.
    for (const std::string& problem : course::CurveProblems(table)) ADD_FAILURE() << problem;
}

}  // namespace
