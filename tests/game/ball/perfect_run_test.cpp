// The perfect-shot rule through a whole level, as a player could try to game it: a first ball
// thrown away just after its first touch must not make a later ordinary win pay triple.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scenes/runner_support.h"

namespace {

using runner_support::RunGame;
using runner_support::TempDir;

// Level #1: backwards, the ball clips the hill behind the tee and leaves the course about a
// third of a second later; then a shot that lands short and rolls into the hole.
constexpr const char* THROWAWAY_THEN_WIN =
    R"({"t": 3.0, "do": "shot", "dx": -5, "dy": 1})" "\n"
    R"({"t": 9.0, "do": "shot", "dx": 2.95, "dy": -1.76})" "\n";

TEST(PerfectRun, ABallLostJustAfterItsFirstTouchLeavesNoPerfectWinBehind) {
    const auto dir = TempDir("perfect-throwaway");
    const auto run = RunGame(std::string("--assets ") + FLICKMOOR_ASSETS_DIR +
                                 " --scene MainGame --chapter 0 --level 0 --seconds 20 --data-dir " + dir.string(),
                             dir, THROWAWAY_THEN_WIN);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int lost = 0;
    for (const auto& b : run.Events("ball")) lost += b["value"] == "Dead";
    ASSERT_EQ(lost, 1);
    const auto bursts = run.Events("coin_burst");
    ASSERT_EQ(bursts.size(), 1u) << "the second ball is holed";
    EXPECT_EQ(bursts[0]["perfect"], false);
    EXPECT_EQ(bursts[0]["count"], 1);
    std::string coins;
    for (const auto& s : run.Events("store"))
        if (s["key"] == "coins_collected") coins = s["value"];
    EXPECT_EQ(coins, "10");
}

}  // namespace
