#include "game/ingame_ui/tutorial_manager.h"

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"

namespace game {

TutorialManager* TutorialManager::Instance() { return engine::SceneInstance<TutorialManager>::Get(); }

void TutorialManager::Awake() { engine::SceneInstance<TutorialManager>::Register(this); }

void TutorialManager::Report(const char* name, bool shown) {
    GetEngine().GetTrace().Write("tutorial", {{"name", name}, {"shown", shown}});
}

void TutorialManager::ActiveTutorial() {
    isTutorialActive = true;
    Report("first_play", true);
}

void TutorialManager::DeActiveTutorial(bool isFinishTutorial) {
    Report("first_play", false);
    if (!isFinishTutorial) return;  // a press only hides the hint; a launch ends it
    isTutorialActive = false;
    if (auto* data = GameDataManager::Instance()) data->SetFirstTimePlayed();
}

void TutorialManager::ActiveTutorialWind() {
    isTutorialWindActive = true;
    Report("wind", true);
}

void TutorialManager::DeactiveTutorialWind() {
    if (!isTutorialWindActive) return;
    isTutorialWindActive = false;
    Report("wind", false);
    if (auto* controller = GameController::Instance()) controller->OpenPlay();
    if (auto* data = GameDataManager::Instance()) data->SetFirstTimePlayedWind();
}

}  // namespace game
