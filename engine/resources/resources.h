#pragma once
// The packaged resources: texts and object templates loaded by path under one root, and
// the registry of component factories that templates are instantiated with. One per run,
// as an engine service. Templates are parsed once and kept (the packaged files do not
// change while the game runs).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/result.h"
#include "engine/resources/template_instantiator.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

constexpr std::size_t MAX_RESOURCE_BYTES = 8u << 20;

class Resources {
public:
    /// Resources are the files "<root>/<path>.json".
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }
    ComponentRegistry& Registry() { return registry; }
    const ComponentRegistry& Registry() const { return registry; }

    Result<std::string> LoadText(std::string_view path) const;
    Result<std::shared_ptr<const ObjectTemplate>> LoadTemplate(std::string_view path);
    /// Loads and instantiates in one step (see InstantiateTemplate).
    Result<GameObject*> Instantiate(std::string_view path, Engine& engine, Scene& scene, GameObject* parent,
                                    const PrepareInstance& prepare = {});
    void ClearCache() { templates.clear(); }

    /// The engine's resources service, created on `root` when there is none yet.
    static Resources& Ensure(Engine& engine, const std::filesystem::path& root);

private:
    std::filesystem::path root;
    ComponentRegistry registry;
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> templates;
};

}  // namespace engine
