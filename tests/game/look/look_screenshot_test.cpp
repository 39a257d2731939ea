// Screenshots of the play scene through the offscreen renderer: each look shows its own sky
// above and its own ground below, and a level that cannot be built shows a way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/ui_style.h"
#include "game/look/environment_palette.h"
#include "tests/game/look/screenshot_image.h"
#include "tests/game/scenes/runner_support.h"

namespace game {
namespace {

using engine::Color;
using runner_support::RunGame;
using runner_support::TempDir;
using look_test::Distance;
using look_test::Image;
using look_test::LoadPng;

constexpr int WIDTH = 960, HEIGHT = 540;

// How far a colour is from the nearest colour of the gradient from `a` to `b`.
float DistanceToGradient(Color c, Color a, Color b) {
    float best = 1;
    for (int i = 0; i <= 50; ++i) best = std::min(best, Distance(c, Color::Lerp(a, b, i / 50.0f)));
    return best;
}

// Share of the pixels of a band of rows (fractions of the height) near the gradient.
float ShareNear(const Image& img, float fromRow, float toRow, Color a, Color b, float tolerance) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(fromRow * img.height); y < static_cast<int>(toRow * img.height); y += 3)
        for (int x = 0; x < img.width; x += 3) {
            ++all;
            if (DistanceToGradient(img.At(x, y), a, b) <= tolerance) ++near;
        }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

struct LookCase {
    const char* name;
    E::EnvironmentType type;
    int level;
};

class LookScreenshots : public ::testing::TestWithParam<LookCase> {};

// The sky band sits between the HUD's top bar and the far hills, the ground band at the very
// bottom of the frame, below every level's terrain surface.
TEST_P(LookScreenshots, SkyAboveAndGroundBelowInTheLooksOwnColours) {
    const LookCase& c = GetParam();
    const auto dir = TempDir(std::string("look-") + c.name);
    const std::string png = (dir / "shot.png").string();
    auto run = RunGame("--scene MainGame --chapter 0 --level " + std::to_string(c.level) + " --environment " + c.name +
                           " --screen " + std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) +
                           " --seconds 1.2 --screenshot 1.0:" + png + " --data-dir " + dir.string(),
                       dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto env = run.Events("environment");
    ASSERT_FALSE(env.empty());
    EXPECT_EQ(env.back()["value"], c.name);

    const Image img = LoadPng(png);
    ASSERT_EQ(img.width, WIDTH);
    ASSERT_EQ(img.height, HEIGHT);
    const EnvironmentPalette& p = PaletteFor(c.type);
    // Clouds, sun and stars cover part of the sky; most of it is the gradient.
    EXPECT_GT(ShareNear(img, 0.14f, 0.32f, p.skyTop, p.skyHorizon, 0.06f), 0.5f) << "sky";
    // The soil darkens with depth.
    EXPECT_GT(ShareNear(img, 0.93f, 1.0f, p.soil, engine::ui_style::Darker(p.soil, 0.35f), 0.06f), 0.8f) << "ground";

    // Not blank and not flat: the course has many colours.
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < img.pixels.size(); i += 7) {
        const Color q = img.pixels[i];
        seen.push_back((static_cast<uint32_t>(q.r * 31) << 10) | (static_cast<uint32_t>(q.g * 31) << 5) | static_cast<uint32_t>(q.b * 31));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 60);
}

