#include "tools/shot_world.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"

namespace course {

ShotWorld::ShotWorld(const std::string& assets, int level) {
    engine.SetHeadless(true);
    game::EnsureCourseWorld(engine, assets);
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
    ball->ResetBallVariables();
    engine.Tick(FRAME);
    ball->ChangeBallState(game::E::BallState::Flying);
    game::LaunchBall(*ball, impulse);
    float t = 0;
    for (; t < MAX_FLIGHT && ball->CurrentBallState() == game::E::BallState::Flying; t += FRAME) {
        engine.Tick(FRAME);
        if (eachFrame) eachFrame(ball->GetTransform().Position());
    }
    if (seconds) *seconds = t;
    return ball->CurrentBallState();
}

}  // namespace course
