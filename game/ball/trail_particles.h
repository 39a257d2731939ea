#pragma once
// A small particle emitter that emits by distance travelled: enough for the ball's trail
// to behave (on, off, nothing while resting) until the renderer brings real particle
// systems and draws these.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class TrailParticles : public engine::Component {
public:
    struct Particle {
        engine::Vec3 position;
        engine::Vec3 velocity;
        float age = 0;
    };

    /// Particles per world unit the object moves; 0 emits nothing.
    float rateOverDistance = 0;
    float startSpeed = 0;
    float gravityModifier = 0;
    float lifetime = 0.6f;
    float startSize = 0.28f;
    engine::Color startColor = engine::Color::Hex(0xFFFFFF, 0.7f);
    /// Oldest particles make room beyond this many.
    std::size_t maxParticles = 96;

    void OnEnable() override;
    void LateUpdate() override;

    const std::vector<Particle>& Particles() const { return particles; }
    /// Particles emitted since creation.
    uint64_t EmittedCount() const { return emitted; }

private:
    std::vector<Particle> particles;
    engine::Vec3 lastPosition;
    float pending = 0;  // fractional particles carried over between frames
    uint64_t emitted = 0;
};

}  // namespace game
