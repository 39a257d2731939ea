#pragma once
// A named node of a scene: owns its transform, its components and its children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    Engine& GetEngine() const;
    const LifeToken& Life() const { return life; }
    bool IsDestroyPending() const { return destroyPending; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    /// A new active child at the origin of this object's space.
    GameObject* CreateChild(std::string childName);
    /// Finds a descendant by a "/"-separated path of names.
    GameObject* FindChild(std::string_view path) const;
    /// Moves this object under another (null: to the scene root).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    /// Index among the siblings; SetSiblingIndex reorders (drawing and update order follow).
    std::size_t SiblingIndex() const;
    void SetAsLastSibling();

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Engine;
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void Activate();    // this subtree became active in the hierarchy
    void Deactivate();  // this subtree stopped being active in the hierarchy
    void MarkDead();    // life tokens of the subtree read as none from now on
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* scene;
    std::string name;
    Transform transform;
    int layer = 0;
    bool activeSelf = true;
    bool destroyPending = false;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    LifeToken life = std::make_shared<LifeFlag>();
};

}  // namespace engine
