/*
 * Picks a random message and a colour for the result, then animates the banner by the y scale of
 * its own transform: open, hold, fold. The later steps are delayed calls scheduled up front from
 * the same starting moment, so their times are sums of the open, idle and close fields. The text
 * pulses on its own transform, independent of the banner's scale. PlayPopupAnim returns the total
 * time and leaves it to the caller to switch the object off.
 */
#include "game/ingame_ui/ui_message_popup.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// Tweens the y scale alone: x and z are read back at each step and written unchanged. SetTarget
// ties the tween to the transform, which is what lets Kill(&t) in PlayPopupAnim find it.
engine::Tween TweenScaleY(engine::Transform& t, float to, float duration) {
    engine::Transform* tp = &t;
    return t.OwnerObject()
        ->GetEngine()
        .Tweens()
        .To<float>(*t.OwnerObject(), [tp] { return tp->LocalScale().y; },
                   [tp](float y) {
                       engine::Vec3 s = tp->LocalScale();
                       tp->SetLocalScale({s.x, y, s.z});
                   },
                   to, duration)
        .SetTarget(tp);
}

}  // namespace

// The list is a function static, built on the first call and kept for the rest of the run, so
// PlayPopupAnim can hold a pointer to it.
const std::vector<std::string>& UIMessagePopup::WinStrings() {
    static const std::vector<std::string> strings{"Good job", "Fascinating job!", "Very Sexy!!!", "Your rock!!!"};
    return strings;
}

const std::vector<std::string>& UIMessagePopup::FailStrings() {
    static const std::vector<std::string> strings{"That's all", "No more ball", "You can do better!", "Getting There!"};
    return strings;
}

const std::vector<std::string>& UIMessagePopup::StartStrings() {
    static const std::vector<std::string> strings{"Good luck!!!"};
    return strings;
}

float UIMessagePopup::PlayPopupAnim(E::PopupMessageType popupMessageType) {
    const std::vector<std::string>* strings = nullptr;
    int colorIndex = -1;
    switch (popupMessageType) {
        case E::PopupMessageType::Win: strings = &WinStrings(); colorIndex = 0; break;
        case E::PopupMessageType::Lose: strings = &FailStrings(); colorIndex = 1; break;
        case E::PopupMessageType::Start: strings = &StartStrings(); colorIndex = 2; break;
        default: break;  // None: the banner replays what it showed last
    }
    if (strings) {
        // The upper bound is the list's size, so the lookup below relies on Range leaving that
        // value out: four messages need an index from 0 to 3.
        const int index = GetEngine().Rand().Range(0, static_cast<int>(strings->size()));
        messageText = (*strings)[static_cast<std::size_t>(index)];
        if (auto* text = messTxt.Get()) text->SetText(messageText);
        // With too few authored colours the background keeps its present one; the message has been
        // set already.
        if (colorIndex < static_cast<int>(colors.size())) {
            if (auto* bg = background.Get()) bg->SetColor(colors[static_cast<std::size_t>(colorIndex)]);
        } else {
            spdlog::warn("banner: no colour {} authored", colorIndex);
        }
    }
    GetEngine().GetTrace().Write("banner", {{"type", Name(popupMessageType)}, {"text", messageText}});

    engine::Transform& t = GetTransform();
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(&t);
    // Starts flat, at full width and no height.
    t.SetLocalScale({1, 0, 1});
    TweenScaleY(t, 1, popupOpenTime).SetEase(engine::Ease::InCubic);
    engine::Ref<UIMessagePopup> self(this);
    // Starts the pulse at 0.15 - 0.075 = 0.075 s, while the banner is still opening.
    tweens.DelayedCall(*Object(), popupOpenTime - 0.075f, [self] {
        if (auto* banner = self.Get()) banner->PulseText();
    });
    // Folding starts at 0.15 + 0.7 = 0.85 s and takes 0.2 s, which ends it at the returned 1.05 s.
    tweens.DelayedCall(*Object(), popupOpenTime + popupIdleTime, [self] {
        if (auto* banner = self.Get())
            TweenScaleY(banner->GetTransform(), 0, banner->popupCloseTime).SetEase(engine::Ease::OutQuart);
    });
    return popupOpenTime + popupCloseTime + popupIdleTime;
}

// Three chained scales, to 1.15, 0.85 and back to 1, take 0.15 + 0.2 + 0.15 = 0.5 s. Started at
// 0.075 s, they end near 0.575 s, before the fold begins.
void UIMessagePopup::PulseText() {
    engine::Text* text = messTxt.Get();
    if (!text) return;
    engine::Transform* t = &text->GetTransform();
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(t);
    engine::Ref<engine::Text> ref(text);
    tweens.Scale(*t, 1.15f, 0.15f).OnComplete([ref, t] {
        // t is a raw pointer to the text's transform, so ref is tested first: if the text is gone,
        // the chain stops here.
        if (!ref.Get()) return;
        ref->GetEngine().Tweens().Scale(*t, 0.85f, 0.2f).OnComplete([ref, t] {
            if (ref.Get()) ref->GetEngine().Tweens().Scale(*t, 1.0f, 0.15f);
        });
    });
}

}  // namespace game
