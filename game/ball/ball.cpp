#include "game/ball/ball.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/sound_manager.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/fx_coin_set.h"
#include "game/level/level_tile_loader.h"

namespace game {

void Ball::Start() {
    // Stored directly: the camera is not told at creation.
    currentBallState = E::BallState::Idle;
    isPerfect = true;
    TraceState();
}

void Ball::TraceState() { GetEngine().GetTrace().Write("ball", {{"value", Name(currentBallState)}}); }

void Ball::ChangeBallState(E::BallState s) {
    currentBallState = s;
    TraceState();
    auto* camera = PlayerCameraController::Instance();
    if (!camera) return;
    switch (s) {
        case E::BallState::Idle:
            camera->ActiveZoomAndPanCamera(true);
            camera->StartFollowBall(false);
            break;
        case E::BallState::Preparing:
        case E::BallState::Dead:
        case E::BallState::Win:
            camera->ActiveZoomAndPanCamera(false);
            camera->StartFollowBall(false);
            break;
        case E::BallState::Flying:
            camera->ActiveZoomAndPanCamera(false);
            camera->StartFollowBall(true);
            break;
        default:
            break;  // stored, nothing else
    }
}

void Ball::ResetBallVariables() {
    StopAllCoroutines();
    auto* loader = LevelTileLoader::Instance();
    if (StartPoint* tee = loader ? loader->CurrentStartPoint() : nullptr)
        GetTransform().SetPosition(tee->GetTransform().Position());
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    ChangeBallState(E::BallState::Idle);
    isDelayingFail = false;
    Object()->SetActive(true);
}

void Ball::FrezzeBall() { Object()->SetActive(false); }

void Ball::BallFail() {
    if (isDelayingFail) return;
    ChangeBallState(E::BallState::Dead);
    FrezzeBall();
    if (auto* controller = GameController::Instance()) controller->OnBallDead.Invoke();
}

void Ball::EnterHole(engine::Vec3 holePosition) {
    const bool perfect = isPerfect;
    if (perfect) spdlog::info("isPerfect Shoot");
    ChangeBallState(E::BallState::Win);
    FrezzeBall();
    auto* controller = GameController::Instance();
    if (!controller) return;
    controller->OnBallWin.Invoke(perfect);  // the win is judged inside this call
    if (FXCoinSet* coins = controller->fXCoinSet.Get()) coins->Object()->SetActive(true);
    if (auto* sound = SoundManager::Instance()) sound->PlaySfxSound(E::SfxType::BallHole, 0);
    if (FXCoinSet* coins = controller->fXCoinSet.Get()) coins->StartEffect(holePosition, perfect ? 3 : 1);
}

}  // namespace game
