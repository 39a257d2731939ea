/*
 * Hides the ball's trail while a flying ball touches terrain and shows it again when the ball
 * leaves the ground fast enough. Both contact callbacks first pass the same terrain-layer test,
 * then reach the ball, its body and its trail through refs; an empty ref means nothing happens.
 */
#include "game/ball/map_ball_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/ball/ball.h"
#include "game/ball/ball_trail.h"
#include "game/core/game_constants.h"

namespace game {

// The class-wide helper reads none once the registered watcher is destroyed; a second
// watcher going away leaves the first one registered.
MapBallManager* MapBallManager::Instance() { return engine::SceneInstance<MapBallManager>::Get(); }

void MapBallManager::Awake() { engine::SceneInstance<MapBallManager>::Register(this); }

bool MapBallManager::IsTerrain(const engine::Collision2D& collision) const {
    return collision.gameObject &&
           collision.gameObject->Layer() == GetEngine().Layers().NameToLayer(GameConstants::TERRAIN_LAYER);
}

void MapBallManager::OnCollisionStay2D(const engine::Collision2D& collision) {
    Ball* b = ball.Get();
    if (!IsTerrain(collision) || !b || b->CurrentBallState() != E::BallState::Flying) return;
    if (BallTrail* trail = ballTrail.Get()) trail->StopEffect();
}

void MapBallManager::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!IsTerrain(collision)) return;
    engine::Rigidbody2D* body = ballRigidbody.Get();
    // Strictly greater: a ball leaving at exactly 0.25 upward, or dropping off an edge with a
    // negative y velocity, gets no trail from here.
    if (body && body->Velocity().y > TRAIL_RESUME_SPEED)
        if (BallTrail* trail = ballTrail.Get()) trail->StartEffect();
}

}  // namespace game