INSTANTIATE_TEST_SUITE_P(FiveLooks, LookScreenshots,
                         ::testing::Values(LookCase{"HillDay", E::EnvironmentType::HillDay, 0},
                                           LookCase{"HillNight", E::EnvironmentType::HillNight, 2},
                                           LookCase{"Desert", E::EnvironmentType::Desert, 3},
                                           LookCase{"Winter", E::EnvironmentType::Winter, 5},
                                           LookCase{"Volcano", E::EnvironmentType::Volcano, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sky tests above would pass for any sky if the palettes were alike: they are not.
TEST(LookPalettes, SkiesAndGroundsTellTheLooksApart) {
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            const auto& a = PaletteFor(static_cast<E::EnvironmentType>(i));
            const auto& b = PaletteFor(static_cast<E::EnvironmentType>(j));
            EXPECT_GT(std::max(Distance(a.skyTop, b.skyTop), Distance(a.soil, b.soil)), 0.15f) << i << " vs " << j;
        }
}

TEST(LookScreenshotsTiming, ScreenshotsAtSeveralTimesAreAllWritten) {
    const auto dir = TempDir("look-several");
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    auto run = RunGame("--scene MainGame --chapter 0 --level 0 --screen 480x270 --seconds 2 --screenshot 0.5:" + a +
                           " --screenshot 1.5:" + b + " --data-dir " + dir.string(),
                       dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Image first = LoadPng(a), second = LoadPng(b);
    ASSERT_EQ(first.width, 480);
    ASSERT_EQ(second.width, 480);
    // Clouds drift and the flag waves: a second later the frame is not the same.
    size_t differing = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i) differing += Distance(first.pixels[i], second.pixels[i]) > 0.02f;
    EXPECT_GT(differing, 200u);
}

TEST(LevelErrorScreen, ALevelThatCannotBeBuiltOffersRetryAndQuit) {
    const auto dir = TempDir("look-error");
    const std::string png = (dir / "error.png").string();
    // The last level's files left out.
    auto run = RunGame("--assets " + runner_support::AssetsWithoutLevel(dir, 159) +
                           " --scene MainGame --chapter 15 --level 9 --screen 960x540 --seconds 1.5 --screenshot 1.0:" + png +
                           " --data-dir " + dir.string(),
                       dir, R"({"t": 1.2, "do": "click", "target": "ErrorQuit"})");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.Events("error").empty());
    ASSERT_EQ(run.Events("error_screen").size(), 1u);
    // The player reads the number they tapped; the file and the reason stay in the trace.
    const auto screen = run.Events("error_screen")[0];
    EXPECT_EQ(screen["level"], 160);
    EXPECT_NE(screen.value("text", "").find("Level #160 "), std::string::npos) << screen.dump();
    EXPECT_EQ(screen.value("text", "").find("Map/"), std::string::npos) << screen.dump();
    EXPECT_EQ(screen["message"], run.Events("error")[0]["message"]);
    auto scenes = run.Events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "LevelSelect");
    // The panel covers the middle of the screen: its colour is not the sky's.
    const Image img = LoadPng(png);
    ASSERT_EQ(img.width, 960);
    const EnvironmentPalette& p = PaletteFor(E::EnvironmentType::HillDay);
    EXPECT_GT(DistanceToGradient(img.At(480, 200), p.skyTop, p.skyHorizon), 0.1f);
}

TEST(LevelErrorScreen, RetryBuildsTheLevelAgain) {
    const auto dir = TempDir("look-retry");
    auto run = RunGame("--assets " + runner_support::AssetsWithoutLevel(dir, 159) + " --scene MainGame --chapter 15 --level 9 --seconds 1.5 --data-dir " +
                           (dir / "data").string(),
                       dir,
                       R"({"t": 0.5, "do": "click", "target": "ErrorRetry"})");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.Events("error_screen").size(), 2u);  // shown, retried, shown again
    for (auto& s : run.Events("scene")) EXPECT_EQ(s["name"], "MainGame");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(Window, WithoutADisplayTheGameSaysSoAndExitsWithCodeThree) {
    const auto dir = runner_support::TempDir("look-nodisplay");
    const std::string err = (dir / "stderr.txt").string();
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 20 " +
                            runner_support::Binary() + " --chapter 0 --level 0 --data-dir " + dir.string() + " 2>" + err +
                            " >/dev/null";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 124) GTEST_SKIP() << "this machine has a display: the window opened";
    EXPECT_EQ(code, 3);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("flickmoor: cannot open a display"), std::string::npos) << text;
}

}  // namespace
}  // namespace game
