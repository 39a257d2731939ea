/*
 * Turns a pointer position into a value from 0 to 1 and moves the fill and handle by changing
 * their anchors. Presses and drags meet in SetFromPointer, which goes through SetValue and so
 * notifies listeners.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so SetValue(1.4) on a slider already at 1 raises nothing; neither
    // does a non-finite input, which leaves the value alone.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    if (!IsFinite(v)) return;
    value = Clamp01(v);
    ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect = Ref<RectTransform>(fill);
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handleRect = Ref<RectTransform>(handle);
    ShowValue();
}

void Slider::OnPointerDown(const PointerEventData& d) {
    Selectable::OnPointerDown(d);
    SetFromPointer(d);
}

void Slider::OnDrag(const PointerEventData& d) { SetFromPointer(d); }

void Slider::Awake() {
    Selectable::Awake();
    ShowValue();
}

void Slider::SetFromPointer(const PointerEventData& d) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!rt) return;
    const auto local = rt->ScreenToLocal(d.position);
    const float width = rt->Size().x;
    if (!local || !(width > 0)) return;
    // Local x runs from the left edge, so 150 on a width of 600 gives 0.25. A drag beyond either
    // end is clamped by the setter.
    SetValue(local->x / width);
}

void Slider::ShowValue() {
    if (RectTransform* fill = fillRect.Get()) {
        // The fill's size delta is still added to this anchor box, so its width matches the value
        // exactly only when that delta's x is 0.
        fill->SetAnchors({0, 0}, {value, 1});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({value, handle->AnchorMin().y}, {value, handle->AnchorMax().y});
    }
}

}  // namespace engine
