#pragma once
// How the play scene's popups arrive: the dimmed backdrop fades in while the panel grows from
// a little smaller with a slight overshoot. Purely the look: the popup is open and its buttons
// work from the first frame.
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

constexpr float POPUP_POP_TIME = 0.3f;

/// Plays the arrival on `popup` (its canvas group's alpha, if it has one) and `panel`. Given the
/// popup's `dim`, the course behind it is drawn as it moves while the popup arrives, and once it
/// has arrived is held as a still picture (the player's eye is on the popup; it saves drawing a
/// moving scene under a dim every frame).
void PlayPopupArrival(engine::GameObject& popup, engine::RectTransform* panel, engine::Graphic* dim = nullptr);
/// A star, medal or badge landing: from nothing to full size after `delay`.
void PlayBadgePop(engine::GameObject& badge, float delay);

}  // namespace game
