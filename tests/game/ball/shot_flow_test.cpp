/*
 * Replays whole shots on the real levels and judges them by the outcome and by the trace of events
 * the game wrote. Each test gives the replay a fresh data directory, removes it once the replay
 * returns, and then reads the result from memory. Stored impulses must hole the ball on each level
 * of chapter 0; two poor shots must lose it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scenes/shot_replay.h"

using namespace game;

namespace {

// The launch impulses the course tool found for chapter 0 (course_tool solve 0 1 ... 9
// --out tests/game/ball/data/winning_shots.json).
std::vector<nlohmann::json> StoredShots() {
    std::ifstream in(std::string(FLICKMOOR_SOURCE_DIR) + "/tests/game/ball/data/winning_shots.json");
    // With exceptions turned off, a missing or broken file gives a discarded value. The list is
    // then empty, and each level fails with its own message about the stored shot.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("shots")) return {};
    return j["shots"].get<std::vector<nlohmann::json>>();
}

std::filesystem::path FreshDir(const std::string& name) {
    // The process id keeps test processes running at the same time out of each other's
    // directories; the name separates the tests within one process.
    auto dir = std::filesystem::temp_directory_path() / ("flickmoor-shot-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<nlohmann::json> Events(const ShotReplay& r, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& line : r.trace) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        // Lines that do not parse are skipped; the rest keep their order, which the checks on the
        // last states rely on.
        if (!e.is_discarded() && e.value("event", "") == name) out.push_back(e);
    }
    return out;
}

class ChapterZero : public ::testing::TestWithParam<int> {};

TEST_P(ChapterZero, TheStoredShotHolesTheBall) {
    const int level = GetParam();
    // Points into `shots`, so that list must live until the impulse has been read.
    const nlohmann::json* shot = nullptr;
    const auto shots = StoredShots();
    for (const auto& s : shots)
        if (s.value("chapter", -1) == 0 && s.value("level", -1) == level) shot = &s;
    ASSERT_NE(shot, nullptr) << "no winning shot stored for level " << level;

    const auto dir = FreshDir(std::to_string(level));
    ShotReplay r = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), 0, level,
                              {(*shot)["fx"].get<float>(), (*shot)["fy"].get<float>()});
    // Removed before the first check on the result, so a failed assertion leaves no directory
    // behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, E::BallState::Win) << "level " << level;

    // The turn flow saw it: the ball flew and was holed with all three balls left.
    std::vector<std::string> states;
    for (const auto& e : Events(r, "ball")) states.push_back(e["value"]);
    // Must stop the test here: with fewer than two states, the index size() - 2 below would wrap
    // around.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 2], "Flying");
    EXPECT_EQ(states.back(), "Win");
    const auto balls = Events(r, "balls");
    ASSERT_FALSE(balls.empty());
    EXPECT_EQ(balls.back()["value"], 3);
    EXPECT_TRUE(Events(r, "error").empty());
}

// The end of the range is excluded, so this runs levels 0 to 9.
INSTANTIATE_TEST_SUITE_P(Levels, ChapterZero, ::testing::Range(0, 10));

TEST(ShotFlow, AShotThatStopsShortEndsDeadAndCostsABall) {
    const auto dir = FreshDir("short");
    ShotReplay r = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), 0, 0, {0.4f, 0.6f}, 20.0f, 2.0f);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, E::BallState::Dead);
    const auto balls = Events(r, "balls");
    // At least two reports are needed to show a change; the last one must be one below the three
    // balls that a holed shot leaves.
    ASSERT_GE(balls.size(), 2u);
    EXPECT_EQ(balls.back()["value"], 2);
}

TEST(ShotFlow, AShotBackwardsOffTheCourseEndsDead) {
    const auto dir = FreshDir("back");
    ShotReplay r = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), 0, 0, {-3.0f, 2.5f}, 20.0f, 0.5f);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.outcome, E::BallState::Dead);
    // The ball has to be lost soon after launch; a loss that came only after a long roll would
    // fail here.
    EXPECT_LT(r.flightSeconds, 4.0f);
}

}  // namespace
