#pragma once
// Delivers pointer events to the interface: each frame it hit-tests the mouse and every touch
// against the raycast targets of the enabled canvases (topmost first: higher sortingOrder, then
// later in the hierarchy), skipping subtrees whose canvas group does not block raycasts, and
// sends enter / exit / down / up / click / drag (see pointer_events.h). A pointer that has not
// moved over an interface whose layout version (Engine::LayoutVersion) has not moved either is
// over what it was over, so it is hit-tested again only when one of them did. It also answers the
// input's "is this point over the interface?" query, so a press that begins on a button never
// aims the ball, and the automation hook that lets scripts click a named object through the same
// hit testing as a player.
//
// A component of the persistent scene, made once with Ensure(engine): the persistent scene is
// updated first, so pointer events reach their handlers before any game Update reads the input
// of the same frame (releasing a finger over a cancel zone cancels that very release), and it
// survives every scene change. One per engine; a second one switches itself off.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Engine;
class GameObject;

class EventSystem : public Component {
public:
    static constexpr int MOUSE_POINTER_ID = -1;

    /// The engine's event system, made (object "EventSystem" in the persistent scene) if none lives.
    static EventSystem* Ensure(Engine& engine);
    /// The engine's event system, or null.
    static EventSystem* Current(Engine& engine);

    /// Topmost raycast target at a screen point (pixels, y down), or null.
    GameObject* Raycast(Vec2 screenYDown) const;
    bool IsOverUI(Vec2 screenYDown) const { return Raycast(screenYDown) != nullptr; }
    /// Centre in device pixels (y down) of an active object of that name (or "parent/name" path
    /// tail) whose centre is on screen and hit-tests to it or one of its children, with nothing
    /// non-interactable in between; none when unknown, hidden, covered or blocked by a group.
    std::optional<Vec2> TargetCenter(const std::string& name) const;

    /// What a pointer is over and what it pressed (null when nothing).
    GameObject* HoveredObject(int pointerId) const;
    GameObject* PressedObject(int pointerId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Hit {
        GameObject* object = nullptr;
        bool interactable = true;
    };
    using Chain = std::vector<Ref<GameObject>>;
    // What a hover hit test depended on: the same point over an unchanged interface hits the same.
    struct HoverKey {
        Vec2 position;
        uint64_t layoutVersion = 0;
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const HoverKey&) const = default;
    };
    struct Pointer {
        int id = MOUSE_POINTER_ID;
        bool known = false;
        Vec2 position, pressPosition;
        Chain hovered;  // the hit object first, then its parents up to the canvas
        std::optional<HoverKey> hoveredAt;  // none: hovered must be worked out afresh
        bool pressed = false;
        Ref<GameObject> downTarget, upTarget, clickTarget, dragTarget;
    };

    Hit RaycastHit(Vec2 screenYDown) const;
    static Chain ChainOf(GameObject* hit);
    void InstallHooks();
    void RemoveHooks();
    Vec2 ToDevice(Vec2 yUp) const;
    PointerEventData Data(const Pointer& p, Vec2 delta) const;
    void UpdateHover(Pointer& p, Vec2 position);
    void ClearHover(Pointer& p);
    void Press(Pointer& p);
    void Release(Pointer& p, bool allowClick);
    void ProcessTouches();
    void ProcessMouse();

    std::map<int, Pointer> pointers;
    Vec2 lastMouse;  // the input's own coordinates, so its starting point is no move
    bool mouseActive = false;
    bool hooksInstalled = false;
};

}  // namespace engine
