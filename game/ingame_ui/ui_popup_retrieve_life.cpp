#include "game/ingame_ui/ui_popup_retrieve_life.h"

#include "engine/core/game_object.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/popup_report.h"

namespace game {

void UIPopupRetrieveLife::OpenPopup() {
    isOpening = true;
    closing = false;
    Object()->SetActive(true);
    ReportPopup(GetEngine(), "UIPopupRetrieveLife", true);
}

void UIPopupRetrieveLife::OnCloseBtnClick() {
    if (!isOpening || closing) return;  // a second press while it moves away changes nothing
    closing = true;
    PlayButtonClick();
    GetEngine().Tweens().DelayedCall(*Object(), animTime, [this] {
        isOpening = false;
        closing = false;
        Object()->SetActive(false);
        ReportPopup(GetEngine(), "UIPopupRetrieveLife", false);
    });
}

void UIPopupRetrieveLife::OnSaveMeRewarded() {
    if (!isOpening || closing) return;
    if (auto* controller = GameController::Instance()) controller->SetIsExtraLifeRetrieved(true);
    OnCloseBtnClick();
}

}  // namespace game
