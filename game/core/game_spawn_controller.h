#pragma once
// Has the level built and puts the ball on the tee.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Ball;

class GameSpawnController : public engine::Component {
public:
    static GameSpawnController* Instance();

    void Awake() override;

    /// Builds the level and places the ball at the tee. False when the level could not
    /// be built or no ball could be made; then no turn opens.
    bool InitGame();
    /// A ball from the object pool's "Ball" item at `position`, with no rotation, handed
    /// to the turn controller.
    Ball* SpawnBall(engine::Vec3 position);
};

}  // namespace game
