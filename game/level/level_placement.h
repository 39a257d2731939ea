#pragma once
// Placing the objects a level data file lists, and (for authoring) writing the records of
// the objects placed in a built level.
#include <string>

#include "engine/resources/result.h"
#include "game/level/dynamic_object_data.h"

namespace engine {
class Engine;
class GameObject;
class Resources;
}  // namespace engine

namespace game {

/// Folder of the object templates a level data file names.
constexpr const char* MAP_ITEMS_FOLDER = "MapItems/";

/// Creates "MapItems/" + prefabName as a child of `parent` with the record's local
/// transform and, when the record has child transforms, its sub-parts' transforms. Fails
/// (leaving nothing behind) for a bad name, a missing or broken template, a template
/// without LevelDynamicObject on its root, or too few child transforms.
engine::Result<engine::GameObject*> PlaceDynamicObject(engine::Resources& resources, engine::Engine& engine,
                                                       engine::GameObject& parent, const DynamicObjectData& record);

/// The records of the placed objects directly below `dynamicObjectsRoot` (those whose
/// LevelDynamicObject names their template), with their current transforms.
DynamicObjectDatas CollectDynamicObjectDatas(const engine::GameObject& dynamicObjectsRoot);

}  // namespace game
