#pragma once
// A 2D camera rig on the camera object: each LateUpdate it eases the camera toward the
// weighted centre of its follow targets, lets its extensions (pan and zoom, numeric
// boundaries) adjust the result, and places the camera there. Switched off, it leaves the
// camera alone so other code can move it; ResetMovement drops the motion it built up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class CameraRigBoundaries;
class CameraRigPanAndZoom;

/// One followed transform. Influence 0 ignores an axis; during a transition the weight
/// ramps between 0 and the influence.
struct CameraTarget {
    Transform* transform = nullptr;
    LifeToken life;  // of the target's object: a destroyed object is dropped
    float influenceH = 1, influenceV = 1;
    Vec2 offset;
    float weight = 0;          // 0 … 1 of the influence, moved by the transition
    float transitionTime = 0;  // seconds for a full ramp; 0 jumps
    bool removing = false;
    Vec2 blendFrom;  // where the camera stood when the transition began
};

class CameraRig2D : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

    /// Follows `target` from now on, its weight ramping in over `transitionTime` seconds (a
    /// target already followed gets the new settings).
    void AddCameraTarget(Transform& target, float influenceH = 1, float influenceV = 1, float transitionTime = 0,
                         Vec2 offset = {});
    /// Stops following `target`, fading its weight out over `transitionTime` seconds.
    void RemoveCameraTarget(const Transform& target, float transitionTime = 0);
    bool IsCameraTarget(const Transform& target) const;
    const std::vector<CameraTarget>& Targets() const { return targets; }

    /// Whether the rig places the camera each frame.
    bool PositioningEnabled() const { return positioningEnabled; }
    void SetPositioningEnabled(bool on);
    /// Forgets the velocity built up and starts again from where the camera stands now.
    void ResetMovement();
    /// The camera moved last frame, or still has a way to go to its (bounded) goal.
    bool IsMoving() const { return moving; }

    /// Seconds the camera takes to settle on a moving goal (0: no smoothing).
    float smoothTimeH = 0.15f;
    float smoothTimeV = 0.15f;
    /// Below these the camera counts as still.
    static constexpr float STILL_DISTANCE = 0.01f;
    static constexpr float STILL_SPEED = 0.05f;

    /// The goal for this frame before smoothing: the weighted targets' centre per axis,
    /// the current position on an axis no target weighs on.
    Vec2 TargetsCentre(Vec2 current) const;
    /// Runs one frame of `dt` seconds (LateUpdate passes the frame time).
    void Step(float dt);

    Ref<CameraRigBoundaries> boundaries;
    Ref<CameraRigPanAndZoom> panAndZoom;

private:
    Camera* ViewCamera() const;
    void AdvanceTransitions(float dt);

    std::vector<CameraTarget> targets;
    bool positioningEnabled = true;
    bool moving = false;
    Vec2 velocity;
    Vec2 lastPanOffset;
};

}  // namespace engine
