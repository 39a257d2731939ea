#pragma once
// The engine of one run: time, input, scenes, routines, tweens, the trace and the systems
// (physics, rendering, audio) that modules plug in. One call of Tick() is one frame.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/tweener.h"

namespace engine {

class Component;
class GameObject;

/// A module that takes part in the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After every component's FixedUpdate, once per fixed step.
    virtual void FixedStep(float dt) {}
    /// After LateUpdate.
    virtual void Render() {}
    /// Before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene&) {}
};

class Engine {
public:
    explicit Engine(uint64_t seed = 12345);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// One frame of `deltaSeconds`.
    void Tick(float deltaSeconds);

    const GameTime& Time() const { return time; }
    /// Game time already passed that the next fixed step will simulate: 0 right after a
    /// frame whose steps caught up exactly, at most one step otherwise.
    double FixedStepLag() const { return fixedAccumulator; }
    Input& GetInput() { return input; }
    Tweener& Tweens() { return tweener; }
    RoutineScheduler& Routines() { return routines; }
    Random& Rand() { return random; }
    Trace& GetTrace() { return trace; }
    SceneManager& Scenes() { return scenes; }
    LayerTable& Layers() { return layers; }
    IClock& Clock() { return *clock; }
    void SetClock(std::unique_ptr<IClock> c) { clock = std::move(c); }

    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : 60; }
    bool IsHeadless() const { return headless; }
    void SetHeadless(bool h) { headless = h; }

    /// Systems run in the order they were added and live as long as the engine.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Shared services (the key-value store, the audio device, ...), one per type.
    template <typename T>
    void SetService(std::shared_ptr<T> service) { services[typeid(T)] = std::move(service); }
    template <typename T>
    T* GetService() const {
        auto it = services.find(typeid(T));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Deferred to the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    /// Moves a root object (or the root above it) into the persistent scene.
    void DontDestroyOnLoad(GameObject* object);

    /// Tells every component the application went to the background (true) or came back.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return appPaused; }
    /// With this on, a frame in the background is frozen, as a phone's system freezes an app it
    /// sends there: no game time, fixed steps, routines, tweens or scene activation; components
    /// still get Update (at delta 0) and the frame is still drawn, so work that belongs to the
    /// background (a reminder falling due on the wall clock) goes on. Off by default: a scripted
    /// run keeps its clock in game seconds.
    void SetFreezeInBackground(bool freeze) { freezeInBackground = freeze; }
    bool GameTimeFrozen() const { return appPaused && freezeInBackground; }

    /// While deferred, components created get Awake and OnEnable only when the outermost
    /// EndDeferAwake runs, after the whole tree (a scene, a template) has been built.
    void BeginDeferAwake() { ++deferAwake; }
    void EndDeferAwake();
    bool DeferringAwake() const { return deferAwake > 0; }

    /// Every component of the persistent and active scenes in hierarchy order.
    void CollectComponents(std::vector<Component*>& out) const;
    /// Called whenever objects or components are added, moved or removed.
    void StructureChanged() {
        ++structureVersion;
        ++layoutVersion;
    }
    /// Grows with every such change: a walk over the scene can be skipped while it stands still.
    uint64_t StructureVersion() const { return structureVersion; }
    /// Called whenever something may have changed that decides where the interface's elements
    /// are and which of them can be hit: an activation, a component switched on or off, a
    /// transform the layout has read, a rect, a group's raycast settings, a raycast target. Looks
    /// (colours, alphas, press feedback) are not part of it.
    void LayoutChanged() { ++layoutVersion; }
    /// Grows with every such change and every structure change: a hit test worked out at one
    /// version holds while it stands still.
    uint64_t LayoutVersion() const { return layoutVersion; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void AwakeAndEnable(Component& c);
    void RunStarts();
    template <typename Fn>
    void ForEachLive(Fn&& fn);
    void ProcessDestroyQueue();
    void DestroyComponentNow(Component* c);

    GameTime time;
    Input input;
    Random random;
    Trace trace{time};
    Tweener tweener{time, random};
    RoutineScheduler routines;
    LayerTable layers;
    std::unique_ptr<IClock> clock;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    SceneManager scenes{*this};
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<Component*> pendingAwake;
    std::shared_ptr<std::vector<Component*>> componentCache;
    uint64_t structureVersion = 1;
    uint64_t layoutVersion = 1;
    uint64_t cacheVersion = 0;
    uint64_t enableVersion = 0;  // grows whenever a component gets OnEnable
    uint64_t startsSeenStructure = 0, startsSeenEnable = 0;
    double fixedAccumulator = 0;
    int deferAwake = 0;
    int targetFrameRate = 60;
    bool headless = false;
    bool appPaused = false;
    bool freezeInBackground = false;
    bool firstTick = true;
};

}  // namespace engine
