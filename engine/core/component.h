#pragma once
// Base of every behaviour attached to a game object. The engine calls the virtual hooks at
// fixed moments of the frame, in hierarchy order, so a replay replays.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
struct Collision2D;   // defined by the physics module
class Collider2D;     // defined by the physics module

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* Object() const { return owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const LifeToken& Life() const { return life; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    /// Runs a routine owned by this component; it ends when the object is hidden or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool paused) {}

protected:
    /// Tells the engine that a setting has changed that decides where an interface element is or
    /// whether it can be hit (see Engine::LayoutChanged).
    void LayoutChanged() const;
    /// Sets such a setting, telling the engine only when the value really changes.
    template <typename T>
    void SetLayoutValue(T& field, const T& value) {
        if (field == value) return;
        field = value;
        LayoutChanged();
    }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    LifeToken life = std::make_shared<LifeFlag>();
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace engine
