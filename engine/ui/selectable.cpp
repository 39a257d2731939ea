/*
 * Turns pointer events into a pressed state and shows it as a tint and a feedback scale. The
 * handlers record which pointers are over the control and which one pressed it, then call
 * ApplyState with no elapsed time. Update calls it again with the frame time, which eases the
 * scale and picks up changes to the interactable flag or the canvas groups.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
constexpr float FEEDBACK_TIME = 0.04f;  // seconds for the press scale to close most of the gap
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object and goes up to the root. One enabled group that
    // is not interactable is enough to refuse; disabled groups are ignored.
    for (const GameObject* o = Object(); o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && !g->Interactable()) return false;
    return true;
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
    // ApplyState tints only the current target, so the graphic being replaced must get white back
    // here or it would keep its last tint.
    if (Graphic* old = targetGraphic.Get(); old && old != g) old->SetTint({1, 1, 1, 1});
    targetGraphic = Ref<Graphic>(g);
    ApplyState(0);
}

bool Selectable::IsPressed() const {
    // Sliding off the control ends the pressed look but leaves `down` set, so sliding back on with
    // the same pointer shows it again.
    return down && std::find(inside.begin(), inside.end(), downPointer) != inside.end() && IsInteractable();
}

void Selectable::OnPointerEnter(const PointerEventData& d) {
    if (std::find(inside.begin(), inside.end(), d.pointerId) == inside.end()) inside.push_back(d.pointerId);
    ApplyState(0);
}

void Selectable::OnPointerExit(const PointerEventData& d) {
    std::erase(inside, d.pointerId);
    ApplyState(0);
}

void Selectable::OnPointerDown(const PointerEventData& d) {
    down = true;
    downPointer = d.pointerId;
    ApplyState(0);
}

void Selectable::OnPointerUp(const PointerEventData& d) {
    // Another finger lifting does not end the press held by downPointer.
    if (d.pointerId == downPointer) down = false;
    ApplyState(0);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(Object()->GetComponent<Graphic>());
}

void Selectable::Update() { ApplyState(GetEngine().Time().deltaTime); }

void Selectable::OnDisable() {
    down = false;
    inside.clear();
    if (Graphic* g = targetGraphic.Get()) g->SetTint(normalTint);
    if (auto* rt = Object()->GetComponent<RectTransform>()) rt->SetFeedbackScale(1);
}

void Selectable::ApplyState(float dt) {
    const bool pressed = IsPressed();
    if (Graphic* g = targetGraphic.Get()) g->SetTint(!IsInteractable() ? disabledTint : (pressed ? pressedTint : normalTint));
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!rt) return;
    const float target = pressed ? pressedScale : 1.0f;
    const float current = rt->FeedbackScale();
    // Snapping within 0.001 of the target ends the easing, which would otherwise only creep
    // closer.
    if (dt <= 0 || std::fabs(target - current) < 1e-3f) {
        // Pressing shows at once; letting go eases back so a quick tap is still seen.
        if (pressed || std::fabs(target - current) < 1e-3f) rt->SetFeedbackScale(target);
        return;
    }
    // The exponential makes the easing depend on elapsed time and not on the frame count: after
    // 0.04 s about 63% of the gap is closed, so 0.92 becomes about 0.97 on the way to 1.
    rt->SetFeedbackScale(current + (target - current) * (1.0f - std::exp(-dt / FEEDBACK_TIME)));
}

}  // namespace engine
