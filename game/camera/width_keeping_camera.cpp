#include "game/camera/width_keeping_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/level/camera_limits.h"

namespace game {

WidthKeepingCamera::View WidthKeepingCamera::ViewFor(float baseSize, float baseY, float aspect) {
    const float size = WidthKeepingSize(baseSize, aspect);
    return {size, baseY + (size - baseSize)};  // the bottom edge stays at baseY - baseSize
}

void WidthKeepingCamera::LateUpdate() {
    auto* camera = Object()->GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vec3 at = GetTransform().Position();
    if (!recorded) {
        baseSize = camera->OrthographicSize();
        baseY = at.y;
        recorded = true;
    }
    // Set every frame: the window may be resized at any time.
    const View v = ViewFor(baseSize, baseY, camera->Aspect());
    camera->SetOrthographicSize(v.orthographicSize);
    GetTransform().SetPosition({at.x, v.y, at.z});
}

}  // namespace game
