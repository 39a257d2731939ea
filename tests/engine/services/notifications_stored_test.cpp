// Stored local notifications: pending ones outlive the process, fall due on time and are
// cancelled all together.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/notifications_stored.h"
#include "engine/store/memory_key_value_store.h"

using namespace engine;

namespace {

// Schedules notifications against a hand-set clock and checks which are pending, due or cancelled.
// The list lives in the key-value store and not in the service, so services built one after
// another over the same store see the same notifications. Due times are absolute: the clock's time
// at scheduling plus the delay.
class StoredNotificationsTest : public ::testing::Test {
protected:
    std::shared_ptr<KeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    double now = 1000.0;
    // Each call builds a new service, which imitates a restart of the program. The clock reads the
    // fixture's now, so changing it moves time for services already built.
    StoredLocalNotifications Service() { return StoredLocalNotifications(store, [this] { return now; }); }
    static NotificationContent Content(const char* title) { return {title, "sub", "body", "category"}; }
};

TEST_F(StoredNotificationsTest, APendingNotificationOutlivesTheServiceThatScheduledIt) {
    Service().Schedule({"Flickmoor", "Get back", "Continue", "cat.id"}, 86400);
    const auto pending = Service().Pending();  // a later run over the same store
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.title, "Flickmoor");
    EXPECT_EQ(pending[0].content.subtitle, "Get back");
    EXPECT_EQ(pending[0].content.body, "Continue");
    EXPECT_EQ(pending[0].content.categoryId, "cat.id");
    // The stored time is 87400, fixed when it was scheduled.
    EXPECT_EQ(pending[0].dueTime, 1000.0 + 86400);
}

TEST_F(StoredNotificationsTest, CancelAllTakesEveryPendingOneAndReturnsThem) {
    auto service = Service();
    service.Schedule(Content("a"), 10);
    // Scheduled second but due first, at 1005 against 1010, so the order checked below cannot be
    // the order of insertion.
    service.Schedule(Content("b"), 5);
    const auto cancelled = service.CancelAllPending();
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(cancelled[0].content.title, "b") << "in due order";
    // Asked of a new service, to show that the cancelling reached the store.
    EXPECT_TRUE(Service().Pending().empty());
    EXPECT_TRUE(service.CancelAllPending().empty());
}

TEST_F(StoredNotificationsTest, OnlyThoseWhoseTimeHasComeFallDue) {
    auto service = Service();
    service.Schedule(Content("soon"), 60);
    service.Schedule(Content("tomorrow"), 86400);
    now += 59;
    EXPECT_TRUE(service.TakeDue().empty());
    // Now 1060, exactly the due time, which already counts as due.
    now += 1;
    const auto due = service.TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].content.title, "soon");
    EXPECT_TRUE(service.TakeDue().empty()) << "a notification is shown once";
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0].content.title, "tomorrow");
}

TEST_F(StoredNotificationsTest, ADelayThatIsNoTimeAtAllIsDueAtOnce) {
    auto service = Service();
    // A negative, an undefined and an endless delay. Kept as they are, the last two would give due
    // times that the clock never reaches.
    for (double delay : {-5.0, std::nan(""), std::numeric_limits<double>::infinity()})
        service.Schedule(Content("now"), delay);
    EXPECT_EQ(service.TakeDue().size(), 3u);
}

TEST_F(StoredNotificationsTest, AnUnreadableStoredListCountsAsEmptyAndIsReplaced) {
    // Text that is not JSON, an object where a list belongs, and a list whose entries are one
    // without an id and a bare number.
    for (const char* text : {"not json", "{\"id\":1}", "[{\"title\":\"no id\"}, 7]"}) {
        store->SetString(StoredLocalNotifications::STORE_KEY, text);
        auto service = Service();
        EXPECT_TRUE(service.Pending().empty()) << text;
        service.Schedule(Content("fresh"), 1);
        // Exactly one entry: the unreadable text neither blocks scheduling nor adds entries of its
        // own.
        ASSERT_EQ(service.Pending().size(), 1u) << text;
        service.CancelAllPending();
    }
}

}  // namespace
