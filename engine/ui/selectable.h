#pragma once
// Base of the controls (Button, Toggle, Slider): the interactable flag, and the press feedback
// a finger can see: while held down over the control its target graphic is tinted and it
// shrinks a little (no hover-only feedback: phones have no hover).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    static constexpr float DEFAULT_PRESSED_SCALE = 0.92f;

    bool Interactable() const { return interactable; }
    /// The look follows at once, so a control switched off before its first frame never shows lit.
    void SetInteractable(bool b) {
        if (b == interactable) return;
        interactable = b;
        ApplyState(0);
    }
    /// Its own flag, and no canvas group above it says otherwise.
    bool IsInteractable() const;

    /// The graphic tinted by the state; by default the first graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    void SetTints(engine::Color normal, engine::Color pressed, engine::Color disabled) {
        normalTint = normal; pressedTint = pressed; disabledTint = disabled;
    }
    float PressedScale() const { return pressedScale; }
    void SetPressedScale(float s) { pressedScale = s; }

    /// Held down, with the pressing pointer still over it.
    bool IsPressed() const;

    void OnPointerEnter(const PointerEventData& d) override;
    void OnPointerExit(const PointerEventData& d) override;
    void OnPointerDown(const PointerEventData& d) override;
    void OnPointerUp(const PointerEventData& d) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    /// Sets tint and feedback scale for the current state; `dt` eases the scale.
    void ApplyState(float dt);

private:
    Ref<Graphic> targetGraphic;
    bool interactable = true;
    bool down = false;
    int downPointer = 0;
    std::vector<int> inside;  // pointers over it
    engine::Color normalTint{1, 1, 1, 1};
    engine::Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    engine::Color disabledTint{0.62f, 0.62f, 0.62f, 0.75f};
    float pressedScale = DEFAULT_PRESSED_SCALE;
};

}  // namespace engine
