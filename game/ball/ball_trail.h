#pragma once
// Switches the ball's trail on and off. The trail emits by distance travelled, so a ball at
// rest leaves nothing even with the trail on.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class TrailParticles;

class BallTrail : public engine::Component {
public:
    void Awake() override;

    /// Emission back on at the authored rate.
    void StartEffect();
    /// Emission off; particles already out live out their time.
    void StopEffect();

    /// The ball's object (its transform is what the trail follows). Authored.
    engine::Ref<engine::GameObject> ballTranform;

    float ParticleRate() const { return particleRate; }

private:
    engine::Ref<engine::Rigidbody2D> ballRigidbody;
    engine::Ref<TrailParticles> ballParticle;
    float particleRate = 0;
};

}  // namespace game
