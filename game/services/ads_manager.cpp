#include "game/services/ads_manager.h"

#include "engine/core/singleton.h"

namespace game {

AdsManager* AdsManager::Instance() { return engine::PersistentInstance<AdsManager>::Get(); }

void AdsManager::Awake() { engine::PersistentInstance<AdsManager>::Register(this); }

}  // namespace game
