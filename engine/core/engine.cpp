/*
 * Runs the frame and the life cycle of components, from waking and starting to updating and
 * destroying. Tick sets the order, and its component hooks go out through ForEachLive, which
 * reuses one flat hierarchy list until structureVersion moves. Version counters also let RunStarts
 * skip its walk when nothing was added or enabled. Destroy only queues; Tick empties the queues
 * after rendering, so what was marked stays usable until then. DestroyImmediate does the actual
 * removal of an object and can also be called directly.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Engine::Engine(uint64_t seed) : random(seed), clock(std::make_unique<SystemClock>()) {}

Engine::~Engine() {
    // Scenes go first, while the members that destroy hooks may reach still exist; the second call
    // handles whatever those hooks queued.
    scenes.UnloadAll();
    ProcessDestroyQueue();
}

void Engine::AwakeAndEnable(Component& c) {
    if (!c.life->alive || !c.owner || !c.owner->ActiveInHierarchy()) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    // Tested again because Awake may have disabled, hidden or destroyed the component.
    if (c.enabled && !c.enabledCalled && c.life->alive && c.owner->ActiveInHierarchy()) {
        c.enabledCalled = true;
        ++enableVersion;
        c.OnEnable();
    }
}

void Engine::EndDeferAwake() {
    // Nested deferrals only count down: at a depth of 2 the first call leaves 1 and returns, the
    // second reaches 0 and wakes the batch.
    if (deferAwake == 0 || --deferAwake > 0) return;
    // Awake for the whole tree first, then OnEnable, so Awake sees siblings created.
    std::vector<Component*> batch;
    batch.swap(pendingAwake);
    // Tokens are copied up front because a hook may destroy a later component of the batch; its
    // token can still be read when the pointer no longer can.
    std::vector<LifeToken> lives;
    lives.reserve(batch.size());
    for (Component* c : batch) lives.push_back(c->life);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!lives[i]->alive || c->awoken || !c->owner->ActiveInHierarchy()) continue;
        c->awoken = true;
        c->Awake();
    }
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (lives[i]->alive) AwakeAndEnable(*batch[i]);
}

void Engine::CollectComponents(std::vector<Component*>& out) const {
    out.clear();
    std::vector<const GameObject*> stack;
    auto walk = [&](const Scene* scene) {
        if (!scene) return;
        const auto& roots = scene->Roots();
        // Pushed in reverse so the stack pops roots, and below them children, in their listed
        // order, each parent before its children.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            // Inactive objects stay listed: activation does not change the structure.
            for (auto& c : o->Components()) out.push_back(c.get());
            const auto& kids = o->Children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
        }
    };
    walk(scenes.persistent.get());
    walk(scenes.active.get());
}

template <typename Fn>
void Engine::ForEachLive(Fn&& fn) {
    if (!componentCache || cacheVersion != structureVersion) {
        // A fresh vector: a walk in progress keeps the one it holds.
        auto fresh = std::make_shared<std::vector<Component*>>();
        fresh->reserve(componentCache ? componentCache->size() : 64);
        CollectComponents(*fresh);
        componentCache = std::move(fresh);
        cacheVersion = structureVersion;
    }
    // Holding a reference keeps this list alive if a hook changes the structure and a nested walk
    // replaces the cache; components added meanwhile are left to later walks.
    std::shared_ptr<std::vector<Component*>> list = componentCache;
    for (Component* c : *list) {
        if (!c->life->alive) continue;
        if (!c->enabled || !c->enabledCalled || !c->owner->ActiveInHierarchy()) continue;
        fn(*c);
    }
}

void Engine::RunStarts() {
    // Only a component added or enabled since the last look can be waiting for its Start; one
    // enabled by a Start during this look moves the versions on, so the next look sees it.
    if (startsSeenStructure == structureVersion && startsSeenEnable == enableVersion) return;
    startsSeenStructure = structureVersion;
    startsSeenEnable = enableVersion;
    ForEachLive([](Component& c) {
        if (c.started) return;
        c.started = true;
        c.Start();
    });
}

void Engine::Tick(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
    if (firstTick) {
        firstTick = false;  // the first frame starts at time 0 and adds none
        deltaSeconds = 0;
    }
    time.realTime += deltaSeconds;
    const bool frozen = GameTimeFrozen();
    if (frozen) deltaSeconds = 0;
    time.time += deltaSeconds;
    time.deltaTime = deltaSeconds;

    scenes.AdvanceLoads();
    RunStarts();

    fixedAccumulator += deltaSeconds;
    int steps = 0;
    // Runs the whole steps that fit and carries the rest over. With a step of 0.02, say, 0.05 in
    // the accumulator gives two steps and leaves 0.01. The small tolerance lets a step run when
    // rounding has left the sum just short of it.
    while (fixedAccumulator + 1e-6 >= GameTime::FIXED_DELTA_TIME && steps < GameTime::MAX_FIXED_STEPS_PER_FRAME) {
        fixedAccumulator -= GameTime::FIXED_DELTA_TIME;
        ++steps;
        time.inFixedStep = true;
        time.fixedTime += GameTime::FIXED_DELTA_TIME;
        ForEachLive([](Component& c) {
            if (c.started) c.FixedUpdate();
        });
        for (auto& s : systems) s->FixedStep(time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    if (steps == GameTime::MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator = 0;  // give up catching up

    // Catches components that the fixed steps added or enabled, before Update.
    RunStarts();
    ForEachLive([](Component& c) { c.Update(); });
    // A routine waiting a frame, or a tween with no time left, would still move on a frozen frame.
    if (!frozen) {
        routines.ResumeTimed(time.time, time.frameCount);
        tweener.Advance();
    }
    ForEachLive([](Component& c) { c.LateUpdate(); });
    for (auto& s : systems) s->Render();
    if (!frozen) routines.ResumeEndOfFrame(time.time, time.frameCount);
    ProcessDestroyQueue();
    if (!frozen) scenes.ActivatePending();
    input.BeginFrame();
    ++time.frameCount;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending || !object->life->alive) return;
    object->destroyPending = true;
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || !component->life->alive) return;
    // Components have no pending flag as objects do, so the queue itself is searched for
    // duplicates.
    for (auto& r : componentDestroyQueue)
        if (r.Get() == component) return;
    componentDestroyQueue.emplace_back(component);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* o = c->owner;
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
    routines.StopAll(*c);
    if (c->awoken) c->OnDestroy();
    // Marked dead only after the hooks, which still see a live component. The erase below ends the
    // owner's hold on it, so c must not be used afterwards.
    c->life->alive = false;
    StructureChanged();
    auto& list = o->components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || !object->life->alive) return;
    object->destroyPending = true;
    if (object->ActiveInHierarchy()) object->Deactivate();
    // Destroy hooks run children first, while every object of the subtree still exists.
    std::vector<GameObject*> order;
    // For A with children B and C the stack yields A, C, B; read backwards below, that gives B, C,
    // A, so children come before their parent.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto& ch : o->children) stack.push_back(ch.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->components) {
            routines.StopAll(*c);
            if (c->awoken && c->life->alive) c->OnDestroy();
        }
    }
    object->MarkDead();
    StructureChanged();
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    // `owned` frees the subtree here.
}

void Engine::ProcessDestroyQueue() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        // Taken out first, so a hook that destroys more adds to an emptied queue, which the next
        // round of the loop handles.
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        auto objects = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyImmediate(o);
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent) object = object->parent;
    Scene& target = scenes.PersistentScene();
    if (object->scene == &target) return;
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    if (!owned) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Each descendant holds its own scene pointer, so the whole subtree is updated, not just
        // the root.
        o->scene = &target;
        for (auto& ch : o->children) stack.push_back(ch.get());
    }
    target.roots.push_back(std::move(owned));
    StructureChanged();
}

void Engine::SetApplicationPaused(bool paused) {
    // Set before the walk so hooks already read the new state; disabled or hidden components are
    // not told.
    appPaused = paused;
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
