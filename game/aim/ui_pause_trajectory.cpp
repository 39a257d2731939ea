#include "game/aim/ui_pause_trajectory.h"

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

void UIPauseTrajectory::EnterCancelZone(int index) {
    if (!BallBeingAimed()) return;
    currentIndex = index;
    if (auto* hud = UIInGameManager::Instance()) hud->CancelTrajectory(true);
}

void UIPauseTrajectory::ExitCancelZone(int index) {
    if (!BallBeingAimed()) return;
    currentIndex = -1;
    if (auto* hud = UIInGameManager::Instance()) hud->CancelTrajectory(false);
}

void UIPauseTrajectory::ManualTurnOff() { currentIndex = -1; }

}  // namespace game
