#pragma once
// Lets the player look around while the rig runs: dragging the primary pointer pans the
// view, two fingers pinch to zoom (orthographic size between minSize and maxSize). The
// offset it builds is kept until ResetOffset; switched off it neither reads input nor
// offsets the camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;

class CameraRigPanAndZoom : public Component {
public:
    bool IsOn() const { return on; }
    /// Switching off also drops the pan offset.
    void SetOn(bool value);

    float minSize = 5, maxSize = 15;

    /// Reads this frame's input and moves the offset and the camera's size; returns the
    /// offset to add to the rig's goal.
    Vec2 Apply(Camera& camera);
    Vec2 Offset() const { return offset; }
    void ResetOffset() { offset = {}; }

private:
    bool on = true;
    Vec2 offset;
    bool dragging = false;
    Vec2 lastPointer;
    float lastPinch = 0;
};

}  // namespace engine
