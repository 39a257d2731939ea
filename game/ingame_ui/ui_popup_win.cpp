#include "game/ingame_ui/ui_popup_win.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/game_constants.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/popup_report.h"
#include "game/level/levels_manager.h"

namespace game {

void UIPopupWin::OpenPopupWin(int starCount) {
    Object()->SetActive(true);
    starsShown = std::max(starsShown, starCount);  // stars are only ever switched on
    auto* data = GameDataManager::Instance();
    auto* levels = LevelsManager::Instance();
    if (data && levels) {
        levelText = "#" + std::to_string(ShownLevelNumber(levels->currentChapterItemInfo.chapterID,
                                                          levels->currentLevelItemInfo.levelID));
        UpdateCoinNumber(data->GetCoinsCollected());
    }
    ReportPopup(GetEngine(), "UIPopupWin", true, {{"stars", starCount}, {"level", levelText}, {"coins", coinText}});
}

void UIPopupWin::UpdateCoinNumber(int coins) { coinText = std::to_string(coins); }

void UIPopupWin::OnBtnRestartClick() {
    PlayButtonClick();
    if (auto* controller = GameController::Instance()) controller->RestartGame();
}

void UIPopupWin::OnBtnLevelSelectClick() {
    PlayButtonClick();
    stopEffect = true;
    Object()->SetActive(false);
    ReportPopup(GetEngine(), "UIPopupWin", false);
    if (auto* controller = GameController::Instance()) controller->GoLevelSelectScene();
}

}  // namespace game
