#include "game/ball/trail_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void TrailParticles::OnEnable() {
    // A jump while hidden (the ball going back to the tee) is not distance travelled.
    lastPosition = GetTransform().Position();
    pending = 0;
}

void TrailParticles::LateUpdate() {
    const float dt = GetEngine().Time().deltaTime;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y += -9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(), [&](const Particle& p) { return p.age >= lifetime; }),
                    particles.end());

    const engine::Vec3 now = GetTransform().Position();
    const float moved = engine::Vec3::Distance(now, lastPosition);
    if (rateOverDistance > 0 && std::isfinite(moved) && moved > 0) {
        pending += moved * rateOverDistance;
        const int count = static_cast<int>(std::min(pending, 64.0f));
        pending -= static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // Spread along the path of this frame, so a fast ball leaves an even line.
            const float t = (static_cast<float>(i) + 1.0f) / static_cast<float>(count);
            engine::Vec3 at = lastPosition + (now - lastPosition) * t;
            particles.push_back({at, engine::Vec3{0, startSpeed, 0}, 0});
            ++emitted;
        }
        if (particles.size() > maxParticles)
            particles.erase(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(particles.size() - maxParticles));
    } else if (rateOverDistance <= 0) {
        pending = 0;
    }
    lastPosition = now;
}

}  // namespace game
