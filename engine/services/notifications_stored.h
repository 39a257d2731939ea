#pragma once
// Our own local notifications: pending ones are kept in the key-value store, so they outlive
// the process like a phone's scheduled notifications do. Whoever runs the frame asks for the
// ones that have fallen due and shows them.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/services/notifications_service.h"
#include "engine/store/key_value_store.h"

namespace engine {

class StoredLocalNotifications final : public ILocalNotifications {
public:
    /// The key the pending list is stored under (one JSON text).
    static constexpr std::string_view STORE_KEY = "local_notifications_pending";

    /// `now` gives the wall-clock time, seconds since the epoch, UTC.
    StoredLocalNotifications(std::shared_ptr<KeyValueStore> store, std::function<double()> now)
        : store(std::move(store)), now(std::move(now)) {}

    /// A delay that is negative or not finite counts as 0.
    int64_t Schedule(const NotificationContent& content, double delaySeconds) override;
    std::vector<PendingNotification> CancelAllPending() override;
    /// In due order; a stored list that cannot be read counts as empty.
    std::vector<PendingNotification> Pending() const override;

    /// Every pending notification whose time has come, in due order.
    std::vector<PendingNotification> TakeDue() override;

private:
    void Save(const std::vector<PendingNotification>& pending);

    std::shared_ptr<KeyValueStore> store;
    std::function<double()> now;
};

}  // namespace engine
