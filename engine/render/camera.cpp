/*
 * Converts between world units and screen pixels through an OrthoCamera built afresh on each call
 * from the input layer's screen size, the stored orthographic size and the object's position.
 * Nothing is cached, so results follow a moved object or resized window at once. The y-up
 * conversions flip y against the screen height.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

void Camera::Awake() { SceneInstance<Camera>::Register(this); }

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        spdlog::warn("camera: orthographic size {} refused", size);
        return;
    }
    orthographicSize = size;
}

OrthoCamera Camera::View() const {
    const Input& in = GetEngine().GetInput();
    OrthoCamera view(in.ScreenWidth(), in.ScreenHeight());
    view.SetOrthographicSize(orthographicSize);
    view.SetPosition(GetTransform().Position().XY());
    return view;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenYUp) const {
    OrthoCamera view = View();
    Vec2 device{screenYUp.x, static_cast<float>(view.ScreenHeight()) - screenYUp.y};
    return Vec3(view.ScreenToWorld(device));
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    OrthoCamera view = View();
    Vec2 device = view.WorldToScreen(world.XY());
    return {device.x, static_cast<float>(view.ScreenHeight()) - device.y};
}

Ray Camera::ScreenPointToRay(Vec2 screenYUp) const {
    Vec3 p = ScreenToWorldPoint(screenYUp);
    // With a unit +z direction from here, GetPoint(10) lands on the z = 0 plane.
    p.z = -10.0f;
    return {p, {0, 0, 1}};
}

Vec2 Camera::WorldToDevicePoint(Vec3 world) const { return View().WorldToScreen(world.XY()); }

}  // namespace engine
