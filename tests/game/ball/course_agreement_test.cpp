// The course tool proves a level winnable on the bare course; the proof holds only if the
// play scene flies every launch the same way. The same impulses on both, on every level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/e.h"
#include "game/scenes/bare_course.h"
#include "game/scenes/shot_replay.h"

using namespace game;

namespace {

constexpr float MAX_FLIGHT = 14.0f;

struct Launch {
    const char* name;
    engine::Vec2 impulse;
};

// Shots a player makes: short, low and skimming, long, lofted, far too strong, backwards
// and straight up; rests, rolls back, water, the play area's edges and the hole among them.
const Launch LAUNCHES[] = {
    {"dribble", {0.4f, 0.6f}},     {"chip", {1.2f, 1.6f}},       {"skim", {3.3f, 0.4f}},
    {"drive", {2.5f, 1.4f}},       {"long", {4.6f, 1.4f}},       {"lob", {1.6f, 3.2f}},
    {"too strong", {5.92f, 2.31f}}, {"backwards", {-3.0f, 2.5f}}, {"straight up", {0.05f, 4.6f}},
};

engine::Vec2 StoredWin(int level) {
    std::ifstream in(std::string(FLICKMOOR_SOURCE_DIR) + "/tests/game/ball/data/winning_shots.json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_discarded())
        for (const auto& s : j.value("shots", nlohmann::json::array()))
            if (s.value("chapter", -1) == 0 && s.value("level", -1) == level) return {s["fx"], s["fy"]};
    return {};
}

class CourseAgreement : public ::testing::TestWithParam<int> {};

TEST_P(CourseAgreement, TheBareCourseAndThePlaySceneEndEveryShotAlikeOnTheSameFrame) {
    const int level = GetParam();
    std::vector<Launch> launches(std::begin(LAUNCHES), std::end(LAUNCHES));
    launches.push_back({"stored win", StoredWin(level)});

    // One bare course for all the launches, as the solver uses it: a shot must not depend
    // on the shots before it. Gone before the play scene opens: the loader and the ball's
    // helpers are class-wide instances.
    std::vector<ShotFlight> bare;
    {
        BareCourse course(FLICKMOOR_ASSETS_DIR, level);
        ASSERT_TRUE(course.Ok()) << course.Error();
        for (const Launch& l : launches) bare.push_back(course.Shoot(l.impulse, MAX_FLIGHT));
    }
    const auto dir = std::filesystem::temp_directory_path() /
                     ("flickmoor-agreement-" + std::to_string(level) + "-" + std::to_string(::getpid()));
    for (std::size_t i = 0; i < launches.size(); ++i) {
        const Launch& l = launches[i];
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const ShotReplay play = ReplayShot(FLICKMOOR_ASSETS_DIR, dir.string(), 0, level, l.impulse, MAX_FLIGHT, 0.0f);
        ASSERT_TRUE(play.started) << play.error;
        EXPECT_NE(bare[i].outcome, E::BallState::Flying) << l.name << ": still flying after " << MAX_FLIGHT << " s";
        EXPECT_EQ(Name(play.outcome), std::string(Name(bare[i].outcome))) << l.name;
        EXPECT_EQ(play.flightFrames, bare[i].frames) << l.name;
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseAgreement, ::testing::Range(0, 10));

}  // namespace
