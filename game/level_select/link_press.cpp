#include "game/level_select/link_press.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

void LinkPress::OnPointerDown(const engine::PointerEventData&) {
    // Only a press the button itself would answer with a click, or the page would open a
    // link the game then refuses.
    const auto* button = Object()->GetComponent<engine::Button>();
    const auto* rect = Object()->GetComponent<engine::RectTransform>();
    if (!arm || !address || !button || !rect || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    const std::string url = address();
    if (url.empty()) return;
    arm(url, rect->ScreenRect());
    armed = true;
}

void LinkPress::OnPointerUp(const engine::PointerEventData&) { Disarm(); }

void LinkPress::OnDisable() { Disarm(); }

void LinkPress::Disarm() {
    if (!armed) return;
    armed = false;
    if (arm) arm({}, {});
}

}  // namespace game
