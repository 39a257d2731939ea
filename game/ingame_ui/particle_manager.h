#pragma once
// One-shot particle effects of the play scene: the shot's puff, the bounce on the ground and
// the splash, chosen by type and by the level's environment and spawned from the object pool.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

class ParticleManager : public engine::Component {
public:
    static ParticleManager* Instance();

    /// The pooled item for a type in an environment; empty for ALL, an unknown type or an
    /// unknown environment.
    static std::string_view ParticleName(E::ParticleType type, E::EnvironmentType environment);

    void Awake() override;

    /// Spawns the effect at `pos`, turned by the Euler angles `rot` (degrees). The environment
    /// is read from the turn controller on every call.
    void PlayParticle(E::ParticleType type, engine::Vec3 pos, engine::Vec3 rot);
};

}  // namespace game
