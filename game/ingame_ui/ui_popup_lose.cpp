/*
 * Runs the popup of a lost level. Opening it activates the object, starts the arrival movement,
 * fills in the level and coin texts and reports them to the trace. Either button reports the popup
 * as closed and then hands over to the game controller, which does the leaving.
 */
#include "game/ingame_ui/ui_popup_lose.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/popup_report.h"
#include "game/ingame_ui/ui_popup_motion.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/level/levels_manager.h"

namespace game {

// Leaves `out` untouched when it returns false. True also means that GameDataManager has an
// instance, which is why the callers use it without a check of their own.
bool PopupLevelText(std::string& out) {
    auto* levels = LevelsManager::Instance();
    if (!GameDataManager::Instance() || !levels) return false;
    out = "#" + std::to_string(ShownLevelNumber(levels->currentChapterItemInfo.chapterID,
                                                levels->currentLevelItemInfo.levelID));
    return true;
}

void UIPopupLose::OpenPopupLose() {
    Object()->SetActive(true);
    PlayPopupArrival(*Object(), panel.Get(), dim.Get());
    if (PopupLevelText(levelText)) {
        if (auto* text = levelTxt.Get()) text->SetText(levelText);
        UpdateCoinNumber(GameDataManager::Instance()->GetCoinsCollected());
    }
    // When PopupLevelText fails, both texts go out as they last stood, empty on a first opening.
    ReportPopup(GetEngine(), "UIPopupLose", true, {{"level", levelText}, {"coins", coinText}});
}

void UIPopupLose::UpdateCoinNumber(int coins) {
    coinText = std::to_string(coins);
    ShowCoinTotal(coinNumTxt.Get(), coinIcon.Get(), coins);
}

void UIPopupLose::OnBtnRestartClick() {
    PlayButtonClick();
    // It stays under the loading screen until the scene changes; the player has left it.
    ReportPopup(GetEngine(), "UIPopupLose", false);
    if (auto* controller = GameController::Instance()) controller->RestartGame();
}

void UIPopupLose::OnBtnLevelSelectClick() {
    PlayButtonClick();
    ReportPopup(GetEngine(), "UIPopupLose", false);
    if (auto* controller = GameController::Instance()) controller->GoLevelSelectScene();
}

}  // namespace game
