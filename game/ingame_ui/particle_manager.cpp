#include "game/ingame_ui/particle_manager.h"

#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

ParticleManager* ParticleManager::Instance() { return engine::SceneInstance<ParticleManager>::Get(); }

void ParticleManager::Awake() { engine::SceneInstance<ParticleManager>::Register(this); }

void ParticleManager::PlayParticle(E::ParticleType type, engine::Vec3 pos, engine::Vec3) {
    GetEngine().GetTrace().Write("particle", {{"type", Name(type)}, {"x", pos.x}, {"y", pos.y}});
}

}  // namespace game
