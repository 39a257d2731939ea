#pragma once
// An on/off control. A click flips it and raises onValueChanged; SetIsOn raises it only when the
// state changes; SetIsOnWithoutNotify changes the state (and what it shows) raising nothing, for
// showing a stored setting without acting on it again.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class GameObject;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    /// Objects shown while on (a check mark, a knob on the right) and while off; either may be null.
    void SetOnGraphic(GameObject* object);
    void SetOffGraphic(GameObject* object);

    void OnPointerClick(const PointerEventData& d) override;
    void Awake() override;

private:
    void ShowState();

    bool isOn = false;
    Ref<GameObject> onGraphic;
    Ref<GameObject> offGraphic;
};

}  // namespace engine
