#pragma once
// The scene's camera as a component: the object's position is the centre of the view, the
// orthographic size is half the view height. Screen points here are in the input layer's
// convention (pixels, origin bottom-left, y up); OrthoCamera does the one flip to y down.
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/render/ortho_camera.h"

namespace engine {

class Camera : public Component {
public:
    /// The first live camera that registered; null when the scene has none.
    static Camera* Main() { return SceneInstance<Camera>::Get(); }

    void Awake() override;

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size);
    Color backgroundColor = Color::Hex(0x5DB8F5);

    /// The camera math for this frame: position from the transform, size, screen size.
    OrthoCamera View() const;

    Vec3 ScreenToWorldPoint(Vec2 screenYUp) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;  // y up
    /// Device pixels, y down, as the platform and scripts report them.
    Vec2 WorldToDevicePoint(Vec3 world) const;
    float PixelsPerUnit() const { return View().PixelsPerUnit(); }
    float Aspect() const { return View().Aspect(); }

private:
    float orthographicSize = OrthoCamera::DEFAULT_ORTHOGRAPHIC_SIZE;
};

}  // namespace engine
