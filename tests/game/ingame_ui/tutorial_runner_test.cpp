// The tutorials in headless runs of the game, driven by the player's input: the first-play
// hint through a tap, a cancelled aim and a launch, and the wind tutorial that follows it on
// a later windy level and holds the aim until its panel is dismissed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/scenes/runner_support.h"

namespace {

using runner_support::RunGame;
using runner_support::TempDir;

std::string Args(const std::filesystem::path& dir, int level, double seconds) {
    return std::string("--assets ") + FLICKMOOR_ASSETS_DIR + " --scene MainGame --chapter 0 --level " + std::to_string(level) +
           " --seconds " + std::to_string(seconds) + " --data-dir " + dir.string();
}

std::vector<std::pair<bool, double>> FirstPlayHints(const runner_support::Run& run) {
    std::vector<std::pair<bool, double>> out;
    for (const auto& e : run.Events("tutorial"))
        if (e["name"] == "first_play") out.emplace_back(e["shown"].get<bool>(), e["t"].get<double>());
    return out;
}

// A tap at 3 s; at 4 s an aim dragged onto the bottom-left cancel zone and let go there;
// at 6 s a real shot.
constexpr const char* TAP_CANCEL_LAUNCH =
    R"({"t": 3, "do": "down", "x": 960, "y": 540})" "\n"
    R"({"t": 3.05, "do": "up", "x": 960, "y": 540})" "\n"
    R"({"t": 4, "do": "down", "x": 960, "y": 540})" "\n"
    R"({"t": 4.1, "do": "move", "x": 600, "y": 700})" "\n"
    R"({"t": 4.2, "do": "move", "x": 144, "y": 936})" "\n"
    R"({"t": 4.3, "do": "up", "x": 144, "y": 936})" "\n"
    R"({"t": 6, "do": "shot", "dx": 4, "dy": -1})" "\n";

TEST(TutorialRun, FirstPlayHintThroughATapACancelAndALaunch) {
    const auto dir = TempDir("tutorial-first-play");
    const auto run = RunGame(Args(dir, 0, 7), dir, TAP_CANCEL_LAUNCH);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto hints = FirstPlayHints(run);
    ASSERT_GE(hints.size(), 4u);
    EXPECT_EQ(hints[0], std::make_pair(true, 2.3)) << "shown when play opens";
    EXPECT_FALSE(hints[1].first) << "the tap hides it";
    EXPECT_NEAR(hints[1].second, 3.0, 1e-3);
    // Hidden from the tap until the cancel, whatever else happens in between.
    std::size_t i = 2;
    while (i < hints.size() && !hints[i].first) ++i;
    ASSERT_LT(i, hints.size()) << "the cancel shows it again";
    EXPECT_NEAR(hints[i].second, 4.3, 0.02);
    EXPECT_FALSE(hints.back().first);
    EXPECT_GT(hints.back().second, 6.0) << "the launch ends it";
    // Remembered only at the launch.
    std::vector<double> stored;
    for (const auto& e : run.Events("store"))
        if (e["key"] == "first_time_play") stored.push_back(e["t"].get<double>());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_GT(stored[0], 6.0);
}

TEST(TutorialRun, WindTutorialComesAfterTheFirstPlayAndHoldsTheAimUntilDismissed) {
    const auto dir = TempDir("tutorial-wind");
    // Level 3 has wind. A fresh profile gets the first-play hint there, not the wind tutorial.
    const auto first = RunGame(Args(dir, 3, 7), dir, R"({"t": 3, "do": "shot", "dx": 4, "dy": -1})" "\n");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    for (const auto& e : first.Events("tutorial")) EXPECT_EQ(e["name"], "first_play");

    const std::string script =
        R"({"t": 4, "do": "shot", "dx": 4, "dy": -1})" "\n"
        R"({"t": 5.6, "do": "click", "target": "TutorialWindOkButton"})" "\n"
        R"({"t": 6.5, "do": "shot", "dx": 4, "dy": -1})" "\n";
    const auto second = RunGame(Args(dir, 3, 8), dir, script);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    const auto tutorials = second.Events("tutorial");
    ASSERT_EQ(tutorials.size(), 2u);
    EXPECT_EQ(tutorials[0]["name"], "wind");
    EXPECT_NEAR(tutorials[0]["t"].get<double>(), 2.3, 1e-3);
    const auto steps = second.Events("tutorial_step");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()["step"], "panel");
    EXPECT_NEAR(steps.back()["t"].get<double>(), 5.3, 0.02) << "3 s after the tutorial starts";
    EXPECT_EQ(tutorials[1]["shown"], false);
    const double dismissed = tutorials[1]["t"].get<double>();
    EXPECT_NEAR(dismissed, 5.6, 0.05);
    // The shot at 4 s, under the spotlight, aimed nothing; the one after the dismissal flew.
    std::vector<double> aims;
    for (const auto& e : second.Events("ball"))
        if (e["value"] == "Preparing") aims.push_back(e["t"].get<double>());
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_GT(aims[0], dismissed);
    EXPECT_EQ(second.Events("state").back()["value"], "Playing");
}

}  // namespace
