/*
 * Replays launches through the play scene and judges each by two things: the result ReplayShot
 * returns and the trace of JSON lines the run left behind. Stored shots must hole the ball, while
 * two fixed launches, one too weak and one backwards, must lose it. Every replay gets its own data
 * directory, so no saved state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scenes/shot_replay.h"
#include "tests/game/ball/stored_drags.h"

using namespace game;

namespace {

using stored_drags::StoredShot;
using stored_drags::StoredShots;

// The process id keeps test processes running side by side apart; clearing first drops what an
// aborted run with the same id left.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("flickmoor-shot-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Keeps trace order, so back() on the result is the latest event of that name. Parsing is told not
// to throw, and a line that is not JSON is skipped.
std::vector<nlohmann::json> Events(const ShotReplay& r, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& line : r.trace) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("event", "") == name) out.push_back(e);
    }
    return out;
}

class StoredLevel : public ::testing::TestWithParam<StoredShot> {};

TEST_P(StoredLevel, TheStoredShotHolesTheBall) {
    const StoredShot& shot = GetParam();
    const auto dir = FreshDir(std::to_string(shot.chapter * 10 + shot.level));
    ShotReplay r = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), shot.chapter, shot.level, shot.impulse);
    // Removed before the first ASSERT, which returns from the test on failure and would leave the
    // directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, E::BallState::Win);

    // The turn flow saw it: the ball flew and was holed with all three balls left.
    std::vector<std::string> states;
    for (const auto& e : Events(r, "ball")) states.push_back(e["value"]);
    // Guards the index below: size() is unsigned, so with one state size() - 2 would wrap to a
    // huge number.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 2], "Flying");
    EXPECT_EQ(states.back(), "Win");
    const auto balls = Events(r, "balls");
    ASSERT_FALSE(balls.empty());
    EXPECT_EQ(balls.back()["value"], 3);
    EXPECT_TRUE(Events(r, "error").empty());
}

// The suffix must be unique per shot, so each chapter and level pair may be stored only once.
INSTANTIATE_TEST_SUITE_P(Levels, StoredLevel, ::testing::ValuesIn(StoredShots()), [](const auto& info) {
    return "chapter" + std::to_string(info.param.chapter) + "_level" + std::to_string(info.param.level);
});

TEST(ShotFlow, AShotThatStopsShortEndsDeadAndCostsABall) {
    const auto dir = FreshDir("short");
    ShotReplay r = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), 0, 0, {0.4f, 0.6f}, 20.0f, 2.0f);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, E::BallState::Dead);
    const auto balls = Events(r, "balls");
    // Two events at least, so the final 2 is a change seen during the run and not just an opening
    // count.
    ASSERT_GE(balls.size(), 2u);
    EXPECT_EQ(balls.back()["value"], 2);
}

TEST(ShotFlow, AShotBackwardsOffTheCourseEndsDead) {
    const auto dir = FreshDir("back");
    ShotReplay r = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), 0, 0, {-3.0f, 2.5f}, 20.0f, 0.5f);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, E::BallState::Dead);
    // Dead alone would also pass for a ball lost late in the 20 s allowed; this demands a prompt
    // loss.
    EXPECT_LT(r.flightSeconds, 4.0f);
}

}  // namespace
