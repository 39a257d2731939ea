/*
 * Prepares the start of a level: InitGame has the loader build it, finds the tee and spawns the
 * ball there, and SpawnBall passes that ball to the game controller. Each failure is reported to
 * the caller as false or null.
 */
#include "game/core/game_spawn_controller.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/resources/object_pool.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/level/level_tile_loader.h"

namespace game {

GameSpawnController* GameSpawnController::Instance() { return engine::SceneInstance<GameSpawnController>::Get(); }

void GameSpawnController::Awake() { engine::SceneInstance<GameSpawnController>::Register(this); }

bool GameSpawnController::InitGame() {
    auto* loader = LevelTileLoader::Instance();
    if (!loader) {
        spdlog::error("the play scene has no level loader");
        return false;
    }
    // Must come before the tee is read, since the start point belongs to the level just built. The
    // reason for a failure is picked up from the loader's LastError by GameController::InitGame.
    if (!loader->LoadLevelTile()) return false;
    engine::Vec3 tee{};
    if (StartPoint* start = loader->CurrentStartPoint()) tee = start->GetTransform().Position();
    else spdlog::warn("level {} has no tee; the ball starts at the origin", loader->levelNumber);
    return SpawnBall(tee) != nullptr;
}

Ball* GameSpawnController::SpawnBall(engine::Vec3 position) {
    auto* pool = engine::ObjectPool::Instance();
    if (!pool) {
        spdlog::error("the play scene has no object pool: no ball");
        return nullptr;
    }
    auto spawned = pool->Spawn("Ball", position, {0, 0, 0});
    if (!spawned) {
        spdlog::error("no ball: {}", spawned.Error());
        return nullptr;
    }
    Ball* ball = spawned.Value()->GetComponent<Ball>();
    if (!ball) {
        spdlog::error("the pool's Ball item carries no Ball");
        // The object has already left the pool, so it goes back before the failure is reported.
        pool->Return(spawned.Value());
        return nullptr;
    }
    if (auto* controller = GameController::Instance()) controller->SetCurrentBall(ball);
    return ball;
}

}  // namespace game
