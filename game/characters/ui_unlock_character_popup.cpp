/*
 * Shows and hides the popup by scaling its content. Opening dresses the figure, activates the
 * object, plays the unlock sound and grows the content; the fireworks wait for that tween to end.
 * Closing runs the other way, and the object is deactivated last.
 */
#include "game/characters/ui_unlock_character_popup.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/sound_manager.h"

namespace game {

void UIUnlockCharacterPopup::OpenPopup(int characterID) {
    if (skeleton) {
        skeleton->SetSkin("char" + std::to_string(characterID + 1));
        skeleton->Initialize(true);
    }
    // Switched off first, so an effect left on by an earlier opening does not show before the
    // content has grown.
    if (effect) effect->SetActive(false);
    Object()->SetActive(true);
    GetEngine().GetTrace().Write("popup", {{"name", "UIUnlockCharacterPopup"}, {"open", true}, {"character", characterID}});
    if (auto* sound = SoundManager::Instance()) sound->PlaySfxSound(E::SfxType::UnlockSuccess, 0);
    if (!popupContent) return;
    popupContent->GetTransform().SetLocalScale({0, 0, 1});
    engine::TweenScale(*popupContent, 1, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([this] {
        if (auto* sound = SoundManager::Instance()) sound->PlayExtraSfxSound(E::ExtraSoundFX::Fireworks, 0);
        if (effect) effect->SetActive(true);
    });
}

void UIUnlockCharacterPopup::ClosePopup() {
    if (auto* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    auto hide = [this] {
        Object()->SetActive(false);
        GetEngine().GetTrace().Write("popup", {{"name", "UIUnlockCharacterPopup"}, {"open", false}});
    };
    // With no content there is no tween to wait for, so it hides at once.
    if (!popupContent) {
        hide();
        return;
    }
    engine::TweenScale(*popupContent, 0, 0.5f).SetEase(engine::Ease::InBack).OnComplete(hide);
}

}  // namespace game
