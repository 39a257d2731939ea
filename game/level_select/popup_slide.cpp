/*
 * Opens and closes popups by tweening the panel's position and the backdrop's alpha; either part
 * may be null. Closing ends with the popup inactive, at once when there is no panel, otherwise
 * when the panel's tween completes.
 */
#include "game/level_select/popup_slide.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void SlidePopupIn(engine::GameObject& popup, engine::RectTransform* content, engine::Image* bg, float animTime) {
    engine::Tweener& tweens = popup.GetEngine().Tweens();
    if (content) {
        // A tween left from an earlier slide would go on writing over the start position set here.
        tweens.Kill(content);
        content->SetAnchoredPosition({0, -POPUP_SLIDE_DISTANCE});
    }
    if (bg) {
        tweens.Kill(bg);
        bg->SetAlpha(0);
    }
    popup.SetActive(true);
    if (content) engine::TweenAnchoredPositionY(*content, 0, animTime).SetEase(engine::Ease::OutBack);
    if (bg) engine::TweenAlpha(*bg, POPUP_DIM_ALPHA, animTime);
}

void SlidePopupOut(engine::GameObject& popup, engine::RectTransform* content, engine::Image* bg, float animTime) {
    if (bg) engine::TweenAlpha(*bg, 0, animTime);
    if (!content) {
        popup.SetActive(false);
        return;
    }
    // The popup may be destroyed during the slide, so the callback holds a Ref and tests it.
    engine::Ref<engine::GameObject> ref(&popup);
    engine::TweenAnchoredPositionY(*content, POPUP_SLIDE_DISTANCE, animTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([ref] {
            if (auto* p = ref.Get()) p->SetActive(false);
        });
}

}  // namespace game
