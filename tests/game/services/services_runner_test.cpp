// The services in a headless run of the game: the same trace on every run, the reminder
// following the app's pause and resume, and the unavailable-analytics setting.
#include <gtest/gtest.h>

#include "tests/game/scenes/runner_support.h"

namespace {

using runner_support::RunGame;
using runner_support::TempDir;

constexpr const char* PAUSE_AND_RESUME =
    R"({"t": 1, "do": "app", "state": "pause"})" "\n"
    R"({"t": 2, "do": "app", "state": "resume"})" "\n"
    R"({"t": 3, "do": "app", "state": "pause"})" "\n";

std::vector<std::string> ServiceLines(const runner_support::Run& run) {
    std::vector<std::string> out;
    for (const auto& e : run.trace) {
        const std::string event = e.value("event", "");
        if (event == "notification" || event == "analytics_check" || event == "analytics") out.push_back(e.dump());
    }
    return out;
}

TEST(ServicesRun, TheReminderFollowsTheAppAndTheTraceRepeats) {
    const auto dir = TempDir("services-run");
    const std::string args = "--scene MainGame --chapter 0 --level 0 --seconds 4 --data-dir " + dir.string();
    const auto first = RunGame(args, dir, PAUSE_AND_RESUME);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    std::vector<std::pair<std::string, std::string>> steps;
    for (const auto& e : first.Events("notification")) steps.emplace_back(e["action"], e["title"]);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"cancel", ""},                                    // start: nothing was pending
        {"cancel", ""}, {"schedule", "Flickmoor"},         // pause
        {"cancel", "Flickmoor"},                           // resume
        {"cancel", ""}, {"schedule", "Flickmoor"},         // pause again
    };
    EXPECT_EQ(steps, expected);

    // The next run finds the reminder the last pause left, and cancels it at start.
    const auto second = RunGame(args, dir, PAUSE_AND_RESUME);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    ASSERT_FALSE(second.Events("notification").empty());
    EXPECT_EQ(second.Events("notification")[0]["title"], "Flickmoor");
    auto a = ServiceLines(first), b = ServiceLines(second);
    ASSERT_FALSE(a.empty());
    a.erase(a.begin());  // the start's cancel differs: the second run had a reminder to cancel
    b.erase(b.begin());
    EXPECT_EQ(a, b);
}

TEST(ServicesRun, UnavailableAnalyticsReportsNothing) {
    const auto dir = TempDir("services-unavailable");
    const auto run = RunGame("--scene MainGame --chapter 0 --level 0 --seconds 1 --analytics unavailable --data-dir " +
                                 dir.string(),
                             dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto checks = run.Events("analytics_check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["status"], "UnavailableMissing");
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

}  // namespace
