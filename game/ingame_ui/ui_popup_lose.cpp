#include "game/ingame_ui/ui_popup_lose.h"

#include "engine/core/game_object.h"
#include "game/core/game_constants.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/popup_report.h"
#include "game/level/levels_manager.h"

namespace game {

void UIPopupLose::OpenPopupLose() {
    Object()->SetActive(true);
    auto* data = GameDataManager::Instance();
    auto* levels = LevelsManager::Instance();
    if (data && levels) {
        levelText = "#" + std::to_string(ShownLevelNumber(levels->currentChapterItemInfo.chapterID,
                                                          levels->currentLevelItemInfo.levelID));
        UpdateCoinNumber(data->GetCoinsCollected());
    }
    ReportPopup(GetEngine(), "UIPopupLose", true, {{"level", levelText}, {"coins", coinText}});
}

void UIPopupLose::UpdateCoinNumber(int coins) { coinText = std::to_string(coins); }

void UIPopupLose::OnBtnRestartClick() {
    PlayButtonClick();
    if (auto* controller = GameController::Instance()) controller->RestartGame();
}

void UIPopupLose::OnBtnLevelSelectClick() {
    PlayButtonClick();
    if (auto* controller = GameController::Instance()) controller->GoLevelSelectScene();
}

}  // namespace game
