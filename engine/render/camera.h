#pragma once
// The scene's camera as a component: the object's position is the centre of the view, the
// orthographic size is half the view height. Screen points here are in the input layer's
// convention (pixels, origin bottom-left, y up); OrthoCamera does the one flip to y down.
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/render/ortho_camera.h"

namespace engine {

/// A ray into the scene: the 2D camera looks down +z, so a screen point's ray runs from the
/// near plane straight through the world point under it.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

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
    /// The ray through a screen point (y up), starting on the near plane (z = -10).
    Ray ScreenPointToRay(Vec2 screenYUp) const;
    float PixelsPerUnit() const { return View().PixelsPerUnit(); }
    float Aspect() const { return View().Aspect(); }

private:
    float orthographicSize = OrthoCamera::DEFAULT_ORTHOGRAPHIC_SIZE;
};

}  // namespace engine
