/*
 * Animates interface properties through the engine's tweens. Each function pairs a getter and a
 * setter for one property and passes them to Make, which wraps them in a liveness check and starts
 * the tween on the component's object. The components hold the values, so a tween works from what
 * is set there.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The tween dies with the object; the component can die before it (Destroy(component)), so the
// getter and setter hold it by reference-with-liveness.
template <typename T, typename C, typename Get, typename Set>
Tween Make(C& component, T to, float duration, Get get, Set set) {
    // Both lambdas copy this Ref instead of holding the reference, which would dangle once the
    // component is destroyed. After that the getter yields T{} and the setter does nothing.
    Ref<C> ref(&component);
    // The component must already be attached, as Object() is dereferenced here.
    return component.GetEngine()
        .Tweens()
        .template To<T>(*component.Object(),
                        [ref, get]() -> T { C* c = ref.Get(); return c ? get(*c) : T{}; },
                        [ref, set](T v) { if (C* c = ref.Get()) set(*c, v); }, to, duration)
        .SetTarget(&component);
}

}  // namespace

Tween TweenAnchoredPosition(RectTransform& rect, Vec2 to, float duration) {
    return Make<Vec2>(rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
                      [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

// The setter rereads y at every step, so an X and a Y tween can run together on one rect.
// TweenAnchoredPosition writes both axes and would overwrite either.
Tween TweenAnchoredPositionX(RectTransform& rect, float toX, float duration) {
    return Make<float>(rect, toX, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
                       [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); });
}

Tween TweenAnchoredPositionY(RectTransform& rect, float toY, float duration) {
    return Make<float>(rect, toY, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
                       [](RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); });
}

// Animates the delta, not the final size: on a stretched rect with a span of 400, a target of -40
// ends at 360.
Tween TweenSizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return Make<Vec2>(rect, to, duration, [](RectTransform& r) { return r.SizeDelta(); },
                      [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
}

// Sets x, y and z to the same target, so an uneven scale ends up uniform. Press feedback is a
// separate factor in ChildFrame and is not touched.
Tween TweenScale(RectTransform& rect, float to, float duration) {
    return Make<Vec3>(rect, Vec3{to, to, to}, duration, [](RectTransform& r) { return r.GetTransform().LocalScale(); },
                      [](RectTransform& r, Vec3 v) { r.GetTransform().SetLocalScale(v); });
}

// Fades the whole subtree, since ApplyGroups multiplies the group's alpha into every frame below;
// the Graphic overload sets one graphic.
Tween TweenAlpha(CanvasGroup& group, float to, float duration) {
    return Make<float>(group, to, duration, [](CanvasGroup& g) { return g.Alpha(); },
                       [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween TweenAlpha(Graphic& graphic, float to, float duration) {
    return Make<float>(graphic, to, duration, [](Graphic& g) { return g.Alpha(); },
                       [](Graphic& g, float a) { g.SetAlpha(a); });
}

// The setter writes the whole Color, so `to` must carry the alpha wanted at the end.
Tween TweenColor(Graphic& graphic, Color to, float duration) {
    return Make<Color>(graphic, to, duration, [](Graphic& g) { return g.GetColor(); },
                       [](Graphic& g, Color c) { g.SetColor(c); });
}

}  // namespace engine
