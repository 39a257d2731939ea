/*
 * Ties both scene names to their builder functions; this has to run before LoadScene is given
 * either name, as a session does when it starts.
 */
#include "game/scenes/scenes.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/game_constants.h"
#include "game/scenes/level_select_scene.h"
#include "game/scenes/main_game_scene.h"

namespace game {

void RegisterScenes(engine::Engine& engine) {
    engine.Scenes().Register(std::string(GameConstants::SCENE_MAIN_GAME), BuildMainGameScene);
    engine.Scenes().Register(std::string(GameConstants::SCENE_LEVEL_SELECT), BuildLevelSelectScene);
}

}  // namespace game
