/*
 * Runs a timer from activation and, after lifeTime seconds, gives the object back to the pool or
 * hides it.
 */
#include "game/ingame_ui/fx_effect_base.h"

#include "engine/core/game_object.h"
#include "engine/resources/object_pool.h"

namespace game {

void FXEffectBase::Init() { StartCoroutine(ProcessEffect()); }

engine::Routine FXEffectBase::ProcessEffect() {
    co_await engine::WaitForSeconds{lifeTime};
    EndEffect();
}

void FXEffectBase::EndEffect() {
    // Without a pool instance the object is hidden instead.
    engine::ObjectPool* pool = returnToPool ? engine::ObjectPool::Instance() : nullptr;
    if (pool) pool->Return(Object());
    else Object()->SetActive(false);
}

}  // namespace game
