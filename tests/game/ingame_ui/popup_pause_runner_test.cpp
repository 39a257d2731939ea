// The pause popup driven by the headless runner's clicks: resume returns to whatever the
// pause interrupted, the popup's buttons exist only while it is open, and leaving goes to the
// chapter map behind the loading screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/scenes/runner_support.h"

namespace {

using runner_support::RunGame;
using runner_support::TempDir;

// Plays scripted clicks into headless runs of the game and judges each run by its exit code and
// the events it logged. Click makes one JSON line per press, the lines are joined into a script,
// and Play runs it on the first level with a data directory of its own. States and Values then
// reduce the log to the sequence of game states, compared exactly, while the times beside them are
// compared with a tolerance.
std::string Click(double t, const std::string& target) {
    return "{\"t\": " + std::to_string(t) + ", \"do\": \"click\", \"target\": \"" + target + "\"}\n";
}

/// The state values in order, with their times.
std::vector<std::pair<std::string, double>> States(const runner_support::Run& run) {
    std::vector<std::pair<std::string, double>> out;
    for (auto& e : run.Events("state")) out.emplace_back(e["value"].get<std::string>(), e["t"].get<double>());
    return out;
}

// Drops the times so that a whole sequence can be compared at once: a missing, extra or repeated
// state fails the comparison.
std::vector<std::string> Values(const std::vector<std::pair<std::string, double>>& states) {
    std::vector<std::string> out;
    for (auto& s : states) out.push_back(s.first);
    return out;
}

// The name picks the run's directory, so a test that plays twice passes two names. `seconds` has
// to reach past the last click for its effect to be logged.
runner_support::Run Play(const std::string& name, const std::string& script, double seconds) {
    auto dir = TempDir(name);
    return RunGame("--scene MainGame --chapter 0 --level 0 --seconds " + std::to_string(seconds) + " --data-dir " +
                       (dir / "data").string(),
                   dir, script);
}

TEST(PausePopupRunnerTest, ResumeDuringPlayReturnsToPlay) {
    // Play opens at 2.3 s, so the press at 3 s interrupts Playing and not the introduction.
    auto run = Play("pause-play", Click(3.0, "BtnPause") + Click(4.0, "BtnResume"), 5);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto states = States(run);
    EXPECT_EQ(Values(states), (std::vector<std::string>{"None", "Playing", "Pausing", "Playing"}));
    // The list comparison above does not stop the test, so the size is asserted before indexing.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_NEAR(states[2].second, 3.0, 0.05);
    EXPECT_NEAR(states[3].second, 4.0, 0.05);
    auto popups = run.Events("popup");
    ASSERT_GE(popups.size(), 2u);
    EXPECT_EQ(popups[0]["name"], "UIPopupPause");
    EXPECT_EQ(popups[0]["open"], true);
    EXPECT_EQ(popups[1]["open"], false);
}

TEST(PausePopupRunnerTest, ResumeDuringTheIntroductionReturnsToItAndPlayStillOpens) {
    // Paused at 1 s, before play opens at 2.3 s; resumed at 1.5 s.
    auto early = Play("pause-intro", Click(1.0, "BtnPause") + Click(1.5, "BtnResume"), 3);
    ASSERT_EQ(early.exitCode, 0) << early.stderrText;
    auto states = States(early);
    EXPECT_EQ(Values(states), (std::vector<std::string>{"None", "Pausing", "None", "Playing"}));
    ASSERT_EQ(states.size(), 4u);
    // The half second spent paused does not delay play: it opens at 2.3 s, not 2.8 s.
    EXPECT_NEAR(states[3].second, 2.3, 0.05);

    // Still paused when the introduction ends: play opens only at the resume.
    auto late = Play("pause-over-intro", Click(1.0, "BtnPause") + Click(3.0, "BtnResume"), 4);
    ASSERT_EQ(late.exitCode, 0) << late.stderrText;
    states = States(late);
    // There is no second None here: the introduction ran out under the pause, so the resume goes
    // straight to Playing.
    EXPECT_EQ(Values(states), (std::vector<std::string>{"None", "Pausing", "Playing"}));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_NEAR(states[2].second, 3.0, 0.05);
}

TEST(PausePopupRunnerTest, ResumeIsClickableOnlyWhileThePopupIsOpen) {
    auto run = Play("pause-closed", Click(3.0, "BtnResume"), 4);
    // Nothing opened the popup, so the click has no target and the run must end with code 2
    // instead of 0.
    EXPECT_EQ(run.exitCode, 2);
}

TEST(PausePopupRunnerTest, LevelSelectLeavesForTheChapterMapBehindTheLoadingScreen) {
    auto run = Play("pause-leave", Click(3.0, "BtnPause") + Click(3.5, "BtnPauseLevelSelect"), 6);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto loading = run.Events("loading");
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_EQ(loading[0]["type"], "Home");
    auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "LevelSelect");
    // The loading screen stays up for at least 1.55 s; the tiny allowance absorbs rounding in the
    // subtraction. A click at 3.5 s can thus change scene from about 5.05 s, inside the 6 s run.
    EXPECT_GE(scenes[1]["t"].get<double>() - loading[0]["t"].get<double>(), 1.55 - 1e-6);
    EXPECT_EQ(States(run).back().first, "Pausing") << "the level stays paused until it is gone";
}

