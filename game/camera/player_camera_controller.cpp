/*
 * Moves the play camera between drivers that must not fight over its position: the rig, the
 * opening sweep over the hole, the aim climb, the reset and the shake. The sweep, climb and reset
 * switch the rig's positioning off first, then clear its movement and switch it back on when they
 * finish. InitGame has to come first, since it sets the play area and the first framing. The start
 * position and size are recorded at the end of that frame, and the sweep, the reset and the resize
 * handling all work from that record.
 */
#include "game/camera/player_camera_controller.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_rig_boundaries.h"
#include "engine/camera/camera_rig_pan_and_zoom.h"
#include "engine/core/ease.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/tweener.h"
#include "engine/render/camera.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/level/camera_limits.h"
#include "game/level/level_tile_loader.h"

namespace game {

namespace {

constexpr float CLIMB_OFFSET = 3.6f;
constexpr float CLIMB_CEILING = 4.5f;
constexpr float CAMERA_Z = -10;

void Positioning(engine::CameraRig2D* rig, bool on) {
    if (rig) rig->SetPositioningEnabled(on);
}

}  // namespace

PlayerCameraController* PlayerCameraController::Instance() {
    return engine::SceneInstance<PlayerCameraController>::Get();
}

void PlayerCameraController::Awake() { engine::SceneInstance<PlayerCameraController>::Register(this); }

// With a start height of 0, a target at 5 gives 1.4, a target at 10 gives 6.4 and is held to 4.5,
// and a target at 2 gives -1.6 and is raised to 0.
float PlayerCameraController::ClimbHeight(float targetY, float startY) {
    float y = targetY - CLIMB_OFFSET;
    if (y > CLIMB_CEILING) y = CLIMB_CEILING;
    if (startY > y) y = startY;  // wins over the ceiling
    return y;
}

void PlayerCameraController::InitGame() {
    auto* loader = LevelTileLoader::Instance();
    const PlayAreaLimits limits =
        PlayAreaFromLevel(loader ? loader->LeftCameraBound() : BASE_LEFT_CAMERA_BOUND,
                          loader ? loader->RightCameraBound() : BASE_RIGHT_CAMERA_BOUND);
    leftCameraBound = limits.leftCameraBound;
    rightCameraBound = limits.rightCameraBound;

    playArea = limits;
    // Start inside the new boundaries rather than easing there: the start framing is recorded
    // at the end of this frame and every reset returns to it.
    framingFrom = GetTransform().Position();
    if (auto inside = ApplyFraming()) {
        GetTransform().SetPosition(*inside);
        if (engine::CameraRig2D* r = cameraRig.Get()) r->ResetMovement();
    }

    if (auto* controller = GameController::Instance()) {
        // The handlers capture a Ref and test it on every call, so they do not depend on this
        // component outliving the controller's events.
        engine::Ref<PlayerCameraController> self(this);
        controller->OnBallDead.Add([self] { if (auto* c = self.Get()) c->OnBallDead(); });
        controller->OnGameOver.Add([self] { if (auto* c = self.Get()) c->OnGameOver(); });
        controller->OnBallWin.Add([self](bool perfect) { if (auto* c = self.Get()) c->OnBallWin(perfect); });
    }
    // Started after the framing above, because it records whatever position and size the camera
    // has when the frame ends.
    StartCoroutine(WaitForCamStartPos());
    GetEngine().GetTrace().Write("camera", {{"action", "init"}});
}

std::optional<engine::Vec3> PlayerCameraController::ApplyFraming() {
    const engine::Input& in = GetEngine().GetInput();
    // The screen size is stored before anything can fail. Update compares against it, so a size
    // without a usable shape is warned about once instead of every frame, and the next real size
    // still triggers a new framing.
    framedWidth = in.ScreenWidth();
    framedHeight = in.ScreenHeight();
    engine::Camera* camera = mainCamera.Get();
    // Read only while unset: the size is overwritten further down, so reading it again on a resize
    // would build each framing on the previous one instead of on the camera's own size.
    if (camera && authoredSize <= 0) authoredSize = camera->OrthographicSize();
    const float baseSize = authoredSize > 0 ? authoredSize : 10.0f;
    auto framing = ViewFramingFor(playArea, framedWidth, framedHeight, baseSize, bottomCameraBound);
    if (!framing) {
        spdlog::warn("camera: a screen of {}x{} has no aspect ratio; the rig keeps its boundaries", framedWidth,
                     framedHeight);
        return std::nullopt;
    }
    if (camera) camera->SetOrthographicSize(framing->orthographicSize);
    engine::CameraRigBoundaries* b = cameraRigBoundaries.Get();
    if (!b) return std::nullopt;
    b->leftBoundary = framing->rig.left;
    b->useLeftBoundary = true;
    b->rightBoundary = framing->rig.right;
    b->useRightBoundary = true;
    b->bottomBoundary = framing->rig.bottom;
    if (!camera) return std::nullopt;
    // Read back after the new size is set, since the limits have to be checked against the view as
    // it will now be shown.
    const float halfH = camera->OrthographicSize();
    // Constrains the position from before the first framing, not the current one. Narrowing a
    // window and widening it again therefore leads back to the same start instead of wherever the
    // last limit pushed the camera.
    const engine::Vec2 inside = b->Constrain(framingFrom.XY(), halfH * camera->Aspect(), halfH);
    return engine::Vec3{inside.x, inside.y, framingFrom.z};
}

void PlayerCameraController::Update() {
    // A window resized during the level is framed again, as if the level had begun on it.
    if (!startRecorded) return;
    const engine::Input& in = GetEngine().GetInput();
    if (in.ScreenWidth() == framedWidth && in.ScreenHeight() == framedHeight) return;
    const engine::Vec3 at = GetTransform().Position();
    // Compared with the old start position, before it is replaced below. Only a camera resting
    // there, within 0.001 on both axes, is carried along to the new start.
    const bool atStart = std::fabs(at.x - cameraStartPos.x) < 1e-3f && std::fabs(at.y - cameraStartPos.y) < 1e-3f;
    auto start = ApplyFraming();
    if (!start) return;
    cameraStartPos = *start;
    if (engine::Camera* camera = mainCamera.Get()) cameraStartSize = camera->OrthographicSize();
    if (!atStart) return;  // the rig, the climb or the sweep has the camera; they end at the new start
    GetTransform().SetPosition(*start);
    if (engine::CameraRig2D* rig = cameraRig.Get()) rig->ResetMovement();
}

engine::Routine PlayerCameraController::WaitForCamStartPos() {
    co_await engine::EndOfFrame{};
    cameraStartPos = GetTransform().Position();
    if (engine::Camera* camera = mainCamera.Get()) cameraStartSize = camera->OrthographicSize();
    // Set only once both values are recorded: Update ignores resizes until then, and the preview
    // measures the hole against the recorded start.
    startRecorded = true;
    StartCoroutine(PreviewHole());
}

engine::Routine PlayerCameraController::PreviewHole() {
    auto* loader = LevelTileLoader::Instance();
    FinishPoint* hole = loader ? loader->CurrentFinishPoint() : nullptr;
    engine::Camera* camera = mainCamera.Get();
    engine::CameraRigBoundaries* bounds = cameraRigBoundaries.Get();
    if (!hole || !camera || !bounds) co_return;
    const float halfH = camera->OrthographicSize();
    const float halfW = halfH * camera->Aspect();
    const float holeX = hole->GetTransform().Position().x;
    // The flag's cloth reaches about a unit to the right of the cup.
    constexpr float FLAG_MARGIN = 1.0f;
    // With the start at x = 0 and a half width of 16, a hole at 15 just fits, since 15 + 1 = 16,
    // and no sweep runs. A hole at 15.5 would need 16.5, so the check goes on.
    if (holeX - FLAG_MARGIN >= cameraStartPos.x - halfW && holeX + FLAG_MARGIN <= cameraStartPos.x + halfW) co_return;
    const engine::Vec2 over = bounds->Constrain({holeX, cameraStartPos.y}, halfW, halfH);
    if (std::fabs(over.x - cameraStartPos.x) < 0.01f) co_return;  // the rig can show no more of it

    previewingHole = true;
    currentCameraState = CameraState::Moving;  // no aiming while the view sweeps
    // Switched off before the jump to the hole, so that the rig does not place the camera while
    // the sweep is writing its position.
    Positioning(cameraRig.Get(), false);
    const engine::Vec3 from{over.x, over.y, cameraStartPos.z};
    GetTransform().SetPosition(from);
    co_await engine::WaitForSeconds{PREVIEW_HOLD};
    // The end point is read anew on each pass, so a resize during the sweep changes where it
    // lands. The clamp handles the last step: t = 1.23 would give 1.025 and is held to 1. No frame
    // is awaited once t reaches the end, so the exact start position is written in that same
    // frame.
    for (float t = 0; t < PREVIEW_RETURN;) {
        t += GetEngine().Time().deltaTime;
        const float k = engine::EaseValue(engine::Ease::InOutQuad, engine::Clamp01(t / PREVIEW_RETURN));
        GetTransform().SetPosition({engine::Lerp(from.x, cameraStartPos.x, k), engine::Lerp(from.y, cameraStartPos.y, k),
                                    cameraStartPos.z});
        if (t < PREVIEW_RETURN) co_await engine::NextFrame{};
    }
    GetTransform().SetPosition(cameraStartPos);
    currentCameraState = CameraState::Idle;
    previewingHole = false;
    if (engine::CameraRig2D* rig = cameraRig.Get()) {
        rig->ResetMovement();
        rig->SetPositioningEnabled(true);
    }
}

void PlayerCameraController::ActiveZoomAndPanCamera(bool) {
    if (engine::CameraRigPanAndZoom* pan = cameraRigPanAndZoom.Get()) pan->SetOn(false);
}

bool PlayerCameraController::IsFollowingBall() const {
    auto* controller = GameController::Instance();
    Ball* ball = controller ? controller->CurrentBall() : nullptr;
    engine::CameraRig2D* rig = cameraRig.Get();
    return ball && rig && rig->IsCameraTarget(ball->GetTransform());
}

// Does nothing without a current ball or a rig. Asking to follow a ball that is already a target
// adds nothing, so one removal is enough to let it go.
void PlayerCameraController::StartFollowBall(bool follow) {
    auto* controller = GameController::Instance();
    Ball* ball = controller ? controller->CurrentBall() : nullptr;
    engine::CameraRig2D* rig = cameraRig.Get();
    if (!ball || !rig) return;
    if (!follow) rig->RemoveCameraTarget(ball->GetTransform(), 0);
    else if (!rig->IsCameraTarget(ball->GetTransform())) rig->AddCameraTarget(ball->GetTransform(), 1, 1, 0, {0, 0});
}

void PlayerCameraController::ResetCamera() {
    // Has to come before the new coroutine is started, or it would cancel that one too. A sweep
    // cut off here never reaches its own last lines, so its flag is cleared next, while
    // ResetCameraPos restores the Idle state and the rig.
    StopAllCoroutines();
    previewingHole = false;
    ActiveZoomAndPanCamera(false);
    StartFollowBall(false);
    Positioning(cameraRig.Get(), false);
    StartCoroutine(ResetCameraPos());
    GetEngine().GetTrace().Write("camera", {{"action", "reset"}});
}

engine::Routine PlayerCameraController::ResetCameraPos() {
    co_await engine::EndOfFrame{};
    GetTransform().SetPosition(cameraStartPos);
    if (engine::Camera* camera = mainCamera.Get()) camera->SetOrthographicSize(cameraStartSize);
    currentCameraState = CameraState::Idle;
    // The rig gets control back only after position and size are restored, so it resumes from the
    // start framing.
    if (engine::CameraRig2D* rig = cameraRig.Get()) {
        rig->ResetMovement();
        rig->SetPositioningEnabled(true);
    }
    ActiveZoomAndPanCamera(false);
}

void PlayerCameraController::SetCameraMovement(engine::Transform* target) {
    targetTr = target;
    // The target is kept as a raw pointer, so its owner's life token is kept beside it; the climb
    // checks the token before each use. A target without an owner is treated as no target.
    targetLife = target && target->OwnerObject() ? target->OwnerObject()->Life() : nullptr;
    if (isCameraMove) return;  // the running climb picks the new target up
    Positioning(cameraRig.Get(), false);
    isCameraMove = true;
    StartCoroutine(CoCameraMovement());
}

engine::Routine PlayerCameraController::CoCameraMovement() {
    const engine::Vec3 p0 = GetTransform().Position();
    while (isCameraMove) {
        // Without a living target the height is p0.y + 3.6, which ClimbHeight turns back into
        // p0.y, so the camera eases back to where the climb began, within the usual limits.
        const float targetY = targetTr && targetLife && targetLife->alive ? targetTr->Position().y : p0.y + CLIMB_OFFSET;
        tempPos = {p0.x, ClimbHeight(targetY, cameraStartPos.y), p0.z};
        const engine::Vec3 now = GetTransform().Position();
        // At 60 frames a second a smooth of 2 gives about 0.033, closing a thirtieth of the
        // remaining gap per frame. The clamp keeps a very long frame from overshooting.
        const float k = engine::Clamp01(smooth * GetEngine().Time().deltaTime);
        cameraPos = {engine::Lerp(now.x, tempPos.x, k), engine::Lerp(now.y, tempPos.y, k), CAMERA_Z};
        GetTransform().SetPosition(cameraPos);
        co_await engine::NextFrame{};
    }
}

void PlayerCameraController::StopCameraMovement() {
    // The climb loop is not stopped here; it ends when it next wakes and finds the flag cleared.
    isCameraMove = false;
    if (engine::CameraRig2D* rig = cameraRig.Get()) {
        rig->ResetMovement();
        rig->SetPositioningEnabled(true);
    }
}

void PlayerCameraController::MoveCameraToDefaultPos() {
    GetEngine().Tweens().Move(GetTransform(), cameraStartPos, 0.5f).SetEase(engine::Ease::OutQuart);
}

void PlayerCameraController::ShakeCamera() {
    Positioning(cameraRig.Get(), false);
    // The completion callback holds its own Ref to the rig and passes on whatever it yields then;
    // Positioning accepts null.
    engine::Ref<engine::CameraRig2D> rig = cameraRig;
    GetEngine()
        .Tweens()
        .ShakePosition(GetTransform(), 0.5f, {0.5f, 0.5f, 0}, 20, true)
        .OnComplete([rig] { Positioning(rig.Get(), true); });
    GetEngine().GetTrace().Write("camera", {{"action", "shake"}});
}

engine::Routine PlayerCameraController::MoveCameraToBall() {
    StartFollowBall(true);
    currentCameraState = CameraState::Moving;
    while (true) {
        co_await engine::NextFrame{};  // the rig has had a frame with its new target
        engine::CameraRig2D* rig = cameraRig.Get();
        // A missing rig counts as settled; otherwise the loop would never end and the state would
        // stay Moving.
        if (!rig || !rig->IsMoving()) {
            currentCameraState = CameraState::Idle;
            StartFollowBall(false);
            co_return;
        }
    }
}

}  // namespace game
