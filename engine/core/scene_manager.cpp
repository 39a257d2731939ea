/*
 * Turns requests for a scene into one pending load and carries it out in steps. LoadSceneAsync
 * creates the load, AdvanceLoads marks it ready, and ActivatePending switches scenes once
 * activation is allowed. The old scene is torn down before the new one is created, so the two
 * never exist side by side. The persistent scene is made on first use and stays until UnloadAll.
 */
#include "engine/core/scene_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/freed_memory.h"
#include "engine/core/scene.h"

namespace engine {

// Defined here because unique_ptr needs the complete Scene type to delete it, and the header only
// declares it.
SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder build) { builders[name] = std::move(build); }

bool SceneManager::LoadScene(const std::string& name) {
    auto load = LoadSceneAsync(name);
    if (!load) return false;
    // Ready at once, so the next ActivatePending can switch without an AdvanceLoads before it.
    load->progress = 0.9f;
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        spdlog::error("scene '{}' is not registered", name);
        engine.GetTrace().Write("error", {{"message", "unknown scene " + name}});
        return nullptr;
    }
    if (pending && !pending->isDone) {
        spdlog::warn("scene '{}' requested while '{}' is loading; the later request wins", name, pending->sceneName);
    }
    pending = std::make_shared<SceneLoad>();
    pending->sceneName = name;
    return pending;
}

std::string SceneManager::ActiveSceneName() const { return active ? active->Name() : std::string(); }

Scene& SceneManager::PersistentScene() {
    if (!persistent) persistent = std::make_unique<Scene>(engine, "DontDestroyOnLoad");
    return *persistent;
}

void SceneManager::AdvanceLoads() {
    // Building is done on activation, so the "loading" part completes in one frame.
    if (pending && !pending->isDone) pending->progress = 0.9f;
}

void SceneManager::ActivatePending() {
    if (!pending || pending->isDone || pending->progress < 0.9f || !pending->allowSceneActivation) return;
    // A builder or a sceneLoaded handler may request another scene and replace pending; this copy
    // keeps the current load alive, and the comparison below leaves the newer request in place.
    auto load = pending;
    Activate(load->sceneName);
    load->progress = 1.0f;
    load->isDone = true;
    if (pending == load) pending.reset();
}

void SceneManager::Activate(const std::string& name) {
    if (active) {
        // Systems are told while the scene's objects still exist.
        for (auto& s : engine.systems) s->SceneUnloading(*active);
        active->Clear();
        active.reset();
        ReturnFreedMemory();
    }
    // Set before the builder runs, so code called from it already gets the new scene from
    // ActiveScene().
    active = std::make_unique<Scene>(engine, name);
    engine.GetTrace().Write("scene", {{"name", name}});
    engine.BeginDeferAwake();
    builders[name](*active);
    engine.EndDeferAwake();
    sceneLoaded.Invoke(name);
}

void SceneManager::UnloadAll() {
    if (active) {
        for (auto& s : engine.systems) s->SceneUnloading(*active);
        active->Clear();
        active.reset();
    }
    if (persistent) {
        for (auto& s : engine.systems) s->SceneUnloading(*persistent);
        persistent->Clear();
        persistent.reset();
    }
    // Comes last, so a load requested by a hook during the teardown is dropped too.
    pending.reset();
}

}  // namespace engine
