#pragma once
// Tweens of interface values on the engine's tweener. Each tween belongs to the element's game
// object (it dies with it) and its target is the component it animates, so
// engine.Tweens().Kill(&rect) or Kill(&group) stops it. Like every tween, it lands exactly on its
// end value.
#include "engine/core/math.h"
#include "engine/core/tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

Tween TweenAnchoredPosition(RectTransform& rect, Vec2 to, float duration);
Tween TweenAnchoredPositionX(RectTransform& rect, float toX, float duration);
Tween TweenAnchoredPositionY(RectTransform& rect, float toY, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vec2 to, float duration);
/// The Transform's local scale (x, y and z), with the rect as the tween's target.
Tween TweenScale(RectTransform& rect, float to, float duration);
Tween TweenAlpha(CanvasGroup& group, float to, float duration);
/// The graphic's colour alpha; red, green and blue stay.
Tween TweenAlpha(Graphic& graphic, float to, float duration);
Tween TweenColor(Graphic& graphic, Color to, float duration);

}  // namespace engine
