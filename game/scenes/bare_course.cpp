/*
 * Sets up a headless engine with one scene, a tile loader and a ball, and flies shots in it. Every
 * shot reuses that engine and ball, so each begins by resetting the ball.
 */
#include "game/scenes/bare_course.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"

namespace game {

BareCourse::BareCourse(const std::string& assetsDir, int level) : engine(std::make_unique<engine::Engine>()) {
    engine->SetHeadless(true);
    EnsureCourseWorld(*engine, assetsDir);
    engine->Scenes().Register("Course", [this, level](engine::Scene& s) {
        loader = s.CreateObject("LevelTileLoader")->AddComponent<LevelTileLoader>();
        loader->levelNumber = level;
        ball = BuildBall(*s.CreateObject("Ball"));
    });
    engine->Scenes().LoadScene("Course");
    // The scene's builder sets `loader` and `ball`, which are read just below, so the pending
    // scene must be built by now.
    engine->Scenes().ActivatePending();
    ok = loader && ball && loader->LoadLevelTile();
    if (!ok) error = loader ? loader->LastError() : "the course could not be set up";
    engine->Tick(0);
}

BareCourse::~BareCourse() = default;

ShotFlight BareCourse::Shoot(engine::Vec2 impulse, float maxSeconds,
                             const std::function<void(int frame, const Ball& ball)>& eachFrame) {
    // After a failed build `ball` may be null, so an empty flight is returned before it is
    // touched.
    if (!ok) return {};
    ball->ResetBallVariables();
    engine->Tick(SHOT_FRAME);
    return FlyShot(*engine, *ball, impulse, maxSeconds, eachFrame);
}

}  // namespace game
