#pragma once
// Creates the objects of a template. The whole tree is built hidden and its references
// resolved before anything wakes; a failure anywhere removes what was built, so no
// component of a half-built instance ever runs.
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/result.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

/// Builds `tmpl` as a child of `parent`, in the parent's local space (at the root of
/// `scene` when parent is null). Awake runs for the whole tree, then OnEnable.
Result<GameObject*> InstantiateTemplate(Engine& engine, Scene& scene, const ObjectTemplate& tmpl, GameObject* parent,
                                        const ComponentRegistry& registry);

}  // namespace engine
