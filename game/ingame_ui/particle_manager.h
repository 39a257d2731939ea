#pragma once
// One-shot particle effects. For now it reports each request; the effects come later.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/e.h"

namespace game {

class ParticleManager : public engine::Component {
public:
    static ParticleManager* Instance();

    void Awake() override;

    /// `rot` is in Euler degrees.
    void PlayParticle(E::ParticleType type, engine::Vec3 pos, engine::Vec3 rot);
};

}  // namespace game
