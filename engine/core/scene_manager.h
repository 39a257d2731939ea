#pragma once
// Scenes are registered by name with the code that builds them. Loading happens at the end
// of a frame; an asynchronous load reports progress up to 0.9 and then waits until its
// activation is allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

class Engine;
class Scene;

struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine) : engine(engine) {}
    ~SceneManager();

    void Register(const std::string& name, Builder build);
    bool IsRegistered(const std::string& name) const { return builders.count(name) > 0; }
    /// Replaces the active scene at the end of this frame. False for an unknown name.
    bool LoadScene(const std::string& name);
    /// Null for an unknown name.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    Scene* ActiveScene() const { return active.get(); }
    std::string ActiveSceneName() const;
    /// Objects moved here survive every scene change.
    Scene& PersistentScene();

    /// Raised after a scene has been built, with its name.
    Event<const std::string&> sceneLoaded;

    // Engine frame hooks.
    void AdvanceLoads();
    void ActivatePending();
    void UnloadAll();

private:
    friend class Engine;
    void Activate(const std::string& name);
    Engine& engine;
    std::map<std::string, Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::shared_ptr<SceneLoad> pending;
};

}  // namespace engine
