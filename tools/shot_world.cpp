/*
 * Builds one level's course without a window and flies single shots on it. The constructor
 * registers a scene whose builder sets `loader` and `ball`, activates it, then loads the level.
 * Shoot uses `ball` unchecked, so `ok` is to be read first.
 */
#include "tools/shot_world.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/ball/shot_flight.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"

namespace course {

ShotWorld::ShotWorld(const std::string& assets, int level) {
    engine.SetHeadless(true);
    game::EnsureCourseWorld(engine, assets);
    // The builder keeps `this`, so the world must stay at its address while the scene can be
    // built.
    engine.Scenes().Register("Course", [this, level](engine::Scene& s) {
        loader = s.CreateObject("LevelTileLoader")->AddComponent<game::LevelTileLoader>();
        loader->levelNumber = level;
        ball = game::BuildBall(*s.CreateObject("Ball"));
    });
    engine.Scenes().LoadScene("Course");
    engine.Scenes().ActivatePending();
    ok = loader && ball && loader->LoadLevelTile();
    engine.Tick(0);
}

game::E::BallState ShotWorld::Shoot(engine::Vec2 impulse, float* seconds,
                                    const std::function<void(engine::Vec3)>& eachFrame) {
    // Each shot starts from a reset ball and one settling frame, which `seconds` leaves out.
    ball->ResetBallVariables();
    engine.Tick(FRAME);
    // The play scene's own flight, so a shot ends here as it ends in play.
    const game::ShotFlight flight = game::FlyShot(engine, *ball, impulse, MAX_FLIGHT, [&](int, const game::Ball& b) {
        if (eachFrame) eachFrame(b.GetTransform().Position());
    });
    if (seconds) *seconds = flight.Seconds();
    return flight.outcome;
}

}  // namespace course
