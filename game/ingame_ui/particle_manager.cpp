/*
 * Turns a particle type and the current environment into a pooled item name and spawns that item.
 * The names must match those registered with the pool, since the string is the only link between
 * them.
 */
#include "game/ingame_ui/particle_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/resources/object_pool.h"
#include "game/core/game_controller.h"

namespace game {

ParticleManager* ParticleManager::Instance() { return engine::SceneInstance<ParticleManager>::Get(); }

void ParticleManager::Awake() { engine::SceneInstance<ParticleManager>::Register(this); }

std::string_view ParticleManager::ParticleName(E::ParticleType type, E::EnvironmentType environment) {
    using Env = E::EnvironmentType;
    const int env = static_cast<int>(environment);
    // env indexes both tables directly, so their entries must follow the enum's order and a new
    // environment needs one in each. The check comes before the type, so even the splash gets no
    // name for an unknown environment.
    if (env < static_cast<int>(Env::HillDay) || env > static_cast<int>(Env::Volcano)) return {};
    static constexpr std::string_view SHOOT[] = {"ShootBall_Hill", "ShootBall_Night", "ShootBall_Desert",
                                                 "ShootBall_Snow", "ShootBall_Volcano"};
    static constexpr std::string_view BOUNCE[] = {"BallCollider_Hill", "BallCollider_Night", "BallCollider_Desert",
                                                  "BallCollider_Snow", "BallCollider_Volcano"};
    switch (type) {
        case E::ParticleType::ShootBallHill: return SHOOT[env];
        case E::ParticleType::BallColliderHill: return BOUNCE[env];
        // One item serves every environment; its colours are chosen when it shows.
        case E::ParticleType::BallColliderWater: return "BallCollider_Water";
        default: return {};
    }
}

void ParticleManager::PlayParticle(E::ParticleType type, engine::Vec3 pos, engine::Vec3 rot) {
    GameController* controller = GameController::Instance();
    const E::EnvironmentType environment = controller ? controller->environmentType : E::EnvironmentType::HillDay;
    const std::string_view name = ParticleName(type, environment);
    // Traced before the checks below, so a request that spawns nothing is still recorded.
    GetEngine().GetTrace().Write("particle", {{"type", Name(type)}, {"item", name}, {"x", pos.x}, {"y", pos.y}});
    if (name.empty()) return;
    engine::ObjectPool* pool = engine::ObjectPool::Instance();
    if (!pool) return;
    auto spawned = pool->Spawn(name, pos, rot);
    // A failed spawn costs only the effect: it is logged and play goes on.
    if (!spawned) spdlog::warn("particles: {}", spawned.Error());
}

}  // namespace game
