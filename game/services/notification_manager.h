#pragma once
// The return reminder: leaving the game schedules one local notification for a day later;
// starting or coming back cancels every pending one, so a player who returns within a day
// never sees it. Each schedule, cancel and showing is written to the trace as
// `notification` {action, title}.
#include <memory>

#include "engine/core/component.h"
#include "engine/services/notifications_service.h"

namespace game {

class NotificationManager : public engine::Component {
public:
    static constexpr const char* TITLE = "Flickmoor";
    static constexpr const char* SUBTITLE = "Get back into the game";
    static constexpr const char* BODY = "Continue your challenge today!";
    static constexpr const char* CATEGORY_ID = "com.game.velquist.flickmoor.notification_2";
    static constexpr double REMINDER_DELAY_SECONDS = 24.0 * 60.0 * 60.0;
    /// How often a game left running in the background looks for reminders that fell due.
    static constexpr double DUE_CHECK_INTERVAL_SECONDS = 1.0;
    /// How long a reminder that fell due stays on the notice display.
    static constexpr float SHOW_SECONDS = 4.0f;

    static NotificationManager* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    engine::NotificationContent PrepareNotificationContent() const;
    void ScheduleLocalNotification();

private:
    void CancelAll();
    void ShowDue();

    std::shared_ptr<engine::ILocalNotifications> ownService;  // only when the run supplies none
    engine::ILocalNotifications* service = nullptr;
    double nextDueCheck = 0.0;
    bool registered = false;
};

}  // namespace game
