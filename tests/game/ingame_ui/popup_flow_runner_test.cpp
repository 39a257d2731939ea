// A lost level played through the headless runner: three balls shot off the course, the
// extra-ball offer declined with its close button, the lose popup, and its restart reloading
// the play scene behind the loading screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/game/scenes/runner_support.h"

namespace {

using runner_support::RunGame;
using runner_support::TempDir;

// Pulled hard to the left and down: the ball flies off the far edge of the course.
constexpr const char* LOST_LEVEL_SCRIPT =
    "{\"t\": 3.0, \"do\": \"shot\", \"dx\": -8, \"dy\": -3}\n"
    "{\"t\": 6.0, \"do\": \"shot\", \"dx\": -8, \"dy\": -3}\n"
    "{\"t\": 9.0, \"do\": \"shot\", \"dx\": -8, \"dy\": -3}\n"
    "{\"t\": 12.0, \"do\": \"click\", \"target\": \"BtnRetrieveClose\"}\n"
    "{\"t\": 15.5, \"do\": \"click\", \"target\": \"BtnLoseRestart\"}\n";

double FirstTime(const runner_support::Run& run, const std::string& event, const std::string& key,
                 const nlohmann::json& value, double from = 0) {
    for (auto& e : run.Events(event))
        if (e.value(key, nlohmann::json()) == value && e["t"].get<double>() >= from - 1e-6) return e["t"].get<double>();
    return -1;
}

TEST(PopupFlowRunnerTest, DecliningTheOfferLosesTheLevelAndRestartReloadsIt) {
    auto dir = TempDir("lose-flow");
    auto run = RunGame("--scene MainGame --chapter 0 --level 0 --seconds 18 --data-dir " + (dir / "data").string(), dir,
                       LOST_LEVEL_SCRIPT);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.Events("hud_fail").size(), 3u);

    const double offerOpen = FirstTime(run, "popup", "name", "UIPopupRetrieveLife");
    ASSERT_GT(offerOpen, 0);
    double offerClosed = -1;
    for (auto& e : run.Events("popup"))
        if (e["name"] == "UIPopupRetrieveLife" && e["open"] == false) offerClosed = e["t"].get<double>();
    // The click releases one frame after 12.0; the offer slides away for 0.35 s.
    EXPECT_NEAR(offerClosed, 12.0 + 1 / 60.0 + 0.35, 1 / 60.0 + 1e-3);

    const double loseBanner = FirstTime(run, "banner", "type", "Lose", offerClosed);
    EXPECT_NEAR(loseBanner - offerClosed, 0.5, 2 / 60.0 + 1e-3);
    const double hudOut = FirstTime(run, "hud", "show", false, loseBanner);
    EXPECT_NEAR(hudOut - loseBanner, 1.05, 1 / 60.0 + 1e-3);
    const double losePopup = FirstTime(run, "popup", "name", "UIPopupLose", hudOut);
    EXPECT_NEAR(losePopup - hudOut, 0.35, 1 / 60.0 + 1e-3);

    const double loading = FirstTime(run, "loading", "type", "MainGame");
    ASSERT_GT(loading, losePopup);
    auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "MainGame");
    EXPECT_GE(scenes[1]["t"].get<double>() - loading, 0.55 + 1.0 - 1e-6) << "logo intro and minimum bar time";
    EXPECT_GT(FirstTime(run, "hud", "show", true, scenes[1]["t"].get<double>()), 0) << "the new level's HUD slides in";
}

}  // namespace
