/*
 * Keeps the object tree consistent while objects are switched, moved and marked dead, and tells
 * components when their object's effective activity changes. An object is active only if it and
 * all its ancestors have activeSelf set; SetActive, SetParent and Attach test this and start
 * Activate or Deactivate. Ownership sits in the parent's children or, for a root, in the scene's
 * roots, so moving an object hands its unique_ptr between lists.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene(scene), name(std::move(name)), transform(this) {}

// Clears the flags before any member is destroyed; a Ref shares the flag, so it can still read it
// and return null after the object is gone.
GameObject::~GameObject() {
    life->alive = false;
    for (auto& c : components) c->life->alive = false;
}

Engine& GameObject::GetEngine() const { return scene->GetEngine(); }

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    // Under an inactive parent the effective state is false before and after, so the flag is
    // stored and no hooks run.
    bool parentActive = !parent || parent->ActiveInHierarchy();
    activeSelf = active;
    GetEngine().LayoutChanged();
    if (!parentActive) return;
    if (active) Activate();
    else Deactivate();
}

void GameObject::Activate() {
    Engine& e = GetEngine();
    // By index with the size reread, because a hook may add components and reallocate the vector.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (e.DeferringAwake()) {
            // An object toggled off and on while awakes are deferred would otherwise queue the
            // same component twice.
            if (std::find(e.pendingAwake.begin(), e.pendingAwake.end(), c) == e.pendingAwake.end())
                e.pendingAwake.push_back(c);
        } else {
            e.AwakeAndEnable(*c);
        }
        if (!activeSelf) return;  // a hook hid the object again
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf) children[i]->Activate();
}

void GameObject::Deactivate() {
    Engine& e = GetEngine();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->enabledCalled) {
            // Cleared before the call, so a nested Deactivate from the hook cannot run OnDisable
            // again.
            c->enabledCalled = false;
            c->OnDisable();
        }
        e.routines.StopAll(*c);
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf) children[i]->Deactivate();
}

void GameObject::MarkDead() {
    life->alive = false;
    for (auto& c : components) c->life->alive = false;
    for (auto& child : children) child->MarkDead();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    Engine& e = GetEngine();
    e.StructureChanged();
    if (!ActiveInHierarchy()) return;
    if (e.DeferringAwake()) e.pendingAwake.push_back(raw);
    else e.AwakeAndEnable(*raw);
}

GameObject* GameObject::CreateChild(std::string childName) { return scene->CreateObject(std::move(childName), this); }

// Each pass consumes one name: "a/b" looks for a here, then b under it. The first live match is
// taken, without going back to try a same-named sibling. An empty path never leaves this object,
// which is turned into null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : cur->children)
            if (child->name == part && !child->destroyPending) {
                next = child.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// The caller takes over ownership: dropping the result destroys this object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = parent ? parent->children : scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // never under its own descendant
    // Read before the links change, since afterwards they would describe the new place.
    bool wasActive = ActiveInHierarchy();
    Vec3 worldPos = transform.Position();
    Vec3 worldEuler = transform.EulerAngles();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    parent = newParent;
    transform.parent = newParent ? &newParent->transform : nullptr;
    if (newParent) {
        if (newParent->scene != scene) {
            // Descendants hold their own scene pointer, which GetEngine relies on, so the whole
            // subtree is rewritten.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->scene = newParent->scene;
                for (auto& ch : o->children) stack.push_back(ch.get());
            }
        }
        newParent->children.push_back(std::move(self));
    } else {
        scene->roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetEulerAngles(worldEuler);
    }
    GetEngine().StructureChanged();
    bool nowActive = ActiveInHierarchy();
    // Moving between two active parents, or two inactive ones, runs no hooks.
    if (wasActive && !nowActive) Deactivate();
    if (!wasActive && nowActive) Activate();
}

std::size_t GameObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetAsLastSibling() {
    auto& list = parent ? parent->children : scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Moving B in [A, B, C, D] gives [A, C, D, B]; the others keep their order.
    std::rotate(it, it + 1, list.end());
    GetEngine().StructureChanged();
}

}  // namespace engine
