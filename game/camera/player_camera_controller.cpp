#include "game/camera/player_camera_controller.h"

#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

PlayerCameraController* PlayerCameraController::Instance() {
    return engine::SceneInstance<PlayerCameraController>::Get();
}

void PlayerCameraController::Awake() { engine::SceneInstance<PlayerCameraController>::Register(this); }

void PlayerCameraController::InitGame() { GetEngine().GetTrace().Write("camera", {{"action", "init"}}); }

void PlayerCameraController::ResetCamera() {
    ActiveZoomAndPanCamera(false);
    StartFollowBall(false);
    GetEngine().GetTrace().Write("camera", {{"action", "reset"}});
}

void PlayerCameraController::ShakeCamera() { GetEngine().GetTrace().Write("camera", {{"action", "shake"}}); }

void PlayerCameraController::ActiveZoomAndPanCamera(bool) {}

void PlayerCameraController::StartFollowBall(bool follow) { followingBall = follow; }

}  // namespace game
