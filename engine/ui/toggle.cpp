/*
 * Flips a boolean on a click and shows it by activating one of two optional objects and
 * deactivating the other.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // The state and the graphics are updated before the event is raised, so a handler that reads
    // the toggle sees the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowState();
}

void Toggle::SetOnGraphic(GameObject* object) {
    onGraphic = Ref<GameObject>(object);
    ShowState();
}

void Toggle::SetOffGraphic(GameObject* object) {
    offGraphic = Ref<GameObject>(object);
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::ShowState() {
    if (GameObject* o = onGraphic.Get()) o->SetActive(isOn);
    if (GameObject* o = offGraphic.Get()) o->SetActive(!isOn);
}

}  // namespace engine
