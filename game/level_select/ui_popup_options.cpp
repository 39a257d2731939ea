/*
 * Shows the sound settings in a sliding popup and turns its buttons into calls on the SoundManager
 * or the link opener. The popup stores no settings itself: opening copies them from the
 * SoundManager to the switches, and each switch handler changes them there. Link addresses and the
 * opener come from UILevelSelectManager.
 */
#include "game/level_select/ui_popup_options.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_manager.h"
#include "game/level_select/level_select_links.h"
#include "game/level_select/popup_slide.h"
#include "game/level_select/ui_level_select_manager.h"

namespace game {

void UIPopupOptions::OpenPopup() {
    SlidePopupIn(*Object(), popupContent.Get(), bg.Get(), animTime);
    if (SoundManager* sound = SoundManager::Instance()) {
        // Set without notifying, since a notification could run the click handlers and change the
        // very setting being shown.
        if (auto* t = bgmToggle.Get()) t->SetIsOnWithoutNotify(sound->isMusicOn);
        if (auto* t = sfxToggle.Get()) t->SetIsOnWithoutNotify(sound->isSfxOn);
    }
    GetEngine().GetTrace().Write("popup", {{"name", "UIPopupOptions"}, {"open", true}});
}

void UIPopupOptions::OnCloseBtnClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    SlidePopupOut(*Object(), popupContent.Get(), bg.Get(), animTime);
    GetEngine().GetTrace().Write("popup", {{"name", "UIPopupOptions"}, {"open", false}});
}

// Asks for a change without reading the switch, so switch and setting agree only if they matched
// beforehand; OpenPopup sees to that.
void UIPopupOptions::OnClickBGMToggleButton() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->PlayUISoundFX(E::UISoundFX::ButtonClick);  // before the flip, so it is heard either way
    sound->SetSoundOnOff();
}

void UIPopupOptions::OnClickSFXToggleButton() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    sound->SetSoundSFXOnOff();
}

void UIPopupOptions::OnRateUsClick() {
    UILevelSelectManager* ui = UILevelSelectManager::Instance();
    // Without a manager, OpenLink is still called, with an empty address and an empty opener.
    OpenLink(GetEngine(), "rate_us", ui ? ui->links.rateUs : std::string{}, ui ? ui->openLink : LinkOpener{});
}

void UIPopupOptions::OnFacebookLikeClick() {
    UILevelSelectManager* ui = UILevelSelectManager::Instance();
    OpenLink(GetEngine(), "social_page", ui ? ui->links.socialPage : std::string{}, ui ? ui->openLink : LinkOpener{});
}

}  // namespace game
