// The return reminder: scheduled a day ahead when the player leaves, cancelled when the game
// starts or comes back, shown when the day has passed.
#include <memory>

#include "tests/game/core/play_scene_fixture.h"

#include "engine/core/clock.h"
#include "engine/services/notifications_stored.h"
#include "game/services/notification_manager.h"

namespace game::testing {
namespace {

// Follows the return reminder through pause, resume, restart and the passing of a day. Pausing the
// app writes a pending notification to the store, resuming or starting the game removes it, and an
// app still in the background shows it once it is due. The tests look at both sides: what the
// store holds and which events the trace records. A fake wall clock lets them skip a day without
// running its frames.
constexpr double DAY = 24 * 60 * 60;

class ReminderTest : public PlaySceneTest {
protected:
    ReminderTest() {
        // This clock also follows game time through the callback, so RunTo moves it as well and
        // Advance adds jumps on top.
        auto owned = std::make_unique<engine::FakeClock>(engine::FakeClock::DEFAULT_EPOCH,
                                                         [this] { return engine.Time().time; });
        clock = owned.get();
        engine.SetClock(std::move(owned));
    }

    /// What is pending, as a later run would find it in the store.
    std::vector<engine::PendingNotification> Pending() const {
        // A fresh service is built over the same store on each call, so the result shows what was
        // really saved and not what the running game holds in memory.
        return engine::StoredLocalNotifications(store, [this] { return clock->NowUtcSeconds(); }).Pending();
    }

    void Pause(bool paused) {
        engine.SetApplicationPaused(paused);
        RunTo(engine.Time().time + FRAME);
    }

    engine::FakeClock* clock = nullptr;
};

TEST_F(ReminderTest, LeavingSchedulesOneReminderADayAhead) {
    Open();
    RunTo(1.0);
    // No frame runs between this reading and the pause, so the due time can be expected at exactly
    // one day later.
    const double left = clock->NowUtcSeconds();
    engine.SetApplicationPaused(true);

    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.title, "Flickmoor");
    EXPECT_EQ(pending[0].content.subtitle, "Get back into the game");
    EXPECT_EQ(pending[0].content.body, "Continue your challenge today!");
    EXPECT_EQ(pending[0].content.categoryId, "com.game.velquist.flickmoor.notification_2");
    EXPECT_DOUBLE_EQ(pending[0].dueTime, left + DAY);
    EXPECT_EQ(Events("notification", {{"action", "schedule"}, {"title", "Flickmoor"}}).size(), 1u);
}

TEST_F(ReminderTest, APauseReportedTwiceStillLeavesOneReminder) {
    Open();
    RunTo(1.0);
    Pause(true);
    Pause(true);
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(ReminderTest, ComingBackCancelsTheReminderSoItIsNeverShown) {
    Open();
    RunTo(1.0);
    Pause(true);
    clock->Advance(60 * 60);  // an hour away
    Pause(false);
    EXPECT_TRUE(Pending().empty());
    // The filter on the title picks out a cancel that removed a reminder; one that finds nothing
    // pending is traced with an empty title.
    EXPECT_EQ(Events("notification", {{"action", "cancel"}, {"title", "Flickmoor"}}).size(), 1u);

    // Goes well beyond the due time, so a reminder that had survived the resume would show up
    // here.
    clock->Advance(2 * DAY);
    RunTo(engine.Time().time + 3.0);
    EXPECT_TRUE(Events("notification", {{"action", "show"}}).empty());
}

TEST_F(ReminderTest, AStartCancelsAReminderLeftByAnEarlierRun) {
    // Stands in for the previous run: it shares only the store with the game, and schedules before
    // the scene opens.
    engine::StoredLocalNotifications earlier(store, [this] { return clock->NowUtcSeconds(); });
    earlier.Schedule({"Flickmoor", "Get back into the game", "Continue your challenge today!", "c"}, DAY);
    Open();
    RunTo(FRAME);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Events("notification", {{"action", "cancel"}, {"title", "Flickmoor"}}).size(), 1u);
}

TEST_F(ReminderTest, AGameLeftInTheBackgroundShowsTheReminderOnceADayLater) {
    Open();
    RunTo(1.0);
    Pause(true);
    // Leaves just under 5 s to the due time. The next 2 s of game time stay short of it, and the 4
    // s after that pass it by about a second.
    clock->Advance(DAY - 5);
    RunTo(engine.Time().time + 2.0);
    EXPECT_TRUE(Events("notification", {{"action", "show"}}).empty()) << "not before its time";
    RunTo(engine.Time().time + 4.0);
    const auto shown = Events("notification", {{"action", "show"}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["title"], "Flickmoor");
    const auto notices = Events("notice", {{"text", "Flickmoor: Continue your challenge today!"}});
    ASSERT_EQ(notices.size(), 1u) << "shown over the game";
    // Further frames after the due time must not show it again.
    RunTo(engine.Time().time + 3.0);
    EXPECT_EQ(Events("notification", {{"action", "show"}}).size(), 1u);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(ReminderTest, AGameFrozenInTheBackgroundStillShowsTheReminderWhenItFallsDue) {
    engine.SetFreezeInBackground(true);  // as a window does
    Open();
    RunTo(1.0);
    engine.SetApplicationPaused(true);
    const double frozenAt = engine.Time().time;
    // With game time frozen the clock gets nothing from the ticks, so this jump alone has to cross
    // the due time, here by one second.
    clock->Advance(DAY + 1);  // the wall clock runs on while game time stands still
    for (int i = 0; i < 20; ++i) engine.Tick(0.1f);
    EXPECT_EQ(engine.Time().time, frozenAt);
    ASSERT_EQ(Events("notification", {{"action", "show"}}).size(), 1u);
    EXPECT_EQ(Events("notice", {{"text", "Flickmoor: Continue your challenge today!"}}).size(), 1u);
}

}  // namespace
}  // namespace game::testing
