#pragma once
// Local notifications as the game sees them: schedule one for later, cancel every pending
// one. A mobile SDK can stand behind this interface; on the desktop our own stored stand-in
// does (notifications_stored.h).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    std::string categoryId;
};

struct PendingNotification {
    int64_t id = 0;
    NotificationContent content;
    double dueTime = 0.0;  ///< seconds since the Unix epoch, UTC
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    /// Schedules `content` to be shown once, `delaySeconds` from now; returns its id.
    virtual int64_t Schedule(const NotificationContent& content, double delaySeconds) = 0;
    /// Cancels every pending notification; returns the ones it cancelled.
    virtual std::vector<PendingNotification> CancelAllPending() = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
    /// Removes and returns the pending ones whose time has come, for a stand-in that cannot
    /// show a notification by itself; a phone's service shows its own and returns none.
    virtual std::vector<PendingNotification> TakeDue() { return {}; }
};

}  // namespace engine
