#pragma once
// The record types of course templates:
//   "GolfLevelTerrainData" {terrainRoot, dynamicObjectsRoot: paths below the object;
//                           windDirectionType 0-2, windPower 0-3}
//   "LevelDynamicObject"   {objectType 0-4, prefabName, childs: paths below the object}
//   "StartPoint", "FinishPoint" (no fields)
#include "engine/resources/component_registry.h"

namespace game {

void RegisterLevelRecords(engine::ComponentRegistry& registry);
/// The engine's record types and the level's: everything a course template may hold.
void RegisterCourseRecords(engine::ComponentRegistry& registry);

}  // namespace game
