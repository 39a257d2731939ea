#include "game/services/notification_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/services/notifications_stored.h"
#include "engine/store/memory_key_value_store.h"
#include "game/ingame_ui/notice_display.h"

namespace game {

namespace {

void TraceNotification(engine::Engine& e, const char* action, const std::string& title) {
    e.GetTrace().Write("notification", {{"action", action}, {"title", title}});
}

}  // namespace

NotificationManager* NotificationManager::Instance() {
    return engine::PersistentInstance<NotificationManager>::Get();
}

void NotificationManager::Awake() {
    registered = engine::PersistentInstance<NotificationManager>::Register(this);
    if (!registered) return;
    service = GetEngine().GetService<engine::ILocalNotifications>();
    if (!service) {
        // A run with no notification service keeps its reminders in the run's own store.
        engine::Engine* e = &GetEngine();
        std::shared_ptr<engine::KeyValueStore> store;
        if (auto* shared = e->GetService<engine::KeyValueStore>())
            store = std::shared_ptr<engine::KeyValueStore>(shared, [](engine::KeyValueStore*) {});  // the engine owns it
        else
            store = std::make_shared<engine::MemoryKeyValueStore>();
        ownService = std::make_shared<engine::StoredLocalNotifications>(
            store, [e] { return e->Clock().NowUtcSeconds(); });
        service = ownService.get();
    }
}

void NotificationManager::Start() {
    if (registered) CancelAll();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!registered) return;
    if (paused) {
        ScheduleLocalNotification();
        nextDueCheck = GetEngine().Time().realTime + DUE_CHECK_INTERVAL_SECONDS;
    } else {
        CancelAll();
    }
}

void NotificationManager::Update() {
    // Only a game left running in the background shows a reminder itself. Its game time may be
    // frozen there, so the checks are paced by the frames' real time.
    const double now = GetEngine().Time().realTime;
    if (!registered || !GetEngine().ApplicationPaused() || now < nextDueCheck) return;
    nextDueCheck = now + DUE_CHECK_INTERVAL_SECONDS;
    ShowDue();
}

engine::NotificationContent NotificationManager::PrepareNotificationContent() const {
    return {TITLE, SUBTITLE, BODY, CATEGORY_ID};
}

void NotificationManager::ScheduleLocalNotification() {
    // What is pending goes first, so a platform that reports a pause twice still leaves one.
    CancelAll();
    const engine::NotificationContent content = PrepareNotificationContent();
    service->Schedule(content, REMINDER_DELAY_SECONDS);
    TraceNotification(GetEngine(), "schedule", content.title);
}

void NotificationManager::CancelAll() {
    const std::vector<engine::PendingNotification> cancelled = service->CancelAllPending();
    // One line per call, and one per reminder it took away.
    if (cancelled.empty()) TraceNotification(GetEngine(), "cancel", "");
    for (const auto& n : cancelled) TraceNotification(GetEngine(), "cancel", n.content.title);
}

void NotificationManager::ShowDue() {
    for (const auto& n : service->TakeDue()) {
        spdlog::info("notification: {}: {}", n.content.title, n.content.body);
        TraceNotification(GetEngine(), "show", n.content.title);
        // No system notification here: the game, still running behind, shows it itself.
        NoticeDisplay::Show(GetEngine(), n.content.title + ": " + n.content.body, SHOW_SECONDS);
    }
}

}  // namespace game
