/*
 * Registers the manager as the persistent instance and, when that registration returns true, sets
 * a 60 frames-per-second target.
 */
#include "game/level/levels_manager.h"

#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

LevelsManager* LevelsManager::Instance() { return engine::PersistentInstance<LevelsManager>::Get(); }

void LevelsManager::Awake() {
    if (engine::PersistentInstance<LevelsManager>::Register(this)) GetEngine().SetTargetFrameRate(60);
}

}  // namespace game
