/*
 * Drives the play scene's HUD through authored references: coin text, ball slots, fade image and
 * top bar, with the banner and popups opened on request. Movements run as engine tweens, while the
 * caller gets back a length in seconds to time its next step, or hands in a callback, as the fades
 * do. References are tested before use, so an unset one skips its visual part and the call still
 * returns. Where a movement can be restarted, the old tween on the same target is killed first.
 * Awake registers the scene instance and Start fills in the coin total.
 */
#include "game/ingame_ui/ui_in_game_manager.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/aim/trajectory_controller.h"
#include "game/audio/sound_manager.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_manager.h"
#include "game/ingame_ui/ui_message_popup.h"
#include "game/ingame_ui/ui_popup_lose.h"
#include "game/ingame_ui/ui_popup_pause.h"
#include "game/ingame_ui/ui_popup_win.h"

namespace game {

namespace {

// The bar's anchored y when hidden; 0 is its shown position.
constexpr float BAR_HIDDEN_Y = 80;
constexpr float COIN_ICON_GAP = 30;

// Gives null both for an index outside the list and for an unset reference, so callers need one
// test. The range check is done on the signed value, because a negative index cast to size_t would
// become a huge one.
engine::GameObject* Slot(const std::vector<engine::Ref<engine::GameObject>>& slots, int i) {
    if (i < 0 || i >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(i)].Get();
}

}  // namespace

void ShowCoinTotal(engine::Text* coinNumTxt, engine::RectTransform* coinIcon, int coins) {
    if (!coinNumTxt) return;
    coinNumTxt->SetText(std::to_string(coins));
    // The layout is rebuilt before the width is read, otherwise the icon could be placed by the
    // previous number's width. With a width of 42 the icon goes to x = -30 - 42 = -72, and its y
    // is kept.
    coinNumTxt->ForceRebuildLayout();
    if (!coinIcon) return;
    const float width = coinNumTxt->GetRectTransform() ? coinNumTxt->GetRectTransform()->Size().x : 0.0f;
    coinIcon->SetAnchoredPosition({-COIN_ICON_GAP - width, coinIcon->AnchoredPosition().y});
}

UIInGameManager* UIInGameManager::Instance() { return engine::SceneInstance<UIInGameManager>::Get(); }

void UIInGameManager::Awake() {
    engine::SceneInstance<UIInGameManager>::Register(this);
    // The overlay starts inactive; a covering fade switches it on and a finished clearing fade
    // switches it off again.
    if (auto* fade = fadeScreen.Get()) fade->Object()->SetActive(false);
}

void UIInGameManager::Start() {
    if (auto* data = GameDataManager::Instance()) UpdateCoinNumber(data->GetCoinsCollected());
}

void UIInGameManager::UpdateCoinNumber(int coinNum) {
    ShowCoinTotal(coinNumTxt.Get(), coinIcon.Get(), coinNum);
    GetEngine().GetTrace().Write("coins", {{"value", coinNum}});
}

// Both directions share this path, and method may be empty, so it is tested before each call.
void UIInGameManager::Fade(bool cover, OnFadeComplete method) {
    GetEngine().GetTrace().Write("fade", {{"direction", cover ? "in" : "out"}});
    const float duration = cover ? fadeInTime : fadeOutTime;
    engine::Image* fade = fadeScreen.Get();
    if (!fade) {
        // Without an image the turn still waits the fade's time, so the flow keeps its rhythm.
        GetEngine().Tweens().DelayedCall(*Object(), duration, [method = std::move(method)] {
            if (method) method();
        });
        return;
    }
    // A fade still running on this image would write the same alpha as the new one. The new fade
    // starts from whatever alpha the image has now.
    GetEngine().Tweens().Kill(fade);
    if (cover) fade->Object()->SetActive(true);
    // The completion runs later, so it holds a Ref and looks the object up again instead of
    // trusting a pointer taken now.
    engine::Ref<engine::GameObject> fadeObject(fade->Object());
    engine::TweenAlpha(*fade, cover ? 1.0f : 0.0f, duration).OnComplete([cover, fadeObject, method = std::move(method)] {
        // Hiding comes before the callback: if method starts a covering fade at once, that fade's
        // SetActive(true) must not be undone afterwards.
        if (auto* o = fadeObject.Get(); o && !cover) o->SetActive(false);
        if (method) method();
    });
}

void UIInGameManager::FadeInScreen(OnFadeComplete method) { Fade(true, std::move(method)); }

void UIInGameManager::FadeOutScreen(OnFadeComplete method) { Fade(false, std::move(method)); }

// failCount counts from 1, so the third lost ball marks slot 2. A count of 0 or one past the row
// finds no slot, logs a warning and still returns the time, which keeps the caller's schedule
// running.
float UIInGameManager::PlayFailAnimation(int failCount) {
    const int k = failCount - 1;
    GetEngine().GetTrace().Write("hud_fail", {{"slot", k}});
    engine::GameObject* point = Slot(pointsObj, k);
    engine::GameObject* heart = Slot(heartsFail, k);
    if (!point || !heart) spdlog::warn("HUD: no ball slot {} to mark as lost", k);
    if (point) point->SetActive(false);
    if (heart) {
        engine::Transform& t = heart->GetTransform();
        GetEngine().Tweens().Kill(&t);
        // The enlarged scale is set before the heart is switched on, so it doesn't appear at its
        // old size first.
        t.SetLocalScale({2.5f, 2.5f, 2.5f});
        heart->SetActive(true);
        GetEngine().Tweens().Scale(t, 1.0f, failAnimTime).SetEase(engine::Ease::InQuad);
    }
    return failAnimTime - 0.15f;
}

// Fills the row from its end, while PlayFailAnimation marks losses from its start. With 5 slots
// and 2 balls, j = 0 and 1 give slots 4 and 3. The other slots are left as they are, and more
// balls than slots simply fill the row. Without a controller the count is 0 and nothing changes.
void UIInGameManager::UpdateHeartsUI() {
    auto* controller = GameController::Instance();
    const int available = controller ? controller->CurrentBallCount() : 0;
    const int slots = static_cast<int>(pointsObj.size());
    for (int j = 0; j < available && j < slots; ++j) {
        const int i = slots - 1 - j;
        if (auto* point = Slot(pointsObj, i)) point->SetActive(true);
        if (auto* heart = Slot(heartsFail, i)) heart->SetActive(false);
    }
    GetEngine().GetTrace().Write("hearts", {{"available", available}});
}

float UIInGameManager::OpenMessagePopup(E::PopupMessageType type) {
    UIMessagePopup* banner = uIMessage.Get();
    if (!banner) return 0;
    // The banner has to be active before its movement starts, which PlayPopupAnim requires.
    banner->Object()->SetActive(true);
    const float d = banner->PlayPopupAnim(type);
    engine::Ref<engine::GameObject> bannerObject(banner->Object());
    // Hides the banner after exactly the time its movement reports, so the fold is over by then.
    // Without a banner the method returns 0 and the caller has nothing to wait for.
    GetEngine().Tweens().DelayedCall(*Object(), d, [bannerObject] {
        if (auto* o = bannerObject.Get()) o->SetActive(false);
    });
    return d;
}

// The time is returned even when there is no bar. Showing restarts from the hidden position, while
// hiding starts from wherever the bar is, so a bar caught halfway in doesn't jump.
float UIInGameManager::ShowUIInGame(bool show) {
    GetEngine().GetTrace().Write("hud", {{"show", show}});
    const float d = show ? uiInGameShowAnimTime : uiInGameHideAnimTime;
    engine::RectTransform* bar = uiInGameContent.Get();
    if (!bar) return d;
    GetEngine().Tweens().Kill(bar);
    auto* group = bar->Object()->GetComponent<engine::CanvasGroup>();
    // The group's alpha tween has a different target from the bar's slide and needs its own Kill.
    if (group) GetEngine().Tweens().Kill(group);
    if (show) {
        bar->SetAnchoredPosition({0, BAR_HIDDEN_Y});
        engine::TweenAnchoredPositionY(*bar, 0, d).SetEase(engine::Ease::OutBack);
        // An 80-unit slide cannot take a bar of touch-sized buttons off screen: it fades too.
        if (group) {
            // Presses are accepted from the start of the slide, not from its end.
            group->SetBlocksRaycasts(true);
            group->SetAlpha(0);
            engine::TweenAlpha(*group, 1, d).SetEase(engine::Ease::OutQuad);
        }
    } else {
        engine::TweenAnchoredPositionY(*bar, BAR_HIDDEN_Y, d).SetEase(engine::Ease::InBack);
        if (group) {
            group->SetBlocksRaycasts(false);  // a bar on its way out takes no more presses
            engine::TweenAlpha(*group, 0, d).SetEase(engine::Ease::InQuad);
        }
    }
    return d;
}

// starCount matters only for a win. An unset popup means nothing opens.
void UIInGameManager::OpenPopupWinLose(bool win, int starCount) {
    if (win) {
        if (auto* popup = uIPopupWin.Get()) popup->OpenPopupWin(starCount);
    } else {
        if (auto* popup = uIPopupLose.Get()) popup->OpenPopupLose();
    }
}

void UIInGameManager::OnBtnPauseClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    // The game is paused here, before the popup opens; the popup itself only undoes the pause on
    // resume.
    if (auto* controller = GameController::Instance()) controller->PauseGame(true);
    if (auto* popup = popupPause.Get()) popup->OpenPopup();
}

void UIInGameManager::CancelTrajectory(bool enter) {
    auto* controller = GameController::Instance();
    Ball* ball = controller ? controller->CurrentBall() : nullptr;
    // The cancel flag is changed only while the current ball is in Preparing. In any other state
    // the call does nothing, whether enter is true or false.
    if (!ball || ball->CurrentBallState() != E::BallState::Preparing) return;
    if (auto* aim = ball->trajectoryController.Get()) aim->SetTriggerCancel(enter);
}

}  // namespace game
