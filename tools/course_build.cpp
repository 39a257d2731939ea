// The course tool's engine: the course layers, physics and records on one assets root.
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "game/level/course_layers.h"
#include "game/level/golf_level_terrain_data.h"
#include "game/level/level_placement.h"
#include "game/level/level_records.h"
#include "tools/course_tool_modes.h"

namespace course {

// The order matters at the end: the scene is registered, then loaded, then activated, and Scene()
// dereferences the active scene without a test, so it must exist before the constructor returns.
CourseWorld::CourseWorld(const std::string& assets) {
    game::DefineCourseLayers(engine.Layers());
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine));
    resources = &engine::Resources::Ensure(engine, assets);
    game::RegisterCourseRecords(resources->Registry());
    engine.Scenes().Register("Course", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Course");
    engine.Scenes().ActivatePending();
}

engine::Scene& CourseWorld::Scene() { return *engine.Scenes().ActiveScene(); }

// Instantiates the level's map, then places its dynamic objects under the root named by the
// terrain data. The records come from the caller, or from the level's stored json when datas is
// null. The first failing step ends the build and its error is returned.
engine::Result<engine::GameObject*> CourseWorld::BuildLevel(int number, const game::DynamicObjectDatas* datas) {
    using R = engine::Result<engine::GameObject*>;
    auto level = resources->Instantiate("Map/Level_" + std::to_string(number), engine, Scene(), nullptr);
    if (!level) return level;
    auto* terrain = level.Value()->GetComponent<game::GolfLevelTerrainData>();
    // A missing terrain component and an unset root both end as null, so one test covers them.
    engine::GameObject* root = terrain ? terrain->dynamicObjectsRoot.Get() : nullptr;
    if (!root) return R::Fail("level " + std::to_string(number) + ": no dynamic objects root");
    // Declared outside the branch because datas may point to it throughout the loop below.
    game::DynamicObjectDatas loaded;
    if (!datas) {
        const std::string path = "Map/Level_json_" + std::to_string(number);
        auto text = resources->LoadText(path);
        if (!text) return R::Fail(text.Error());
        auto parsed = game::ParseDynamicObjectDatas(text.Value(), path);
        if (!parsed) return R::Fail(parsed.Error());
        loaded = std::move(parsed.Value());
        datas = &loaded;
    }
    for (const auto& rec : datas->dynamicObjectDatas) {
        auto placed = game::PlaceDynamicObject(*resources, engine, *root, rec);
        if (!placed) return R::Fail(placed.Error());
    }
    return level;
}

}  // namespace course
