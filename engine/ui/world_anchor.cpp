#include "engine/ui/world_anchor.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void WorldAnchor::Place() {
    GameObject* over = target.Get();
    Camera* camera = Camera::Main();
    auto* rect = Object()->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!over || !camera || !canvas) return;
    const float wanted = canvas->ScreenToCanvas(camera->WorldToDevicePoint(over->GetTransform().Position())).y + offset;
    // The pivot's place in the element's drawing frame (top-left origin, y down); its own scale
    // turns about it, so a press or a swell does not move it.
    const Vec2 size = rect->Size();
    const Vec2 pivot{rect->Pivot().x * size.x, (1 - rect->Pivot().y) * size.y};
    const float now = canvas->ScreenToCanvas(rect->LocalToScreen().TransformPoint(pivot)).y;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{0, wanted - now});
}

}  // namespace engine
