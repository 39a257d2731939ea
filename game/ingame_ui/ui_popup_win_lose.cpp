/*
 * Shows one popup for both outcomes, changing only its title, and passes its two buttons straight
 * to the GameController. The buttons neither hide the popup nor report it closed.
 */
#include "game/ingame_ui/ui_popup_win_lose.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/popup_report.h"
#include "game/ingame_ui/ui_popup_motion.h"

namespace game {

void UIPopupWinLose::OpenPopup(bool win) {
    // The title is set before activation, so the popup does not appear under an old one.
    if (auto* title = popupTitle.Get()) title->SetText(win ? "Win" : "Lose");
    Object()->SetActive(true);
    PlayPopupArrival(*Object(), panel.Get());
    ReportPopup(GetEngine(), "UIPopupWinLose", true, {{"title", win ? "Win" : "Lose"}});
}

// No click sound here, unlike the win and lose popups.
void UIPopupWinLose::OnBtnRestartClick() {
    if (auto* controller = GameController::Instance()) controller->RestartGame();
}

void UIPopupWinLose::OnBtnLevelSelectClick() {
    if (auto* controller = GameController::Instance()) controller->GoLevelSelectScene();
}

}  // namespace game
