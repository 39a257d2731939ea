// The loading screen looks the same whichever scene puts it up: the first play from the
// home screen and a restart from the lose popup, caught at the same moment of their load.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/look/screenshot_image.h"
#include "tests/game/scenes/runner_support.h"

namespace {

using look_test::Distance;
using look_test::Image;
using look_test::LoadPng;
using runner_support::RunGame;
using runner_support::TempDir;

constexpr int WIDTH = 960, HEIGHT = 540;
// Past the logo's drop and squash, while the bar is still filling.
constexpr double INTO_THE_LOAD = 0.9;

struct Caught {
    Image image;
    double loadingAt = -1;
};

// Runs the script, which asks for a load by a click at `clickAt`, and catches the screen.
Caught CatchLoading(const std::string& name, const std::string& args, const std::string& script, double clickAt) {
    Caught out;
    const auto dir = TempDir("loading-look-" + name);
    const std::string png = (dir / "loading.png").string();
    const auto run = RunGame(args + " --screen " + std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + " --seconds " +
                                 std::to_string(clickAt + INTO_THE_LOAD + 0.2) + " --screenshot " +
                                 std::to_string(clickAt + INTO_THE_LOAD) + ":" + png + " --data-dir " + (dir / "data").string(),
                             dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const auto loads = run.Events("loading");
    if (!loads.empty()) out.loadingAt = loads.back()["t"].get<double>();
    out.image = LoadPng(png);
    return out;
}

TEST(LoadingLook, TheFirstPlayAndARestartShowTheSameLoadingScreen) {
    // A fresh player: the home screen's play button goes straight into the first level.
    const Caught fromHome = CatchLoading("home", "--scene LevelSelect",
                                         R"({"t": 1.0, "do": "click", "target": "PlayButton"})", 1.0);
    // Three balls shot off the course, the extra ball declined, then the lose popup's restart.
    const Caught restart = CatchLoading("restart", "--scene MainGame --chapter 0 --level 0",
                                        "{\"t\": 3.0, \"do\": \"shot\", \"dx\": -8, \"dy\": -3}\n"
                                        "{\"t\": 6.0, \"do\": \"shot\", \"dx\": -8, \"dy\": -3}\n"
                                        "{\"t\": 9.0, \"do\": \"shot\", \"dx\": -8, \"dy\": -3}\n"
                                        "{\"t\": 12.0, \"do\": \"click\", \"target\": \"BtnRetrieveClose\"}\n"
                                        "{\"t\": 15.5, \"do\": \"click\", \"target\": \"BtnLoseRestart\"}\n",
                                        15.5);
    ASSERT_GT(fromHome.loadingAt, 0);
    ASSERT_GT(restart.loadingAt, 0);
    // Both loads began one frame after their click, so the two frames are at the same moment.
    EXPECT_NEAR(fromHome.loadingAt - 1.0, restart.loadingAt - 15.5, 1e-3);
    ASSERT_EQ(fromHome.image.width, WIDTH);
    ASSERT_EQ(restart.image.width, WIDTH);

    // The whole frame matches but for the bar, whose fill follows each scene's own load.
    size_t differing = 0, compared = 0;
    int firstRow = HEIGHT, lastRow = -1;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            ++compared;
            if (Distance(fromHome.image.At(x, y), restart.image.At(x, y)) <= 2 / 255.0f) continue;
            ++differing;
            firstRow = std::min(firstRow, y);
            lastRow = std::max(lastRow, y);
        }
    EXPECT_LT(differing, compared / 50) << differing << " of " << compared << " pixels differ";
    if (differing > 0) {
        EXPECT_LT(lastRow - firstRow, HEIGHT / 20) << "rows " << firstRow << " to " << lastRow << " differ";
    }
}

}  // namespace
