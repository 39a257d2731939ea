#include "game/ingame_ui/ui_in_game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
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

UIInGameManager* UIInGameManager::Instance() { return engine::SceneInstance<UIInGameManager>::Get(); }

void UIInGameManager::Awake() { engine::SceneInstance<UIInGameManager>::Register(this); }

void UIInGameManager::Start() {
    if (auto* data = GameDataManager::Instance()) UpdateCoinNumber(data->GetCoinsCollected());
}

void UIInGameManager::UpdateCoinNumber(int coinNum) { GetEngine().GetTrace().Write("coins", {{"value", coinNum}}); }

void UIInGameManager::FadeInScreen(OnFadeComplete method) {
    GetEngine().GetTrace().Write("fade", {{"direction", "in"}});
    GetEngine().Tweens().DelayedCall(*Object(), fadeInTime, [method = std::move(method)] {
        if (method) method();
    });
}

void UIInGameManager::FadeOutScreen(OnFadeComplete method) {
    GetEngine().GetTrace().Write("fade", {{"direction", "out"}});
    GetEngine().Tweens().DelayedCall(*Object(), fadeOutTime, [method = std::move(method)] {
        if (method) method();
    });
}

float UIInGameManager::PlayFailAnimation(int failCount) {
    GetEngine().GetTrace().Write("hud_fail", {{"slot", failCount - 1}});
    return failAnimTime - 0.15f;
}

void UIInGameManager::UpdateHeartsUI() {
    auto* controller = GameController::Instance();
    GetEngine().GetTrace().Write("hearts", {{"available", controller ? controller->CurrentBallCount() : 0}});
}

float UIInGameManager::OpenMessagePopup(E::PopupMessageType type) {
    UIMessagePopup* banner = uIMessage.Get();
    if (!banner) return 0;
    banner->Object()->SetActive(true);
    const float d = banner->PlayPopupAnim(type);
    engine::Ref<engine::GameObject> bannerObject(banner->Object());
    GetEngine().Tweens().DelayedCall(*Object(), d, [bannerObject] {
        if (auto* o = bannerObject.Get()) o->SetActive(false);
    });
    return d;
}

float UIInGameManager::ShowUIInGame(bool show) {
    GetEngine().GetTrace().Write("hud", {{"show", show}});
    return show ? uiInGameShowAnimTime : uiInGameHideAnimTime;
}

void UIInGameManager::OpenPopupWinLose(bool win, int starCount) {
    if (win) {
        if (auto* popup = uIPopupWin.Get()) popup->OpenPopupWin(starCount);
    } else {
        if (auto* popup = uIPopupLose.Get()) popup->OpenPopupLose();
    }
}

void UIInGameManager::OnBtnPauseClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlayUISoundFX(E::UISoundFX::ButtonClick);
    if (auto* controller = GameController::Instance()) controller->PauseGame(true);
    if (auto* popup = popupPause.Get()) popup->OpenPopup();
}

void UIInGameManager::CancelTrajectory(bool enter) {
    auto* controller = GameController::Instance();
    Ball* ball = controller ? controller->CurrentBall() : nullptr;
    if (!ball || ball->CurrentBallState() != E::BallState::Preparing) return;
    if (auto* aim = ball->trajectoryController.Get()) aim->SetTriggerCancel(enter);
}

}  // namespace game
