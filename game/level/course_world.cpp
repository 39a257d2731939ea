/*
 * Prepares an engine for building courses; it can be called again, since the physics world and the
 * record types are added only when absent.
 */
#include "game/level/course_world.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "game/level/course_layers.h"
#include "game/level/level_records.h"

namespace game {

engine::Resources& EnsureCourseWorld(engine::Engine& engine, const std::string& assetsDir) {
    DefineCourseLayers(engine.Layers());
    if (!engine.GetSystem<engine::PhysicsWorld>()) engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine));
    engine::Resources& resources = engine::Resources::Ensure(engine, assetsDir);
    // One record name stands for the whole set, which RegisterCourseRecords adds together.
    if (!resources.Registry().Knows("LevelDynamicObject")) RegisterCourseRecords(resources.Registry());
    return resources;
}

}  // namespace game
