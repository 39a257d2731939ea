/*
 * Turns the input's touches and mouse into pointer events on each Update. For each pointer,
 * ProcessTouches or ProcessMouse refreshes the hover chain first and then presses, drags or
 * releases, because Press picks its targets from that chain. A hit test gives one object; ChainOf
 * widens it to its parents, and the nearest live handler up the chain takes a press, click or
 * drag. State is kept per pointer id in the pointers map, with objects held as Refs since handlers
 * may destroy them midway. The canvas registry names the one system whose hooks answer the input
 * and the automation service.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/automation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// A disabled handler counts as absent, so FindHandler goes on to the parents instead of stopping
// at it.
template <typename I>
bool HasHandler(const GameObject& o) {
    for (auto& c : o.Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The first object of the chain (deepest first) with a live handler of that kind.
template <typename I>
GameObject* FindHandler(const std::vector<Ref<GameObject>>& chain) {
    for (auto& r : chain)
        if (GameObject* o = r.Get(); o && HasHandler<I>(*o)) return o;
    return nullptr;
}

// Every live handler of that kind on the object; collected first, since a handler may add
// components or destroy things.
template <typename I, typename Call>
void Send(GameObject* o, Call call) {
    // Lets callers pass Ref::Get() straight in: no target, or one that has died, means nothing is
    // sent.
    if (!o) return;
    std::vector<std::pair<Ref<Component>, I*>> targets;
    for (auto& c : o->Components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->IsActiveAndEnabled()) targets.emplace_back(Ref<Component>(c.get()), i);
    // Checked again just before each call, as an earlier handler in this loop may have destroyed
    // or disabled a later one.
    for (auto& [ref, handler] : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*handler);
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
}

// "name" matches by name; "a/b" matches an object named b under a parent named a.
bool NameMatches(const GameObject& o, std::string_view path) {
    const GameObject* cur = &o;
    // Path and object climb together. For "Menu/Play" the object must be named Play; the path then
    // shrinks to "Menu" and is compared with the parent. Running out of parents before the path is
    // used up is no match.
    while (cur) {
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (cur->Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        cur = cur->Parent();
    }
    return false;
}

Affine2D ScreenFromCanvasOf(const Canvas& c) { return ui_layout::ScreenFromCanvas(c.Scale(), c.ScreenSize().y); }

// Walks one canvas and keeps overwriting its result, so it cannot stop at the first hit. Returning
// false from Enter skips the node's children.
class RaycastVisitor final : public UiVisitor {
public:
    RaycastVisitor(Vec2 point, const Affine2D& screenFromCanvas) : point(point), screenFromCanvas(screenFromCanvas) {}
    bool Enter(const UiNode& node) override {
        if (!node.frame.blocksRaycasts) return false;  // the whole subtree lets presses through
        for (auto& c : node.object->Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
            // Maps the element's drawing frame to the screen. Its inverse brings the screen point
            // into the frame HitTest expects, which keeps rotated and scaled elements exact.
            const Affine2D m = ui_layout::DrawToScreen(node.frame, screenFromCanvas, false);
            const float det = m.Determinant();
            // Written as a negated comparison so that a NaN determinant is refused too. The break
            // leaves this object's graphics but still lets the walk go into its children.
            if (!(std::fabs(det) > 1e-9f) || !std::isfinite(det)) break;  // scaled to nothing: no area to hit
            if (g->HitTest(m.Inverse().TransformPoint(point), node.Size())) {
                hit = node.object;  // later nodes draw on top, so the last hit wins
                // Kept from the same node as the hit, so it tells whether the object on top is
                // usable, not whatever lies beneath it.
                interactable = node.frame.interactable;
                break;
            }
        }
        return true;
    }
    Vec2 point;
    Affine2D screenFromCanvas;
    GameObject* hit = nullptr;
    bool interactable = true;
};

// A name match waiting to be checked by TargetCenter; the centre is in device pixels, y down.
struct Candidate {
    Ref<GameObject> object;
    Vec2 centre;
};

// Collects every match without judging it and goes on below a match, since objects of the same
// name may be nested. It keeps references to the name and the output list, so both must outlive
// the walk.
class FindVisitor final : public UiVisitor {
public:
    FindVisitor(const std::string& name, const Affine2D& screenFromCanvas, std::vector<Candidate>& out)
        : name(name), screenFromCanvas(screenFromCanvas), out(out) {}
    bool Enter(const UiNode& node) override {
        if (NameMatches(*node.object, name)) {
            const Affine2D m = ui_layout::DrawToScreen(node.frame, screenFromCanvas, false);
            // The drawing frame starts at the top-left corner, so half the size is the centre: a
            // 200 by 80 element gives (100, 40) before the transform.
            out.push_back({Ref<GameObject>(node.object), m.TransformPoint(node.Size() * 0.5f)});
        }
        return true;
    }
    const std::string& name;
    Affine2D screenFromCanvas;
    std::vector<Candidate>& out;
};

}  // namespace

// Registration can happen twice for the same object, here and in Awake. Awake accepts itself as
// the current system, so either order ends the same way.
EventSystem* EventSystem::Ensure(Engine& engine) {
    CanvasRegistry& registry = CanvasRegistry::Of(engine);
    if (EventSystem* current = registry.CurrentEventSystem()) return current;
    GameObject* o = engine.Scenes().PersistentScene().CreateObject("EventSystem");
    auto* system = o->AddComponent<EventSystem>();
    registry.SetEventSystem(system);  // now, even while a deferred build holds back Awake
    return system;
}

EventSystem* EventSystem::Current(Engine& engine) { return CanvasRegistry::Of(engine).CurrentEventSystem(); }

// The first system to register wins; a later copy disables itself and leaves the registry
// untouched.
void EventSystem::Awake() {
    CanvasRegistry& registry = CanvasRegistry::Of(GetEngine());
    EventSystem* current = registry.CurrentEventSystem();
    if (current && current != this) {
        spdlog::warn("EventSystem: the engine already has one; the copy on \"{}\" stays off", Object()->Name());
        SetEnabled(false);
        return;
    }
    registry.SetEventSystem(this);
}

void EventSystem::OnEnable() {
    // A copy that is not the registered system must not install hooks, or it would replace those
    // of the real one.
    if (CanvasRegistry::Of(GetEngine()).CurrentEventSystem() != this) return;
    InstallHooks();
}

// Drops all pointers without sending up or exit events. Clearing mouseActive means the mouse must
// move or have a button used before it hovers again.
void EventSystem::OnDisable() {
    RemoveHooks();
    pointers.clear();
    mouseActive = false;
}

void EventSystem::OnDestroy() {
    CanvasRegistry& registry = CanvasRegistry::Of(GetEngine());
    // A copy that was switched off also passes through here; the comparison keeps its end from
    // unregistering the live system.
    if (registry.CurrentEventSystem() == this) registry.SetEventSystem(nullptr);
}

// Both hooks capture this, so they must be taken out before the object goes; OnDisable does that.
// The input asks in y-up coordinates, hence the conversion before the hit test.
void EventSystem::InstallHooks() {
    Engine& e = GetEngine();
    e.GetInput().SetOverUIQuery([this](Vec2 yUp) { return IsOverUI(ToDevice(yUp)); });
    if (auto* automation = e.GetService<Automation>())
        automation->uiTargetCenter = [this](const std::string& name) { return TargetCenter(name); };
    hooksInstalled = true;
}

void EventSystem::RemoveHooks() {
    // Keeps a copy that never installed anything from clearing the hooks of the registered system.
    if (!hooksInstalled) return;
    Engine& e = GetEngine();
    e.GetInput().SetOverUIQuery(nullptr);
    if (auto* automation = e.GetService<Automation>()) automation->uiTargetCenter = nullptr;
    hooksInstalled = false;
}

// Flips y between the input's coordinates and the y-down pixels used by hit tests and events. On a
// screen 1080 high, y 1000 becomes 80.
Vec2 EventSystem::ToDevice(Vec2 yUp) const {
    return {yUp.x, static_cast<float>(GetEngine().GetInput().ScreenHeight()) - yUp.y};
}

EventSystem::Hit EventSystem::RaycastHit(Vec2 screenYDown) const {
    std::vector<Canvas*> canvases;
    CanvasRegistry::Of(GetEngine()).SortedCanvases(canvases);
    // The list is sorted bottom to top, so it is read backwards and the first canvas with a hit
    // ends the search. Inside one canvas it is the last hit that counts.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        RaycastVisitor visitor(screenYDown, ScreenFromCanvasOf(**it));
        ui_layout::Walk(**it, visitor);
        if (visitor.hit) return {visitor.hit, visitor.interactable};
    }
    return {};
}

GameObject* EventSystem::Raycast(Vec2 screenYDown) const { return RaycastHit(screenYDown).object; }

// Works in two passes: gather all matches by name, topmost canvas first, then return the first one
// that a real hit test at its centre can reach.
std::optional<Vec2> EventSystem::TargetCenter(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    std::vector<Canvas*> canvases;
    CanvasRegistry::Of(GetEngine()).SortedCanvases(canvases);
    std::vector<Candidate> found;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        FindVisitor visitor(name, ScreenFromCanvasOf(**it), found);
        ui_layout::Walk(**it, visitor);
    }
    const Input& in = GetEngine().GetInput();
    for (const Candidate& c : found) {
        GameObject* target = c.object.Get();
        if (!target || !IsFinite(c.centre)) continue;
        if (c.centre.x < 0 || c.centre.y < 0 || c.centre.x > in.ScreenWidth() || c.centre.y > in.ScreenHeight()) continue;
        // Uses the same hit test as a player's press. If something covers the centre, the hit
        // belongs to another branch and the climb below does not meet the target.
        const Hit hit = RaycastHit(c.centre);
        if (!hit.object || !hit.interactable) continue;
        bool reaches = false, usable = true;
        // Climbs from the hit object to the target, both included: a hit on a label inside a
        // button reaches the button. A live Selectable on the way that is not interactable rules
        // the candidate out; parents above the target are not looked at.
        for (GameObject* o = hit.object; o && !reaches; o = o->Parent()) {
            for (auto& comp : o->Components())
                if (auto* s = dynamic_cast<Selectable*>(comp.get()); s && s->IsActiveAndEnabled() && !s->IsInteractable()) usable = false;
            reaches = o == target;
        }
        if (reaches && usable) return c.centre;
    }
    return std::nullopt;
}

// The front of the chain is the deepest object. It comes back null if that object has died since
// the last hit test.
GameObject* EventSystem::HoveredObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() || it->second.hovered.empty() ? nullptr : it->second.hovered.front().Get();
}

// Prefers the object that took the down event and falls back to the one waiting for a click. A
// press that found just a drag or up handler reports null.
GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    if (it == pointers.end() || !it->second.pressed) return nullptr;
    const Pointer& p = it->second;
    return p.downTarget ? p.downTarget.Get() : p.clickTarget.Get();
}

// Stops at the nearest canvas, included, so objects above it receive no pointer events. A null hit
// gives an empty chain.
EventSystem::Chain EventSystem::ChainOf(GameObject* hit) {
    Chain chain;
    for (GameObject* o = hit; o; o = o->Parent()) {
        chain.emplace_back(o);
        if (o->GetComponent<Canvas>()) break;
    }
    return chain;
}

// A snapshot for one round of handlers. Delta is zero except for drags.
PointerEventData EventSystem::Data(const Pointer& p, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.pressPosition = p.pressPosition;
    d.delta = delta;
    d.hovered = p.hovered.empty() ? nullptr : p.hovered.front().Get();
    return d;
}

void EventSystem::UpdateHover(Pointer& p, Vec2 position) {
    p.position = position;
    const Input& in = GetEngine().GetInput();
    const HoverKey key{position, GetEngine().LayoutVersion(), in.ScreenWidth(), in.ScreenHeight()};
    if (p.hoveredAt == key) return;  // the same hit as last time, and so no enter or exit
    p.hoveredAt = key;  // as the hit test saw it: handlers below that change the interface move it on
    // Exit and enter go to the difference between the two chains. Moving from a label to an icon
    // in the same button exits the label and enters the icon, while the button and the canvas hear
    // nothing. All exits are sent before the first enter, deepest object first in both.
    const Chain old = p.hovered;
    p.hovered = ChainOf(Raycast(position));
    const PointerEventData d = Data(p, {});
    for (auto& r : old)
        if (GameObject* o = r.Get(); o && !Contains(p.hovered, o))
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    const Chain now = p.hovered;
    for (auto& r : now)
        if (GameObject* o = r.Get(); o && !Contains(old, o))
            Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

// Empties the chain before the event data is built, so exit handlers see hovered as null.
// Resetting the key makes the next UpdateHover test again even at the same position.
void EventSystem::ClearHover(Pointer& p) {
    const Chain old = std::move(p.hovered);
    p.hovered.clear();
    p.hoveredAt.reset();
    const PointerEventData d = Data(p, {});
    for (auto& r : old)
        Send<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
}

// Each kind of event looks for its own target, so a button may take the click while a list around
// it takes the drag. The targets are fixed here: later drags and the up event go to them even
// after the pointer has left them.
void EventSystem::Press(Pointer& p) {
    p.pressed = true;
    p.pressPosition = p.position;
    const Chain chain = p.hovered;
    p.downTarget = Ref<GameObject>(FindHandler<IPointerDownHandler>(chain));
    p.upTarget = Ref<GameObject>(FindHandler<IPointerUpHandler>(chain));
    p.clickTarget = Ref<GameObject>(FindHandler<IPointerClickHandler>(chain));
    p.dragTarget = Ref<GameObject>(FindHandler<IDragHandler>(chain));
    const PointerEventData d = Data(p, {});
    Send<IPointerDownHandler>(p.downTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Release(Pointer& p, bool allowClick) {
    const PointerEventData d = Data(p, {});
    // The targets are copied out and the press is cleared before any handler runs, so a handler
    // that asks PressedObject about this pointer no longer finds it pressed.
    const Ref<GameObject> up = p.upTarget, click = p.clickTarget;
    p.pressed = false;
    p.downTarget.Reset();
    p.upTarget.Reset();
    p.clickTarget.Reset();
    p.dragTarget.Reset();
    Send<IPointerUpHandler>(up.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (!allowClick || !click) return;
    // A click needs the release over the element that took the press.
    if (FindHandler<IPointerClickHandler>(ChainOf(Raycast(p.position))) != click.Get()) return;
    Send<IPointerClickHandler>(click.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
}

void EventSystem::ProcessTouches() {
    const Input& in = GetEngine().GetInput();
    std::vector<int> present;
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch t = in.GetTouch(i);
        present.push_back(t.fingerId);
        Pointer& p = pointers[t.fingerId];
        p.id = t.fingerId;
        const Vec2 position = ToDevice(t.position);
        // A finger seen for the first time has no earlier position, so its first delta is zero
        // instead of a jump from the origin.
        const Vec2 delta = p.known ? position - p.position : Vec2{};
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger that touched and lifted between two frames still taps.
        const bool began = t.phase == TouchPhase::Began || (!p.known && ending);
        p.known = true;
        UpdateHover(p, position);
        // The frame of the press sends no drag. With a finger that also ends in this frame, Press
        // runs here and Release just below, which makes the tap.
        if (began) {
            Press(p);
        } else if (p.pressed && delta.SqrLength() > 0) {
            const PointerEventData d = Data(p, delta);
            Send<IDragHandler>(p.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
        }
        if (ending) {
            // A cancelled touch still gets its up event, so handlers can reset, but no click.
            if (p.pressed) Release(p, t.phase == TouchPhase::Ended);
            ClearHover(p);  // a lifted finger is over nothing
            pointers.erase(t.fingerId);
        }
    }
    // Fingers gone without an ending phase: let go without a click.
    for (auto it = pointers.begin(); it != pointers.end();) {
        // The mouse shares this map but is not among the touches, so it must be passed over here;
        // ProcessMouse looks after it.
        if (it->first == MOUSE_POINTER_ID || std::find(present.begin(), present.end(), it->first) != present.end()) {
            ++it;
            continue;
        }
        // Taken out of the map before its handlers run, so queries by this id already find no
        // pointer.
        Pointer gone = std::move(it->second);
        it = pointers.erase(it);
        if (gone.pressed) Release(gone, false);
        ClearHover(gone);
    }
}

void EventSystem::ProcessMouse() {
    const Input& in = GetEngine().GetInput();
    const Vec2 position = ToDevice(in.MousePosition());
    // A mouse that was never reported has not moved: a run without one hit-tests nothing for it.
    const bool moved = in.MousePosition() != lastMouse;
    // Updated even while fingers are down, so movement reported during a touch does not count as a
    // mouse move once the finger lifts.
    lastMouse = in.MousePosition();
    // While fingers are down the mouse buttons follow the first finger: that is the touch's
    // pointer, not a second one. After they lift the mouse counts again only once it moves or
    // clicks, so a tap leaves no hover behind.
    if (in.TouchCount() > 0) {
        mouseActive = false;
        if (auto it = pointers.find(MOUSE_POINTER_ID); it != pointers.end()) {
            Pointer gone = std::move(it->second);
            pointers.erase(it);
            if (gone.pressed) Release(gone, false);
            ClearHover(gone);
        }
        return;
    }
    const bool down = in.GetMouseButtonDown(0), up = in.GetMouseButtonUp(0);
    // Once awake, the mouse stays active while resting, until a touch arrives or the system is
    // disabled.
    if (!mouseActive && (moved || down || up || in.GetMouseButton(0))) mouseActive = true;
    if (!mouseActive) return;
    Pointer& p = pointers[MOUSE_POINTER_ID];
    p.id = MOUSE_POINTER_ID;
    const Vec2 delta = p.known ? position - p.position : Vec2{};
    p.known = true;
    UpdateHover(p, position);
    if (down) {
        Press(p);
    } else if (p.pressed && delta.SqrLength() > 0) {
        const PointerEventData d = Data(p, delta);
        Send<IDragHandler>(p.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
    // Not an else branch: a button pressed and released within one frame gets both calls and
    // clicks. A release whose press this pointer did not take is ignored.
    if (up && p.pressed) Release(p, true);
}

void EventSystem::Update() {
    if (!hooksInstalled) InstallHooks();
    // The automation service may arrive after this system; fill its hook once it exists.
    if (auto* automation = GetEngine().GetService<Automation>(); automation && !automation->uiTargetCenter)
        automation->uiTargetCenter = [this](const std::string& name) { return TargetCenter(name); };
    // Touches go first: when a finger lands while the mouse is pressed, the finger's enter and
    // down are sent before the mouse pointer's up and exit.
    ProcessTouches();
    ProcessMouse();
}

}  // namespace engine
