// The tracking manager: the start-up check and the session settings, what reaches the
// analytics service and when, and what is dropped.
#include <memory>
#include <thread>

#include "tests/game/core/play_scene_fixture.h"
#include "tests/game/services/services_test_support.h"

#include "engine/services/analytics_json_lines_sink.h"
#include "engine/services/analytics_local_client.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_retrieve_life.h"
#include "game/ingame_ui/ui_popup_win.h"
#include "game/level/levels_manager.h"
#include "game/scenes/scene_setup.h"
#include "game/services/tracking_manager.h"

namespace game::testing {
namespace {

using engine::AnalyticsDependencyStatus;

// Seconds the helpers below let pass after a level starts; they add 0.2 more so that no ball is
// lost or won right on the boundary.
constexpr double INTRO_END = 2.3;
constexpr double TURN_GAP = 1.5;

class TrackingTest : public PlaySceneTest {
protected:
    // The fake goes in before a test opens a scene, because the dependency check starts with the
    // scene and runs against whatever service is registered by then.
    TrackingTest() {
        engine.SetService<engine::IAnalyticsClient>(client);
        auto setup = std::make_shared<SceneSetup>();
        setup->assetsDir = FLICKMOOR_ASSETS_DIR;
        engine.SetService(setup);
    }

    // The stored flag is written before Open() and the selection after it. Both numbers count from
    // zero, while the reported level counts from one across chapters of ten: (0, 0) is reported as
    // 1, (1, 3) as 14 and (2, 4) as 25.
    void OpenLevel(int chapter, int level) {
        store->SetInt("first_time_play", 1);
        Open();
        LevelsManager::Instance()->currentChapterItemInfo.chapterID = chapter;
        LevelsManager::Instance()->currentLevelItemInfo.levelID = level;
        // Any course will do: what is reported is the chapter and level chosen.
        LevelsManager::Instance()->currentLevelItemInfo.levelDataID = level;
    }

    /// Loses the three balls of the level opened at `from` and declines the extra ball.
    void LoseTheLevel(double from) {
        // With `from` at 0 the balls are lost at 2.5, 4.0 and 5.5 seconds. The loop leaves t at
        // 7.0, when the extra ball is declined, and the run ends at 10.0.
        double t = from + INTRO_END + 0.2;
        for (int i = 0; i < 3; ++i, t += TURN_GAP) {
            RunTo(t);
            GameController::Instance()->OnBallDead.Invoke();
        }
        RunTo(t);
        UIInGameManager::Instance()->uIPopupRetrieveLife->OnCloseBtnClick();
        RunTo(t + 3.0);
    }

    // The second wait counts from the engine's own clock, so it gives two seconds after the win
    // whatever `from` was.
    void WinTheLevel(double from) {
        RunTo(from + INTRO_END + 0.2);
        GameController::Instance()->OnBallWin.Invoke(false);
        RunTo(engine.Time().time + 2.0);
    }

    // Dereferences the instance without a check, so call it only after the scene is open.
    TrackingManager& Tracking() { return *TrackingManager::Instance(); }

