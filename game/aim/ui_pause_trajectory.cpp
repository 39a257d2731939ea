/*
 * Lights and dims the cancel zones and tells the HUD when the pointer enters or leaves one.
 * currentIndex remembers the lit zone, so that ManualTurnOff can dim it once the trajectory
 * controller has handled the release. Fade makes the alpha change in each case.
 */
#include "game/aim/ui_pause_trajectory.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/ui_in_game_manager.h"

namespace game {

namespace {

bool BallBeingAimed() {
    auto* controller = GameController::Instance();
    Ball* ball = controller ? controller->CurrentBall() : nullptr;
    return ball && ball->CurrentBallState() == E::BallState::Preparing;
}

}  // namespace

void UIPauseTrajectory::Start() {
    for (auto& zone : cancelTrajectoryBtns)
        if (engine::CanvasGroup* g = zone.Get()) g->SetAlpha(0);
}

void UIPauseTrajectory::Fade(int index, float alpha) {
    if (index < 0 || index >= static_cast<int>(cancelTrajectoryBtns.size())) return;
    if (engine::CanvasGroup* g = cancelTrajectoryBtns[static_cast<size_t>(index)].Get()) {
        // Ends a fade still in progress, so that entering and leaving within half a second does
        // not set two tweens against each other on the same alpha.
        GetEngine().Tweens().Kill(g);
        engine::TweenAlpha(*g, alpha, FADE_TIME);
    }
}

void UIPauseTrajectory::EnterCancelZone(int index) {
    // The first accepted drag of an aim sets the Preparing state, so a pointer that merely passes
    // over a zone has no effect.
    if (!BallBeingAimed()) return;
    currentIndex = index;
    Fade(index, LIT_ALPHA);
    if (auto* hud = UIInGameManager::Instance()) hud->CancelTrajectory(true);
}

void UIPauseTrajectory::ExitCancelZone(int index) {
    if (!BallBeingAimed()) return;
    // The first touch is read only when there is one (a mouse has none).
    const engine::Input& in = GetEngine().GetInput();
    if (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Ended) return;
    Fade(index, 0);
    currentIndex = -1;
    if (auto* hud = UIInGameManager::Instance()) hud->CancelTrajectory(false);
}

void UIPauseTrajectory::ManualTurnOff() {
    if (currentIndex == -1) return;
    Fade(currentIndex, 0);
    currentIndex = -1;
}

}  // namespace game
