#pragma once
// What the event system tells interface components about pointers. A component receives an event
// by implementing the matching interface; PointerEvents lets scene code bind handlers instead.
//  - enter / exit: the pointer came over / left the element or one of its children (a finger
//    enters when it touches down and exits when it lifts; the mouse hovers).
//  - down: pressed over it; up: the press that went down on it ended, wherever it ended;
//    click: down and up over the same element; drag: the pressed pointer moved.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    /// -1 for the mouse, else the finger id.
    int pointerId = -1;
    /// Screen pixels, y down.
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    /// The topmost raycast target under the pointer now (null when none).
    GameObject* hovered = nullptr;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

/// Pointer events as bindable events, for elements that are not controls (the aim-cancel zones).
class PointerEvents : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    Event<const PointerEventData&> onEnter, onExit, onDown, onUp, onClick;

    void OnPointerEnter(const PointerEventData& d) override { onEnter.Invoke(d); }
    void OnPointerExit(const PointerEventData& d) override { onExit.Invoke(d); }
    void OnPointerDown(const PointerEventData& d) override { onDown.Invoke(d); }
    void OnPointerUp(const PointerEventData& d) override { onUp.Invoke(d); }
    void OnPointerClick(const PointerEventData& d) override { onClick.Invoke(d); }
};

}  // namespace engine
