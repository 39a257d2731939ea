#pragma once
// A scene owns its root objects; destroying the scene destroys everything in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    Engine& GetEngine() const { return engine; }
    /// A new active object at the root, or under `parent` in its local space.
    GameObject* CreateObject(std::string objectName, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    /// Finds an object by "/"-separated path from a root ("Canvas/TopBar/Pause").
    GameObject* Find(std::string_view path) const;
    /// Destroys every object now, calling their disable and destroy hooks.
    void Clear();

private:
    friend class GameObject;
    friend class Engine;
    Engine& engine;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
