/*
 * Runs the popup of a won level: its stars, texts, fireworks and two buttons. OpenPopupWin
 * activates the object, lets the stars land one after another, fills in the texts, reports to the
 * trace and schedules the fireworks. StartFirework checks stopEffect each time, so the level
 * select button can call off those still to come.
 */
#include "game/ingame_ui/ui_popup_win.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/popup_report.h"
#include "game/ingame_ui/ui_popup_motion.h"
#include "game/ingame_ui/ui_in_game_manager.h"
#include "game/ingame_ui/ui_popup_lose.h"

namespace game {

namespace {
constexpr float FIREWORK_INTERVAL = 0.5f;
constexpr float STAR_INTERVAL = 0.18f;
}  // namespace

void UIPopupWin::OpenPopupWin(int starCount) {
    Object()->SetActive(true);
    PlayPopupArrival(*Object(), panel.Get(), dim.Get());
    // Keeps the index inside the list: with three stars authored, a count of 5 shows 3 and a
    // negative one shows none.
    const int shown = std::clamp(starCount, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < shown; ++i) {
        if (auto* star = stars[static_cast<std::size_t>(i)].Get()) {
            star->SetActive(true);
            // The stars land in turn, starting at 0.2, 0.38 and 0.56 seconds.
            PlayBadgePop(*star, 0.2f + STAR_INTERVAL * static_cast<float>(i));
        }
    }
    if (PopupLevelText(levelText)) {
        if (auto* text = levelTxt.Get()) text->SetText(levelText);
        UpdateCoinNumber(GameDataManager::Instance()->GetCoinsCollected());
    }
    ReportPopup(GetEngine(), "UIPopupWin", true, {{"stars", starCount}, {"level", levelText}, {"coins", coinText}});

    // The delayed calls below may outlast this popup, so they hold a Ref and look it up again when
    // they run.
    engine::Ref<UIPopupWin> self(this);
    for (std::size_t i = 0; i < fireworks.size(); ++i) {
        if (i == 0) {
            StartFirework(0);  // the first goes up with the popup
            continue;
        }
        // Firework i waits i half seconds, the second 0.5 and the third 1.0. The index is captured
        // by value, as the loop has moved on by then.
        GetEngine().Tweens().DelayedCall(*Object(), FIREWORK_INTERVAL * static_cast<float>(i), [self, i] {
            if (auto* popup = self.Get()) popup->StartFirework(i);
        });
    }
}

void UIPopupWin::StartFirework(std::size_t i) {
    if (stopEffect) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayExtraSfxSound(E::ExtraSoundFX::Fireworks, 0);
    if (auto* firework = fireworks[i].Get()) firework->SetActive(true);
    GetEngine().GetTrace().Write("firework", {{"index", static_cast<int>(i)}});
}

void UIPopupWin::UpdateCoinNumber(int coins) {
    coinText = std::to_string(coins);
    ShowCoinTotal(coinNumTxt.Get(), coinIcon.Get(), coins);
}

void UIPopupWin::OnBtnRestartClick() {
    PlayButtonClick();
    // The fireworks go on under the loading screen until the scene changes; the player has
    // left the popup all the same, as by the other button.
    ReportPopup(GetEngine(), "UIPopupWin", false);
    if (auto* controller = GameController::Instance()) controller->RestartGame();
}

void UIPopupWin::OnBtnLevelSelectClick() {
    PlayButtonClick();
    // Set before leaving, so that a delayed call still pending returns without sound, firework or
    // trace entry.
    stopEffect = true;
    if (!fireworks.empty()) {
        // The fireworks share one parent, so switching it off through the first hides all that are
        // already playing.
        if (auto* first = fireworks.front().Get(); first && first->Parent()) first->Parent()->SetActive(false);
    }
    Object()->SetActive(false);
    ReportPopup(GetEngine(), "UIPopupWin", false);
    if (auto* controller = GameController::Instance()) controller->GoLevelSelectScene();
}

}  // namespace game
