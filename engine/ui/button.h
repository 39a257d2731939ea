#pragma once
// A pressable control: onClick is raised when a press goes down and comes up over it while it is
// interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& d) override;
};

}  // namespace engine
