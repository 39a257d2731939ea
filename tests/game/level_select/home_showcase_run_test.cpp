// The home screen's golfer showcase, stepped by the player in a headless run, saves nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scenes/runner_support.h"

namespace {

TEST(HomeShowcaseRun, SteppingTheShowcaseStoresNoChoice) {
    const auto dir = runner_support::TempDir("showcase-steps");
    // The steps come at 1.0, 4.0 and 6.5 s, leaving each at least 2.5 s before the next, and cover
    // both keys and the on-screen button.
    const auto run = runner_support::RunGame("--scene LevelSelect --seconds 8 --data-dir " + (dir / "data").string(), dir,
                                             "{\"t\": 1.0, \"do\": \"key\", \"key\": \"LeftArrow\"}\n"
                                             "{\"t\": 4.0, \"do\": \"click\", \"target\": \"ShowcaseLeftButton\"}\n"
                                             "{\"t\": 6.5, \"do\": \"key\", \"key\": \"RightArrow\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Other stored keys are allowed; an event without a key falls back to the default and passes.
    for (const auto& e : run.Events("store")) EXPECT_NE(e.value("key", ""), "SelectedIndex") << e.dump();
}

}  // namespace
