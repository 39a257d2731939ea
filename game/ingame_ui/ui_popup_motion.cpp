/*
 * Starts the tweens that bring in popups and their badges. Each sets its starting look at once and
 * leaves the rest to the engine's tweens.
 */
#include "game/ingame_ui/ui_popup_motion.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void PlayPopupArrival(engine::GameObject& popup, engine::RectTransform* panel, engine::Graphic* dim) {
    auto& tweens = popup.GetEngine().Tweens();
    if (dim) {
        dim->SetHoldsBackdrop(false);
        // The call comes 0.3 seconds later, so it holds a Ref and checks it again instead of
        // keeping the raw pointer.
        engine::Ref<engine::Graphic> held(dim);
        tweens.DelayedCall(popup, POPUP_POP_TIME, [held] {
            if (auto* g = held.Get()) g->SetHoldsBackdrop(true);
        });
    }
    if (auto* group = popup.GetComponent<engine::CanvasGroup>()) {
        // Ends a fade still running from an earlier opening, which would otherwise compete with
        // this one.
        tweens.Kill(group);
        group->SetAlpha(0);
        engine::TweenAlpha(*group, 1, POPUP_POP_TIME * 0.6f).SetEase(engine::Ease::OutQuad);
    }
    if (panel) {
        tweens.Kill(panel);
        panel->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
        engine::TweenScale(*panel, 1, POPUP_POP_TIME).SetEase(engine::Ease::OutBack);
    }
}

void PlayBadgePop(engine::GameObject& badge, float delay) {
    engine::Transform& t = badge.GetTransform();
    auto& tweens = badge.GetEngine().Tweens();
    tweens.Kill(&t);
    // Set before the delay begins, so the badge stays unseen until its turn.
    t.SetLocalScale({0, 0, 1});
    tweens.Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace game
