/*
 * Turns pointer drags into a running pan offset and two-finger spreads into a new orthographic
 * size, remembering the previous frame's input to measure each change.
 */
#include "engine/camera/camera_rig_pan_and_zoom.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"

namespace engine {

void CameraRigPanAndZoom::SetOn(bool value) {
    on = value;
    if (!on) {
        offset = {};
        dragging = false;
        lastPinch = 0;
    }
}

Vec2 CameraRigPanAndZoom::Apply(Camera& camera) {
    if (!on) return {};
    const Input& in = GetEngine().GetInput();
    const float ppu = camera.PixelsPerUnit();
    if (in.TouchCount() >= 2) {
        // Pinch: the size follows the ratio of finger spreads.
        const float spread = Vec2::Distance(in.GetTouch(0).position, in.GetTouch(1).position);
        if (lastPinch > 0 && spread > 0) {
            // Spreading the fingers from 100 to 200 pixels halves the size, so 10 becomes 5.
            const float size = Clamp(camera.OrthographicSize() * lastPinch / spread, minSize, maxSize);
            camera.SetOrthographicSize(size);
        }
        lastPinch = spread;
        // Makes a finger left down after a pinch start a fresh drag, without a jump from the old
        // pointer position.
        dragging = false;
        return offset;
    }
    lastPinch = 0;
    if (in.GetMouseButton(0) && ppu > 0) {
        const Vec2 p = in.MousePosition();
        if (dragging) offset = offset - (p - lastPointer) * (1.0f / ppu);  // the world follows the finger
        lastPointer = p;
        dragging = true;
    } else {
        dragging = false;
    }
    return offset;
}

}  // namespace engine
