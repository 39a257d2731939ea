#pragma once
// The play camera: gives the rig boundaries from the level and the screen's aspect ratio,
// has it follow the flying ball, lifts the view itself while a high shot is aimed, returns
// to the start framing, and shakes when a ball is lost. It also holds the play area's
// limits that the flying ball checks.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/level/camera_limits.h"

namespace engine {
class Camera;
class CameraRig2D;
class CameraRigBoundaries;
class CameraRigPanAndZoom;
class Transform;
}  // namespace engine

namespace game {

enum class CameraState : int { Idle = 0, Moving = 1 };

class PlayerCameraController : public engine::Component {
public:
    static PlayerCameraController* Instance();

    void Awake() override;
    /// Frames the level again when the window changes size.
    void Update() override;

    /// Limits and rig boundaries for the built level; records the start framing at the end
    /// of the frame.
    void InitGame();
    /// Records the start framing at the end of the frame, then shows the hole first when it
    /// lies outside that framing.
    engine::Routine WaitForCamStartPos();
    /// A level too long for one view opens on its hole and sweeps back to the start framing
    /// while the introduction runs (no aiming meanwhile); every other level keeps still.
    engine::Routine PreviewHole();
    /// The pan-and-zoom extension is only ever switched off, whatever is passed.
    void ActiveZoomAndPanCamera(bool active);
    /// The rig follows the current ball (true) or lets it go.
    void StartFollowBall(bool follow);
    /// Back to the start framing for a new turn.
    void ResetCamera();
    engine::Routine ResetCameraPos();
    /// The aim climb: follow `target`'s height (starts the climb if it is not running).
    void SetCameraMovement(engine::Transform* target);
    engine::Routine CoCameraMovement();
    /// Ends the climb and hands the camera back to the rig.
    void StopCameraMovement();
    /// Back to the start position in 0.5 s; the size stays.
    void MoveCameraToDefaultPos();
    /// A short shake after a lost ball and at game over.
    void ShakeCamera();
    /// Follows the ball until the rig settles, Moving meanwhile.
    engine::Routine MoveCameraToBall();

    void OnGameOver() {}
    void OnBallDead() {}
    void OnBallWin(bool) {}

    CameraState CurrentCameraState() const { return currentCameraState; }
    bool IsFollowingBall() const;
    bool IsCameraMove() const { return isCameraMove; }
    engine::Vec3 CameraStartPos() const { return cameraStartPos; }
    float CameraStartSize() const { return cameraStartSize; }

    /// Where the climb heads for a target at height `targetY`: 3.6 below it, no higher than
    /// 4.5, never below the start height.
    static float ClimbHeight(float targetY, float startY);

    /// The preview's rest on the hole and its way back, in seconds: done well before the
    /// introduction lets the player aim.
    static constexpr float PREVIEW_HOLD = 0.5f;
    static constexpr float PREVIEW_RETURN = 1.2f;
    bool IsPreviewingHole() const { return previewingHole; }

    // Authored.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::CameraRig2D> cameraRig;
    engine::Ref<engine::CameraRigBoundaries> cameraRigBoundaries;
    engine::Ref<engine::CameraRigPanAndZoom> cameraRigPanAndZoom;
    float bottomCameraBound = -12;
    float smooth = 2.0f;

    // Set by InitGame; the flying ball reads them.
    float leftCameraBound = -20;
    float rightCameraBound = 20;

private:
    /// Size and rig boundaries for the screen as it is now; where the start framing lies in
    /// them (none without a camera, boundaries or a screen shape).
    std::optional<engine::Vec3> ApplyFraming();

    CameraState currentCameraState = CameraState::Idle;
    float cameraStartSize = 10;
    float authoredSize = 0;  // the camera's own size, before a narrow screen widened it
    bool previewingHole = false;
    bool startRecorded = false;
    PlayAreaLimits playArea;
    engine::Vec3 framingFrom;  // where the camera stood before the level's first framing
    int framedWidth = 0, framedHeight = 0;
    engine::Vec3 cameraStartPos;
    bool isCameraMove = false;
    engine::Vec3 tempPos, cameraPos;
    engine::Transform* targetTr = nullptr;
    engine::LifeToken targetLife;
};

}  // namespace game
