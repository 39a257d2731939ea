#pragma once
// Creates the objects of a template. The whole tree is built hidden and its references
// resolved before anything wakes; a failure anywhere removes what was built, so no
// component of a half-built instance ever runs.
#include <functional>
#include <string>

#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/result.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

/// Runs on the built, still hidden instance before anything wakes: the place to set its
/// transform (colliders then take their shapes from where the object really is). Returns
/// an error text to refuse the instance, or an empty one.
using PrepareInstance = std::function<std::string(GameObject& root)>;

/// Builds `tmpl` as a child of `parent`, in the parent's local space (at the root of
/// `scene` when parent is null). Awake runs for the whole tree, then OnEnable.
Result<GameObject*> InstantiateTemplate(Engine& engine, Scene& scene, const ObjectTemplate& tmpl, GameObject* parent,
                                        const ComponentRegistry& registry, const PrepareInstance& prepare = {});

}  // namespace engine