/// Game time of the first event of that name whose field has the value; -1 when none.
double FirstTime(const runner_support::Run& run, const std::string& event, const std::string& field,
                 const nlohmann::json& value) {
    for (auto& e : run.Events(event))
        if (e.value(field, nlohmann::json()) == value) return e["t"].get<double>();
    return -1;
}

std::string Shot(double t, double dx, double dy) {
    return "{\"t\": " + std::to_string(t) + ", \"do\": \"shot\", \"dx\": " + std::to_string(dx) +
           ", \"dy\": " + std::to_string(dy) + "}\n";
}

TEST(PausePopupRunnerTest, AWinWhilePausedOpensItsPopupOnlyAtTheResume) {
    // Paused while the ball flies; it drops in at about 8.8 s, the popup falls due at about 10.2 s.
    auto run = Play("pause-over-win", Shot(3.0, 3, 2) + Click(3.4, "BtnPause") + Click(12.0, "BtnResume"), 14);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const double won = FirstTime(run, "ball", "value", "Win");
    ASSERT_GT(won, 3.4) << "the scripted shot no longer holes level #1 after the pause";
    ASSERT_LT(won, 10.0);
    auto states = States(run);
    EXPECT_EQ(Values(states), (std::vector<std::string>{"None", "Playing", "Pausing", "GameOver"}));
    EXPECT_NEAR(states.back().second, 12.0, 0.05) << "the win is the state the resume returns to";
    const double resumed = FirstTime(run, "popup", "open", false);
    const double winPopup = FirstTime(run, "popup", "name", "UIPopupWin");
    ASSERT_GT(winPopup, 0) << "the win popup never opened";
    EXPECT_GE(winPopup, resumed);
    EXPECT_NEAR(winPopup, 12.0, 0.05);
    for (auto& f : run.Events("firework")) EXPECT_GE(f["t"].get<double>(), resumed);
}

TEST(PausePopupRunnerTest, LosingTheLastBallWhilePausedKeepsThePauseUntilTheResume) {
    // Three shots off the back of the tee; paused while the third one flies (it is lost at
    // about 11.6 s). The extra-ball offer waits for the resume, and its ball opens play.
    const std::string script = Shot(3.0, -6, 1) + Shot(6.5, -6, 1) + Shot(10.0, -6, 1) + Click(10.3, "BtnPause") +
                               Click(13.0, "BtnResume") + Click(14.0, "BtnWatchVideo") +
                               "{\"t\": 15.0, \"do\": \"ad\", \"result\": \"complete\"}\n";
    auto run = Play("pause-over-loss", script, 18);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto balls = run.Events("balls");
    ASSERT_GE(balls.size(), 4u);
    ASSERT_EQ(balls[3]["value"], 0);
    ASSERT_GT(balls[3]["t"].get<double>(), 10.3) << "the third ball was lost before the pause";
    auto states = States(run);
    EXPECT_EQ(Values(states), (std::vector<std::string>{"None", "Playing", "Pausing", "GameOver", "Playing"}));
    ASSERT_EQ(states.size(), 5u);
    EXPECT_NEAR(states[3].second, 13.0, 0.05);
    EXPECT_GT(states[4].second, 15.0) << "play opens with the extra ball, after the video";
    const double offer = FirstTime(run, "popup", "name", "UIPopupRetrieveLife");
    ASSERT_GT(offer, 0);
    EXPECT_GE(offer, 13.0 - 1e-6);
    EXPECT_EQ(run.Events("balls").back()["value"], 1);
}

}  // namespace
