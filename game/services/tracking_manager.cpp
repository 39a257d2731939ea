#include "game/services/tracking_manager.h"

#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

TrackingManager* TrackingManager::Instance() { return engine::PersistentInstance<TrackingManager>::Get(); }

void TrackingManager::Awake() { engine::PersistentInstance<TrackingManager>::Register(this); }

void TrackingManager::SendEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    GetEngine().GetTrace().Write("analytics", {{"name", eventName}, {"key", key}, {"value", value}});
}

}  // namespace game
