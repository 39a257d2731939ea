/*
 * Runs the extra-ball offer: the panel slides in from below, and on closing leaves at the top
 * while the backdrop clears. Two flags guard it: isOpening holds from opening until the closing
 * movement has ended, and closing marks that last part. Both ways out go through OnCloseBtnClick,
 * so a single finish step resets the flags and hides the object.
 */
#include "game/ingame_ui/ui_popup_retrieve_life.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/popup_report.h"

namespace game {

namespace {
// The panel's distance from its resting place at both ends: it enters from y = -600 and leaves at
// y = 600.
constexpr float CONTENT_OFFSET = 600;
constexpr float BG_ALPHA = 0.4f;
}  // namespace

void UIPopupRetrieveLife::OpenPopup() {
    auto& tweens = GetEngine().Tweens();
    engine::RectTransform* content = popupContent.Get();
    engine::Image* dim = bg.Get();
    // Panel and backdrop take their starting look before the object is switched on, so a reopened
    // offer doesn't flash its last position.
    if (content) {
        tweens.Kill(content);
        content->SetAnchoredPosition({0, -CONTENT_OFFSET});
    }
    if (dim) {
        tweens.Kill(dim);
        dim->SetAlpha(0);
    }
    isOpening = true;
    closing = false;
    Object()->SetActive(true);
    if (content) engine::TweenAnchoredPositionY(*content, 0, animTime).SetEase(engine::Ease::OutBack);
    if (dim) engine::TweenAlpha(*dim, BG_ALPHA, animTime);
    ReportPopup(GetEngine(), "UIPopupRetrieveLife", true);
}

void UIPopupRetrieveLife::OnCloseBtnClick() {
    if (!isOpening || closing) return;  // a second press while it moves away changes nothing
    closing = true;
    PlayButtonClick();
    auto& tweens = GetEngine().Tweens();
    engine::Ref<UIPopupRetrieveLife> self(this);
    // Holds a Ref because it runs after the movement, when the popup may be gone. isOpening falls
    // only here, so someone polling it sees the offer as open until the panel has left.
    auto finish = [self] {
        if (auto* popup = self.Get()) {
            popup->isOpening = false;
            popup->closing = false;
            popup->Object()->SetActive(false);
            ReportPopup(popup->GetEngine(), "UIPopupRetrieveLife", false);
        }
    };
    if (auto* dim = bg.Get()) {
        tweens.Kill(dim);
        engine::TweenAlpha(*dim, 0, animTime);
    }
    if (auto* content = popupContent.Get()) {
        tweens.Kill(content);
        engine::TweenAnchoredPositionY(*content, CONTENT_OFFSET, animTime).SetEase(engine::Ease::InBack).OnComplete(finish);
    } else {
        // Without a panel there is no tween to finish on, so a timer of the same length does it;
        // otherwise isOpening would stay true.
        tweens.DelayedCall(*Object(), animTime, finish);
    }
}

void UIPopupRetrieveLife::OnSaveMeRewarded() {
    if (!isOpening || closing) return;
    // The extra life is set before closing starts, so it is in place by the time isOpening turns
    // false. A reward that comes when the offer is closed or closing is ignored.
    if (auto* controller = GameController::Instance()) controller->SetIsExtraLifeRetrieved(true);
    OnCloseBtnClick();
}

}  // namespace game
