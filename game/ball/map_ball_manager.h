#pragma once
// Watches the ball's contacts for the trail: no trail while the flying ball touches the
// ground, trail again when it bounces up off it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
}  // namespace engine

namespace game {

class Ball;
class BallTrail;

class MapBallManager : public engine::Component {
public:
    /// Upward speed above which leaving the ground switches the trail back on.
    static constexpr float TRAIL_RESUME_SPEED = 0.25f;

    static MapBallManager* Instance();

    void Awake() override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    engine::Ref<Ball> ball;
    engine::Ref<BallTrail> ballTrail;
    engine::Ref<engine::Rigidbody2D> ballRigidbody;
    engine::Ref<engine::CircleCollider2D> ballCollider;

private:
    bool IsTerrain(const engine::Collision2D& collision) const;
};

}  // namespace game