    // Shared with the engine, so the test can go on reading what was recorded. Its initializer
    // runs before the constructor body that registers it.
    std::shared_ptr<FakeAnalyticsClient> client = std::make_shared<FakeAnalyticsClient>();
};

// The worker reports with no delay, and running to 0.1 gives the main loop frames in which to pick
// the result up.
TEST_F(TrackingTest, AnAvailableServiceGetsTheSessionSettingsFromTheMainThread) {
    Open();
    RunTo(0.1);
    EXPECT_EQ(client->checks, 1);
    EXPECT_EQ(Tracking().dependencyStatus, AnalyticsDependencyStatus::Available);
    EXPECT_TRUE(Tracking().analyticsInitialized.load());
    // The two durations go through std::to_string because the fake records them that way; 10.0 is
    // held as "10.000000".
    const std::map<std::string, std::string> expected = {
        {"collection", "on"},
        {"property:sign_up_method", "Google"},
        {"userId", "uber_user_510"},
        {"minimumSession", std::to_string(10.0)},
        {"sessionTimeout", std::to_string(1800.0)},
    };
    // Comparing the whole map also catches a setting nobody expected. It keeps the thread loop
    // below from passing merely because nothing was set.
    EXPECT_EQ(client->settings, expected);
    for (auto id : client->settingThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

// The check is held open by clearing completeAtOnce before the scene opens; changed later, the
// worker would already have reported.
TEST_F(TrackingTest, EventsBeforeTheCheckCompletesAreDroppedNotQueued) {
    client->completeAtOnce = false;
    Open();
    RunTo(1.0);
    Tracking().SendEvent("Early", "k", "v");
    // A matching pair, so it is the pending check that stops this event and not the rule about
    // uneven lists.
    const std::vector<std::string> keys = {"a"}, values = {"1"};
    Tracking().SendEventWithMoreParam("EarlyMore", &keys, &values);
    EXPECT_FALSE(Tracking().analyticsInitialized.load());

    // Complete() waits for its worker by default, so the status has been reported before the next
    // frame runs. That one frame is enough for the manager to start sending.
    client->Complete(AnalyticsDependencyStatus::Available);
    RunTo(engine.Time().time + FRAME);
    Tracking().SendEvent("Late", "k", "v");
    // A queue would have delivered the two early events here as well, making three.
    ASSERT_EQ(client->events.size(), 1u);
    EXPECT_EQ(client->events[0].name, "Late");
    EXPECT_EQ(Events("analytics").size(), 1u);
}

// The capture and the status are both in place before the level opens, since the error is logged
// while the check's result is handled. A whole lost game and a direct call then give the manager
// two chances to send something.
TEST_F(TrackingTest, AnUnavailableServiceLogsOneErrorAndGetsNothing) {
    LogCapture log;
    client->status = AnalyticsDependencyStatus::UnavailableMissing;
    OpenLevel(0, 0);
    LoseTheLevel(0);
    Tracking().SendEvent("Any", "k", "v");

    EXPECT_EQ(Tracking().dependencyStatus, AnalyticsDependencyStatus::UnavailableMissing);
    EXPECT_EQ(log.Errors("UnavailableMissing"), 1);
    // This count would rise if each dropped event logged an error of its own that mentioned
    // analytics.
    EXPECT_EQ(log.Errors("analytics"), 1);
    EXPECT_TRUE(client->events.empty());
    EXPECT_TRUE(client->settings.empty()) << "nothing is set up";
    EXPECT_TRUE(Events("analytics").empty());
}

// Lists of equal length are not enough: two empty lists match, yet nothing is sent for them.
TEST_F(TrackingTest, SeveralParametersGoOnlyAsMatchingPairs) {
    Open();
    RunTo(0.1);
    using Keys = std::vector<std::string>;
    const Keys two = {"Level", "Type"}, one = {"25"}, twoValues = {"25", "Coin"}, none = {};
    struct Case {
        const char* name;
        const Keys* keys;
        const Keys* values;
        bool sent;
    };
    // The one case that sends must stay last, because the checks after the loop read the event it
    // leaves in the fake.
    const Case cases[] = {
        {"two keys, one value", &two, &one, false},
        {"no keys", nullptr, &one, false},
        {"no values", &two, nullptr, false},
        {"empty lists", &none, &none, false},
        {"two pairs", &two, &twoValues, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the size below counts that case alone.
        client->events.clear();
        Tracking().SendEventWithMoreParam("More", c.keys, c.values);
        ASSERT_EQ(client->events.size(), c.sent ? 1u : 0u) << c.name;
    }
    const auto& params = client->events[0].parameters;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name + "=" + params[0].value, "Level=25");
    EXPECT_EQ(params[1].name + "=" + params[1].value, "Type=Coin");
}

// The fake throws before it records, so a refused event leaves no trace in `events`. Each of the
// two calls must log one error, and the later accepted event shows that a failure does not switch
// tracking off.
TEST_F(TrackingTest, AServiceErrorIsLoggedAndTheGameGoesOn) {
    LogCapture log;
    Open();
    RunTo(0.1);
    client->failLogging = true;
    EXPECT_NO_THROW(Tracking().SendEvent("Refused", "k", "v"));
    const std::vector<std::string> keys = {"a"}, values = {"1"};
    EXPECT_NO_THROW(Tracking().SendEventWithMoreParam("RefusedMore", &keys, &values));
    EXPECT_EQ(log.Errors("TrackingManager"), 2);
    client->failLogging = false;
    Tracking().SendEvent("Accepted", "k", "v");
    ASSERT_EQ(client->events.size(), 1u);
    EXPECT_EQ(client->events[0].name, "Accepted");
}

// Chapter 2, level 4 is index 24, the same as the stored unlock value, so the first win is on the
// newest level. The replay repeats the win and the count must stay at one.
TEST_F(TrackingTest, TheFirstWinOfALevelIsReportedAndAReplayIsNot) {
    store->SetInt("max_level_unlocked", 24);
    OpenLevel(2, 4);
    WinTheLevel(0);
    EXPECT_EQ(client->Sent("FB_Level_Pass"), std::vector<std::string>{"Level=25"});
    UIInGameManager::Instance()->uIPopupWin->OnBtnRestartClick();
    // The restart gets a frame before the clock is read, and the second game's intro is timed from
    // there.
    RunTo(engine.Time().time + FRAME);
    WinTheLevel(engine.Time().time);
    EXPECT_EQ(client->Sent("FB_Level_Pass").size(), 1u);
}

// Unlike wins, losses have no first-time rule: the same level lost twice gives two identical
// entries.
TEST_F(TrackingTest, EveryLostGameIsReported) {
    OpenLevel(0, 0);
    LoseTheLevel(0);
    UIInGameManager::Instance()->uIPopupLose->OnBtnRestartClick();
    RunTo(engine.Time().time + FRAME);
    LoseTheLevel(engine.Time().time);
    EXPECT_EQ(client->Sent("FB_Level_Fail"), (std::vector<std::string>{"Level=1", "Level=1"}));
    EXPECT_TRUE(client->Sent("FB_Level_Pass").empty());
}

// The result has to be taken at a fixed frame, not whenever the worker happens to finish;
// otherwise two headless runs of the same input could give different traces. The 60 ms worker
// stands for a slow check and the 0 ms one for a quick check.
TEST_F(TrackingTest, HeadlessRunsTakeTheCheckAtTheSameFrameHoweverLongItTakes) {
    for (int delayMs : {0, 60}) {
        // A new engine for each delay, so the trace and frame count start afresh.
        engine::Engine headless;
        headless.SetHeadless(true);
        headless.SetService<engine::KeyValueStore>(store);
        headless.GetTrace().Capture(true);
        auto slow = std::make_shared<FakeAnalyticsClient>();
        slow->checkTime = std::chrono::milliseconds(delayMs);
        headless.SetService<engine::IAnalyticsClient>(slow);
        RegisterScenes(headless);
        ASSERT_TRUE(headless.Scenes().LoadScene("MainGame"));
        headless.Scenes().ActivatePending();
        for (int i = 0; i < 10; ++i) headless.Tick(DT);
        // Stays -1 if the trace holds no such line, which then fails the comparison below.
        int frame = -1;
        for (const auto& text : headless.GetTrace().Lines()) {
            const Json line = Json::parse(text);
            if (line["event"] == "analytics_check") frame = line["frame"];
        }
        EXPECT_EQ(frame, static_cast<int>(TrackingManager::CHECK_RESULT_FRAMES)) << delayMs << " ms";
    }
}

TEST_F(TrackingTest, TheDesktopServiceWritesEachReportedEventToTheDataFolder) {
    // The process id keeps test runs that overlap from sharing a folder, and clearing it first
    // removes anything left under the same id.
    const auto dir = std::filesystem::temp_directory_path() / ("flickmoor-tracking-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / engine::JsonLinesAnalyticsSink::FILE_NAME;
    // Replaces the fake that the constructor registered, and so must come before the level opens.
    engine.SetService<engine::IAnalyticsClient>(std::make_shared<engine::LocalAnalyticsClient>(
        std::make_shared<engine::JsonLinesAnalyticsSink>(file), [] { return 1798761600.0; }));
    OpenLevel(1, 3);
    LoseTheLevel(0);

    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(Json::parse(text));
    // One line for the whole game: the session settings make no lines of their own but travel
    // inside the event's "session" object.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "FB_Level_Fail");
    EXPECT_EQ(lines[0]["parameters"], (Json{{"Level", "14"}}));
    EXPECT_EQ(lines[0]["session"]["userId"], "uber_user_510");
    EXPECT_EQ(lines[0]["session"]["userProperties"]["sign_up_method"], "Google");
    EXPECT_EQ(lines[0]["session"]["minimumSessionDurationSeconds"], 10);
    EXPECT_EQ(lines[0]["session"]["sessionTimeoutSeconds"], 1800);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
