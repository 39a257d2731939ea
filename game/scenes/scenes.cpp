#include "game/scenes/scenes.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/game_constants.h"
#include "game/scenes/main_game_scene.h"
#include "game/scenes/persistent_managers.h"

namespace game {

namespace {

// The selection scene has no content yet: it only carries the run's managers, so a level
// can be left and entered again.
void BuildLevelSelectScene(engine::Scene& scene) {
    BuildPersistentManagers(scene);
    scene.GetEngine().GetTrace().Write("level_select", {{"content", "none"}});
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.Scenes().Register(std::string(GameConstants::SCENE_MAIN_GAME), BuildMainGameScene);
    engine.Scenes().Register(std::string(GameConstants::SCENE_LEVEL_SELECT), BuildLevelSelectScene);
}

}  // namespace game
