// The services in a headless run of the game: the same trace on every run, the reminder
// following the app's pause and resume, and the unavailable-analytics setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    const std::string args = std::string("--assets ") + FLICKMOOR_ASSETS_DIR +
                             " --scene MainGame --chapter 0 --level 0 --seconds 4 --data-dir " + dir.string();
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

// Three balls shot off the far edge of the course, the extra ball declined: game over.
constexpr const char* LOST_LEVEL_SCRIPT =
    R"({"t": 3.0, "do": "shot", "dx": -8, "dy": -3})" "\n"
    R"({"t": 6.0, "do": "shot", "dx": -8, "dy": -3})" "\n"
    R"({"t": 9.0, "do": "shot", "dx": -8, "dy": -3})" "\n"
    R"({"t": 12.0, "do": "click", "target": "BtnRetrieveClose"})" "\n";

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

TEST(ServicesRun, ALostLevelIsReportedInTheTraceAndTheAnalyticsFileUnlessTheServiceIsMissing) {
    struct Case {
        const char* mode;
        const char* status;
        bool reported;
    };
    for (const Case& c : {Case{"available", "Available", true}, Case{"unavailable", "UnavailableMissing", false}}) {
        const auto dir = TempDir(std::string("services-lost-") + c.mode);
        const auto data = dir / "data";
        const std::string args = std::string("--assets ") + FLICKMOOR_ASSETS_DIR +
                                 " --scene MainGame --chapter 0 --level 0 --seconds 14 --analytics " + c.mode +
                                 " --data-dir " + data.string();
        const auto run = RunGame(args, dir, LOST_LEVEL_SCRIPT);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_EQ(run.Events("hud_fail").size(), 3u) << c.mode << ": the script no longer loses the level";
        const auto checks = run.Events("analytics_check");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0]["status"], c.status);

        const auto traced = run.Events("analytics");
        const auto written = ReadJsonLines(data / "analytics.jsonl");
        if (!c.reported) {
            EXPECT_TRUE(traced.empty()) << c.mode;
            EXPECT_TRUE(written.empty()) << c.mode;
            continue;
        }
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0]["name"], "FB_Level_Fail");
        EXPECT_EQ(traced[0]["key"], "Level");
        EXPECT_EQ(traced[0]["value"], "1");
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0]["name"], "FB_Level_Fail");
        EXPECT_EQ(written[0]["parameters"], (nlohmann::json{{"Level", "1"}}));
        EXPECT_EQ(written[0]["session"]["userId"], "uber_user_510");
        // Stamped with the run's wall clock: the fixed start date plus game time.
        const double start = run.Events("session").at(0)["clock"].get<double>();
        EXPECT_NEAR(written[0]["time"].get<double>() - start, traced[0]["t"].get<double>(), 1.0 / 60 + 1e-3);
    }
}

}  // namespace
