/*
 * Shows the pause popup and leads out of it, either back to play or to level select. Opening
 * doesn't pause the game: the HUD's pause button does that first, and OnBtnResumeClick is what
 * lifts it.
 */
#include "game/ingame_ui/ui_popup_pause.h"

#include "engine/core/game_object.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/popup_report.h"
#include "game/ingame_ui/ui_popup_motion.h"

namespace game {

void UIPopupPause::OpenPopup() {
    Object()->SetActive(true);
    PlayPopupArrival(*Object(), panel.Get());
    ReportPopup(GetEngine(), "UIPopupPause", true);
}

void UIPopupPause::OnBtnResumeClick() {
    PlayButtonClick();
    // The popup is hidden and reported closed before the game runs again.
    Object()->SetActive(false);
    ReportPopup(GetEngine(), "UIPopupPause", false);
    if (auto* controller = GameController::Instance()) controller->PauseGame(false);
}

void UIPopupPause::OnBtnLevelSelectClick() {
    PlayButtonClick();
    // The popup stays up under the loading screen and the level stays paused.
    if (auto* controller = GameController::Instance()) controller->GoLevelSelectScene();
}

}  // namespace game
