#pragma once
// How the selection scene's popups come and go: the panel slides up from below with a slight
// overshoot while the backdrop darkens, and slides on up and out while it clears.
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

constexpr float POPUP_SLIDE_DISTANCE = 600;
constexpr float POPUP_DIM_ALPHA = 0.6f;

void SlidePopupIn(engine::GameObject& popup, engine::RectTransform* content, engine::Image* bg, float animTime);
/// Hides `popup` once the panel is out.
void SlidePopupOut(engine::GameObject& popup, engine::RectTransform* content, engine::Image* bg, float animTime);

}  // namespace game
