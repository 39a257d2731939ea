// The rewarded video in headless runs: the `ad` action ends the video on screen, the --ads
// setting decides whether there is one and how it ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scenes/runner_support.h"

namespace {

using runner_support::RunGame;
using runner_support::TempDir;

// Three shots backwards off the course lose the three balls; the extra-ball offer opens at
// about 17.8 s. Its watch-video button is pressed, then the video is ended by the script.
std::string LoseAllAndWatch(const char* result) {
    std::string s;
    for (int t : {3, 9, 15}) s += R"({"t": )" + std::to_string(t) + R"(, "do": "shot", "dx": -4, "dy": -1})" "\n";
    s += R"({"t": 18.5, "do": "click", "target": "BtnWatchVideo"})" "\n";
    s += std::string(R"({"t": 20, "do": "ad", "result": ")") + result + "\"}\n";
    return s;
}

std::string Args(const std::filesystem::path& dir, const char* ads, int seconds) {
    return std::string("--assets ") + FLICKMOOR_ASSETS_DIR + " --scene MainGame --chapter 0 --level 0 --seconds " +
           std::to_string(seconds) + " --ads " + ads + " --data-dir " + dir.string();
}

TEST(AdsRun, CompletedExtraBallVideoGivesTheBallBack) {
    const auto dir = TempDir("ads-complete");
    const auto run = RunGame(Args(dir, "always", 23), dir, LoseAllAndWatch("complete"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.Events("popup").empty());
    ASSERT_EQ(run.Events("ad").size(), 2u);
    EXPECT_EQ(run.Events("ad")[0]["action"], "show");
    EXPECT_EQ(run.Events("ad")[1]["action"], "completed");
    EXPECT_DOUBLE_EQ(run.Events("ad")[1]["t"].get<double>(), 20.0) << "delivered in the frame after the action";
    const auto notices = run.Events("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["text"], "You've received 1 life");
    EXPECT_EQ(run.Events("balls").back()["value"], 1);
    EXPECT_EQ(run.Events("state").back()["value"], "Playing");
}

TEST(AdsRun, SkipSettingEndsEveryVideoSkippedEvenWhenWatched) {
    const auto dir = TempDir("ads-skip");
    const auto run = RunGame(Args(dir, "skip", 22), dir, LoseAllAndWatch("complete"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.Events("ad").size(), 2u);
    EXPECT_EQ(run.Events("ad")[1]["action"], "skipped");
    EXPECT_TRUE(run.Events("notice").empty());
    EXPECT_EQ(run.Events("balls").back()["value"], 0);
    EXPECT_EQ(run.Events("state").back()["value"], "GameOver");
}

TEST(AdsRun, NeverReadyShowsTheNoticeAndTheAdActionFindsNoVideo) {
    const auto dir = TempDir("ads-never");
    const auto run = RunGame(Args(dir, "never", 22), dir, LoseAllAndWatch("complete"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("no rewarded video is showing"), std::string::npos) << run.stderrText;
    ASSERT_FALSE(run.Events("notice").empty());
    EXPECT_EQ(run.Events("notice")[0]["text"], "Ad is not available now, please wait..");
    EXPECT_TRUE(run.Events("ad").empty()) << "the button asks for no video that is not there";
}

}  // namespace
