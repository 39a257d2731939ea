// A link button pressed in a headless run, drawn or not: the address is "opened" (traced,
// never a real browser) the same way, as the README tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/scenes/runner_support.h"

namespace {

namespace fs = std::filesystem;

// Runs the game twice as a separate process, differing only in the screenshot argument, and
// compares the trace events of each run with the same expected values.
TEST(LinkRun, AWebAddressOpensInAHeadlessRunWithOrWithoutScreenshots) {
    for (bool screenshot : {false, true}) {
        SCOPED_TRACE(screenshot ? "with a screenshot" : "without screenshots");
        const auto dir = runner_support::TempDir(std::string("links-") + (screenshot ? "drawn" : "plain"));
        const fs::path assets = dir / "assets";
        // The settings file is rewritten below, so each pass works on its own copy. The copy must
        // be recursive, because the stream below cannot create a missing LevelSelect directory.
        fs::copy(FLICKMOOR_ASSETS_DIR, assets, fs::copy_options::recursive);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(assets / "LevelSelect" / "Link_settings.json", std::ios::trunc)
            << R"({"rateUs": "https://store.example/flickmoor", "moreGames": "", "socialPage": ""})";
        std::string args = "--scene LevelSelect --seconds 3 --assets " + assets.string() + " --data-dir " + (dir / "data").string();
        if (screenshot) args += " --screenshot 2.5:" + (dir / "shot.png").string();
        // Both clicks, at 1.0 and 2.0, fit inside the 3 second run and come before the 2.5
        // screenshot.
        const auto run = runner_support::RunGame(args, dir,
                                                 "{\"t\": 1.0, \"do\": \"click\", \"target\": \"HomeOptionsButton\"}\n"
                                                 "{\"t\": 2.0, \"do\": \"click\", \"target\": \"RateUsButton\"}\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto links = run.Events("link");
        // Exactly one event is required before indexing; a failed ASSERT also ends the test,
        // skipping any remaining pass.
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0]["url"], "https://store.example/flickmoor");
        EXPECT_EQ(links[0]["opened"], true);
        const auto buttons = run.Events("link_button");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]["name"], "rate_us");
        EXPECT_EQ(buttons[0]["opened"], true);
    }
}

}  // namespace
