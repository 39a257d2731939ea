/*
 * Adds the course look and the level error screen to the play scene and passes a requested
 * environment on to the game controller.
 */
#include "game/scenes/main_game_look.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/core/game_controller.h"
#include "game/look/course_look.h"
#include "game/look/environment_palette.h"
#include "game/look/level_error_screen.h"
#include "game/scenes/scene_setup.h"

namespace game {

void BuildMainGameLook(engine::Scene& scene, GameController& controller) {
    scene.CreateObject("CourseLook")->AddComponent<CourseLook>();
    scene.CreateObject("LevelErrorScreen")->AddComponent<LevelErrorScreen>();
    // Without the service, or with a name that yields no environment, the controller's override
    // stays as it was.
    if (auto* setup = scene.GetEngine().GetService<SceneSetup>())
        if (auto type = EnvironmentFromName(setup->environmentOverride)) controller.environmentOverride = *type;
}

}  // namespace game
