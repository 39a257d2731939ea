#include "game/level_select/ui_loading_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/game_constants.h"

namespace game {

const char* Name(LoadingType v) {
    switch (v) {
        case LoadingType::LevelSelect: return "LevelSelect";
        case LoadingType::MainGame: return "MainGame";
        case LoadingType::Home: return "Home";
    }
    return "Undefined";
}

void UILoadingScreen::StartLoad(LoadingType loadingType) {
    Object()->SetActive(true);
    GetEngine().GetTrace().Write("loading", {{"type", Name(loadingType)}});
    switch (loadingType) {
        case LoadingType::Home:
            GetEngine().Scenes().LoadScene(std::string(GameConstants::SCENE_LEVEL_SELECT));
            break;
        case LoadingType::MainGame:
            GetEngine().Scenes().LoadScene(std::string(GameConstants::SCENE_MAIN_GAME));
            break;
        default:
            break;  // the chapter map of this scene opens behind the screen once it exists
    }
}

}  // namespace game
