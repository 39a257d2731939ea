#pragma once
// The play camera. For now it has no camera or rig to drive: it keeps the follow flag the
// ball sets and reports set-up, reset and shake so the turn flow can be followed.
#include "engine/core/component.h"

namespace game {

class PlayerCameraController : public engine::Component {
public:
    static PlayerCameraController* Instance();

    void Awake() override;

    /// Sets the camera up for the built level.
    void InitGame();
    /// Returns to the start framing for a new turn.
    void ResetCamera();
    /// A short shake after a lost ball and at game over.
    void ShakeCamera();
    /// The pan-and-zoom extension is only ever switched off, whatever is passed.
    void ActiveZoomAndPanCamera(bool active);
    /// The camera follows the ball while it flies.
    void StartFollowBall(bool follow);
    bool IsFollowingBall() const { return followingBall; }

private:
    bool followingBall = false;
};

}  // namespace game
