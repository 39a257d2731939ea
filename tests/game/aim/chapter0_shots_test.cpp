// One stored winning drag per level of the first chapter, replayed headless through the
// scripted shot (a press at the screen centre, a drag, a release): every level must still
// be won by a drag that stays on screen, whatever later tuning of the aim or the courses
// does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/ball/stored_drags.h"
#include "tests/game/scenes/runner_support.h"

namespace {

// The first chapter's surest drags, as the course tool stored them; a few taken by mouse.
struct StoredShot {
    int level;
    float dx, dy;  // world units at the press
    bool mouse;
};

std::vector<StoredShot> Shots() {
    std::vector<StoredShot> out;
    for (const auto& s : stored_drags::StoredShots())
        if (s.chapter == 0) out.push_back({s.level, s.drag.x, s.drag.y, s.level % 4 == 3});
    return out;
}

constexpr int SCREEN_W = 1920, SCREEN_H = 1080;
constexpr float PIXELS_PER_UNIT = SCREEN_H / 20.0f;  // orthographic size 10

TEST(ChapterZeroShots, EachStoredDragStaysOnScreenAndWinsItsLevel) {
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 10u);
    for (const StoredShot& s : shots) {
        SCOPED_TRACE("level " + std::to_string(s.level));
        // The drag ends inside the screen, clear of the cancel zones in the bottom corners.
        const float endX = SCREEN_W / 2.0f + s.dx * PIXELS_PER_UNIT;
        const float endY = SCREEN_H / 2.0f - s.dy * PIXELS_PER_UNIT;
        EXPECT_GT(endX, 0);
        EXPECT_LT(endX, SCREEN_W);
        EXPECT_GT(endY, 0);
        EXPECT_LT(endY, SCREEN_H - 300);

        auto dir = runner_support::TempDir("chapter0-shot-" + std::to_string(s.level));
        const std::string device = s.mouse ? ", \"device\": \"mouse\"" : "";
        const std::string script = "{\"t\": 3.0, \"do\": \"shot\", \"dx\": " + std::to_string(s.dx) +
                                   ", \"dy\": " + std::to_string(s.dy) + device + "}\n";
        const auto run = runner_support::RunGame("--scene MainGame --chapter 0 --level " + std::to_string(s.level) +
                                                     " --seconds 16 --screen 1920x1080 --data-dir " + dir.string(),
                                                 dir, script);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto shots = run.Events("shot");
        ASSERT_EQ(shots.size(), 1u) << "the drag must launch exactly one shot";
        bool won = false, lost = false;
        for (const auto& e : run.Events("ball")) {
            won = won || e.value("value", "") == "Win";
            lost = lost || e.value("value", "") == "Dead";
        }
        EXPECT_TRUE(won);
        EXPECT_FALSE(lost);
    }
}

TEST(ChapterZeroShots, AnAimCancelledInAZoneLaunchesNothing) {
    auto dir = runner_support::TempDir("chapter0-cancel");
    // Down at the centre, into the bottom-right zone, lifted there.
    const std::string script =
        "{\"t\": 3.0, \"do\": \"down\", \"x\": 960, \"y\": 540}\n"
        "{\"t\": 3.1, \"do\": \"move\", \"x\": 1300, \"y\": 700}\n"
        "{\"t\": 3.2, \"do\": \"move\", \"x\": 1790, \"y\": 930}\n"
        "{\"t\": 3.6, \"do\": \"up\", \"x\": 1790, \"y\": 930}\n";
    const auto run = runner_support::RunGame(
        "--scene MainGame --chapter 0 --level 0 --seconds 6 --screen 1920x1080 --data-dir " + dir.string(), dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.Events("shot").empty());
    ASSERT_EQ(run.Events("aim").size(), 1u);
    EXPECT_EQ(run.Events("ball").back().value("value", ""), "Idle");
}

}  // namespace

namespace {

TEST(ScriptedShot, AShotWhereNoBallCanBeAimedIsAnError) {
    auto dir = runner_support::TempDir("shot-no-ball");
    const auto run = runner_support::RunGame("--scene LevelSelect --seconds 2 --data-dir " + dir.string(), dir,
                                             "{\"t\": 1.0, \"do\": \"shot\", \"dx\": 3, \"dy\": 1}\n");
    EXPECT_EQ(run.exitCode, 2);
    bool named = false;
    for (const auto& e : run.Events("error")) named = named || e.value("message", "").find("shot") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace

namespace {

TEST(ScriptedShot, ADragThatBeginsOnAHudButtonNeverAims) {
    for (const char* device : {"mouse", "touch"}) {
        SCOPED_TRACE(device);
        auto dir = runner_support::TempDir(std::string("drag-from-button-") + device);
        // Down on the pause button (top left), dragged well into the course, lifted there.
        const std::string d = std::string(", \"device\": \"") + device + "\"";
        const std::string script = "{\"t\": 3.0, \"do\": \"down\", \"x\": 90, \"y\": 90" + d + "}\n" +
                                   "{\"t\": 3.1, \"do\": \"move\", \"x\": 400, \"y\": 300" + d + "}\n" +
                                   "{\"t\": 3.2, \"do\": \"move\", \"x\": 700, \"y\": 420" + d + "}\n" +
                                   "{\"t\": 3.4, \"do\": \"up\", \"x\": 700, \"y\": 420" + d + "}\n";
        const auto run = runner_support::RunGame(
            "--scene MainGame --chapter 0 --level 0 --seconds 5 --screen 1920x1080 --data-dir " + dir.string(), dir,
            script);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_TRUE(run.Events("shot").empty());
        for (const auto& e : run.Events("ball")) EXPECT_EQ(e.value("value", ""), "Idle");
    }
}

}  // namespace
