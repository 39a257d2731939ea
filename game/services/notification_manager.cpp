#include "game/services/notification_manager.h"

#include "engine/core/singleton.h"

namespace game {

NotificationManager* NotificationManager::Instance() {
    return engine::PersistentInstance<NotificationManager>::Get();
}

void NotificationManager::Awake() { engine::PersistentInstance<NotificationManager>::Register(this); }

}  // namespace game
