#pragma once
// A 0..1 value set by pressing or dragging along the control's width. The fill rect stretches from
// the left edge to the value; the handle's anchors follow the value.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(const PointerEventData& d) override;
    void OnDrag(const PointerEventData& d) override;
    void Awake() override;

private:
    void SetFromPointer(const PointerEventData& d);
    void ShowValue();

    float value = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

}  // namespace engine
