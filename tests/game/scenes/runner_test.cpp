#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/scenes/runner_support.h"

using runner_support::RunGame;
using runner_support::TempDir;

namespace {

std::string StateAt(const runner_support::Run& run, double t) {
    std::string state = "None";
    for (auto& e : run.Events("state"))
        if (e["t"].get<double>() <= t + 1e-9) state = e["value"].get<std::string>();
    return state;
}

TEST(HeadlessRunnerTest, IntroductionOpensPlayAfterTwoPointThreeSeconds) {
    auto dir = TempDir("intro");
    auto run = RunGame("--scene MainGame --chapter 0 --level 0 --seconds 3 --data-dir " + (dir / "data").string(), dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.Events("scene").empty());
    EXPECT_EQ(run.Events("scene")[0]["name"], "MainGame");
    EXPECT_EQ(StateAt(run, 2.28), "None");
    // A fresh profile plays its first level with the first-play tutorial, state Playing.
    EXPECT_EQ(StateAt(run, 2.3 + 1 / 60.0), "Playing");
    auto states = run.Events("state");
    ASSERT_FALSE(states.empty());
    EXPECT_NEAR(states.back()["t"].get<double>(), 2.3, 1 / 60.0 + 1e-6);
}

TEST(HeadlessRunnerTest, SameArgumentsGiveTheSameTrace) {
    auto dirA = TempDir("detA");
    auto dirB = TempDir("detB");
    auto a = RunGame("--scene MainGame --chapter 0 --level 1 --seconds 4 --seed 3 --data-dir " + (dirA / "data").string(), dirA);
    auto b = RunGame("--scene MainGame --chapter 0 --level 1 --seconds 4 --seed 3 --data-dir " + (dirB / "data").string(), dirB);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.trace, b.trace);
}

TEST(HeadlessRunnerTest, BadArgumentsAndScriptsExitWithTwo) {
    auto dir = TempDir("bad");
    EXPECT_EQ(RunGame("--scene Nowhere", dir).exitCode, 2);
    EXPECT_EQ(RunGame("--scene MainGame --chapter 16 --level 0", dir).exitCode, 2);
    EXPECT_EQ(RunGame("--scene MainGame --data-dir /proc/forbidden", dir).exitCode, 2);
    auto bad = RunGame("--scene MainGame --data-dir " + (dir / "data").string(), dir, "{\"t\": 0, \"do\": \"jump\"}\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.stderrText.find("unknown action"), std::string::npos);
}

TEST(HeadlessRunnerTest, ActionsForMachineryThatIsMissingAreRefused) {
    auto dir = TempDir("missing");
    auto run = RunGame("--scene MainGame --seconds 1 --data-dir " + (dir / "data").string(), dir,
                       "{\"t\": 0.5, \"do\": \"click\", \"target\": \"NoSuchButton\"}\n");
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_FALSE(run.Events("error").empty());
}

}  // namespace
