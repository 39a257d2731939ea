// The wind tutorial's panel tells the level's wind as the sign at the flag does: one chevron
// per unit of power, brightest on the side the wind blows to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/look/screenshot_image.h"
#include "tests/game/scenes/runner_support.h"

namespace {

using look_test::Image;
using look_test::LoadPng;
using runner_support::RunGame;
using runner_support::TempDir;

constexpr int WIDTH = 960, HEIGHT = 540;
// The chevrons' tips lie on this row (the panel's arrows, 45 canvas units above the screen's
// middle), and they drift within these columns.
constexpr int TIP_ROW = HEIGHT / 2 - 45 / 2;
constexpr int FROM_X = 330, TO_X = 630;

struct Chevron {
    int from, to;
    float brightest;
};

// Runs of light pixels along the tips' row, brighter than the panel behind them.
std::vector<Chevron> Chevrons(const Image& img) {
    std::vector<Chevron> out;
    const float panel = img.At(FROM_X, TIP_ROW).r;
    int gap = 99;
    for (int x = FROM_X; x <= TO_X; ++x) {
        const float r = img.At(x, TIP_ROW).r;
        if (r < panel + 0.12f) {
            ++gap;
            continue;
        }
        if (gap > 2) out.push_back({x, x, r});
        out.back().to = x;
        out.back().brightest = std::max(out.back().brightest, r);
        gap = 0;
    }
    return out;
}

TEST(WindPanelLook, ThePanelShowsTheLevelsWindPowerAndDirection) {
    struct Case {
        int level;
        int chevrons;
        bool left;
    };
    // Chapter 0's windy levels: weak to the right, medium to the left, medium to the right; the
    // first strong wind (level #123, a tail wind) for the third chevron.
    const Case cases[] = {{3, 1, false}, {7, 2, true}, {9, 2, false}, {122, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto dir = TempDir("wind-panel-" + std::to_string(c.level));
        const std::string args = "--scene MainGame --chapter " + std::to_string(c.level / 10) + " --level " + std::to_string(c.level % 10) + " --screen " +
                                 std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + " --data-dir " + (dir / "data").string();
        // The first visit is the first-play tutorial's; a shot finishes it.
        const auto first = RunGame(args + " --seconds 4", dir, R"({"t": 3, "do": "shot", "dx": 4, "dy": -1})");
        ASSERT_EQ(first.exitCode, 0) << first.stderrText;
        // The second shows the wind tutorial, whose panel is up 3 s after play would open.
        const std::string png = (dir / "panel.png").string();
        const auto second = RunGame(args + " --seconds 6 --screenshot 5.6:" + png, dir);
        ASSERT_EQ(second.exitCode, 0) << second.stderrText;
        bool panelShown = false;
        for (const auto& e : second.Events("tutorial_step")) panelShown = panelShown || e["step"] == "panel";
        ASSERT_TRUE(panelShown);

        const Image img = LoadPng(png);
        ASSERT_EQ(img.width, WIDTH);
        const std::vector<Chevron> seen = Chevrons(img);
        ASSERT_EQ(static_cast<int>(seen.size()), c.chevrons);
        if (c.chevrons > 1) {
            const bool brightestLeft = seen.front().brightest > seen.back().brightest;
            EXPECT_EQ(brightestLeft, c.left);
        }
    }
}

}  // namespace
